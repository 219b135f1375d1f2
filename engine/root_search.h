// The root of every iteration: root-move scores that order the next iteration,
// the root-move display, root reductions, the analysis and repetition rules.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"

// A half-move of the game record: from and to squares, pieces taken.
struct RecordedMove {
  uint8_t from;
  uint8_t to;
  uint8_t count;
};

// Half-moves game_ply - 5 to game_ply + 1 of the record, as think found them
// (entry 5 is the half-move that led to the root position); zero where the
// record has none.
constexpr int kRootHistory = 7;
extern RecordedMove root_history[kRootHistory];
void load_root_history(int game_ply);

// The root node of an iteration, a search_max node at ply 1.
int search_root(int alpha, int beta);

// A move at the root that would play the game's moves of four half-moves ago
// again: scored as a draw.
bool repeats_recent_moves(const MoveRecord& move, int game_ply);

// The display line of a root move: "c3-d4 :    12", with " ?<---" while it is searched.
std::string root_move_line(const MoveRecord& move, int score, bool searching);
