// The engine's only way to reach the program around it. The session installs
// real hooks at start; tests install fakes. Every hook has a harmless default.
#pragma once

#include <cstdint>
#include <string>

// The window's lists the engine writes to.
enum class HostList { RootMoves, SearchStats };

struct EngineHost {
  // Lets the window process its pending messages (a poll of the search).
  void (*process_messages)() = nullptr;
  // Whole seconds on a monotonic clock.
  int64_t (*clock_seconds)() = nullptr;
  // Shows the running clock of the side to move (its seconds are the engine's
  // search_elapsed, engine/think.h).
  void (*show_clock)() = nullptr;
  // Seconds a side (0 White, 1 Black) has used up to the start of its present turn.
  int64_t (*side_clock)(int side) = nullptr;
  // The error box: the text in a message box captioned "Erreur".
  void (*show_error)(const char* text) = nullptr;
  // The window's lists.
  void (*list_clear)(HostList list) = nullptr;
  void (*list_add)(HostList list, const std::string& line) = nullptr;
  // Replaces line index of the list; an index equal to the line count appends.
  void (*list_set)(HostList list, int index, const std::string& line) = nullptr;
  // The two-character name of a square 1..32 in the active naming.
  std::string (*square_name)(int square) = nullptr;
  // Opening lines of one colour's active library (0 White, 1 Black).
  int (*opening_line_count)(int side) = nullptr;
  std::string (*opening_line)(int side, int index) = nullptr;
  // The game record: half-moves played, and the from and to squares of half-move k (1-based).
  int (*game_ply)() = nullptr;
  void (*game_move)(int k, int* from, int* to) = nullptr;
  // The number of pieces taken by half-move k (1-based).
  int (*game_move_count)(int k) = nullptr;
  // The side to move in the game (0 White, 1 Black).
  int (*side_to_move)() = nullptr;
  // Told after each iteration that a stop did not cut short, with its depth and score
  // (a bound when the score fell outside the aspiration window).
  void (*iteration_done)(int depth, int score) = nullptr;
};

extern EngineHost engine_host;

void host_process_messages();
int64_t host_clock_seconds();
void host_show_clock();
int64_t host_side_clock(int side);
void host_show_error(const char* text);
void host_list_clear(HostList list);
void host_list_add(HostList list, const std::string& line);
void host_list_set(HostList list, int index, const std::string& line);
std::string host_square_name(int square);
int host_opening_line_count(int side);
std::string host_opening_line(int side, int index);
int host_game_ply();
void host_game_move(int k, int* from, int* to);
int host_game_move_count(int k);
int host_side_to_move();
void host_iteration_done(int depth, int score);
