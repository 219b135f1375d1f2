/*
 * Connects the engine's host callbacks to the session: install_record_hooks stores small adapters
 * that read the ply, the record's moves, the side to move, both clocks and the square names, and
 * shows the search's running clock.
 */
#include "playing/engine_hooks.h"

#include "boards/square_names.h"
#include "engine/host.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "record/clocks.h"

namespace {

std::string square_name(int square) {
  // Squares 0 to 32 are named from square_names; any other number gives an empty name.
  return square >= 0 && square <= 32 ? square_names[square] : "";
}

int record_ply() {
  return game_ply;
}

void record_move(int k, int* from, int* to) {
  // A k below 1 or at kHistorySlots or above gives 0 for both squares.
  const bool inside = k >= 1 && k < kHistorySlots;
  *from = inside ? game_history[k].from : 0;
  *to = inside ? game_history[k].to : 0;
}

int record_side_to_move() {
  return side_to_move;
}

int64_t side_clock(int side) {
  // Side 1 reads Black's clock; any other value reads White's.
  return side == 1 ? black_clock : white_clock;
}

// The engine's running clock of the side to move, on the labels.
void show_engine_clock() {
  set_clock_display(search_elapsed);
}

}  // namespace

void install_record_hooks() {
  engine_host.clock_seconds = get_clock_seconds;
  engine_host.square_name = square_name;
  engine_host.game_ply = record_ply;
  engine_host.game_move = record_move;
  engine_host.side_to_move = record_side_to_move;
  engine_host.side_clock = side_clock;
  engine_host.show_clock = show_engine_clock;
}
