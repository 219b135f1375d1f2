// The root of every iteration: root-move scores that order the next iteration,
// the root-move display, root reductions, the analysis and repetition rules.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"

// The root moves of the last root search with their ordering scores; kept from
// one search to the next, read by move generation at ply 1.
extern uint8_t root_from[kMaxMoves];
extern uint8_t root_to[kMaxMoves];
extern int16_t root_scores[kMaxMoves];
extern uint16_t root_move_count;

// The display line of a root move: "c3-d4 :    12", with " ?<---" while it is searched.
std::string root_move_line(const MoveRecord& move, int score, bool searching);
