// The board a move leaves, played outside the search.
#pragma once

#include <cstdint>

#include "engine/board.h"

// The board after a move: the piece from its from to its to square, the taken pieces gone, a man
// crowned on the far row or during its capture. before and after may be the same board.
void play_on_board(const uint8_t* before, const MoveRecord& move, uint8_t* after);
