/*
 * Forwards each engine request to the matching hook in engine_host when one is installed, and
 * otherwise falls back to a default. Display hooks then do nothing, and queries return zero or an
 * empty string, except the clock and square names, which have local answers. Hooks are read on
 * every call, so installing or replacing one in engine_host takes effect at once.
 */
#include "engine/host.h"

#include <chrono>

#include "engine/algebraic_squares.h"

EngineHost engine_host;

void host_process_messages() {
  if (engine_host.process_messages) engine_host.process_messages();
}

int64_t host_clock_seconds() {
  if (engine_host.clock_seconds) return engine_host.clock_seconds();
  using namespace std::chrono;
  // The start point is fixed by the first call that reaches this line, so without a hook the clock
  // counts whole seconds from then: 2.9 s later gives 2.
  static const auto start = steady_clock::now();
  return duration_cast<seconds>(steady_clock::now() - start).count();
}

void host_show_clock() {
  if (engine_host.show_clock) engine_host.show_clock();
}

int64_t host_side_clock(int side) {
  return engine_host.side_clock ? engine_host.side_clock(side) : 0;
}

void host_show_error(const char* text) {
  if (engine_host.show_error) engine_host.show_error(text);
}

void host_list_clear(HostList list) {
  if (engine_host.list_clear) engine_host.list_clear(list);
}

void host_list_add(HostList list, const std::string& line) {
  if (engine_host.list_add) engine_host.list_add(list, line);
}

void host_list_set(HostList list, int index, const std::string& line) {
  if (engine_host.list_set) engine_host.list_set(list, index, line);
}

std::string host_square_name(int square) {
  if (engine_host.square_name) return engine_host.square_name(square);
  // Without a hook, names come from algebraic_name.
  return algebraic_name(square);
}

int host_opening_line_count(int side) {
  return engine_host.opening_line_count ? engine_host.opening_line_count(side) : 0;
}

std::string host_opening_line(int side, int index) {
  return engine_host.opening_line ? engine_host.opening_line(side, index) : std::string();
}

int host_game_ply() {
  return engine_host.game_ply ? engine_host.game_ply() : 0;
}

void host_game_move(int k, int* from, int* to) {
  // Both outputs are written in every case, zero without a hook, so from and to must point to
  // storage.
  if (engine_host.game_move) {
    engine_host.game_move(k, from, to);
  } else {
    *from = 0;
    *to = 0;
  }
}

int host_side_to_move() {
  return engine_host.side_to_move ? engine_host.side_to_move() : 0;
}

int host_game_move_count(int k) {
  return engine_host.game_move_count ? engine_host.game_move_count(k) : 0;
}

void host_iteration_done(int depth, int score) {
  if (engine_host.iteration_done) engine_host.iteration_done(depth, score);
}
