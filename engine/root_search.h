// The root of every iteration: root-move scores that order the next iteration,
// the root-move display, root reductions, the analysis and repetition rules.
#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"

// The display line of a root move: "c3-d4 :    12", with " ?<---" while it is searched.
std::string root_move_line(const MoveRecord& move, int score, bool searching);
