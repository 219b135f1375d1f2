/*
 * Plays a recorded move on a copy of a board: the piece is lifted, each taken square is cleared,
 * and the piece lands, crowned when due.
 */
#include "engine/board_after_move.h"

#include <cstring>

#include "engine/move_generation.h"

void play_on_board(const uint8_t* before, const MoveRecord& move, uint8_t* after) {
  // memmove because before and after may be the same array.
  std::memmove(after, before, kBoardCells);
  const uint8_t piece = after[move.from];
  after[move.from] = kEmpty;
  for (int k = 0; k < move.count && k < kMaxTaken; ++k) after[move.captured[k]] = kEmpty;
  const bool crowned = is_man(piece) && (move.promoted || (piece == kWhiteMan && move.to <= 4) ||
                                         (piece == kBlackMan && move.to >= 29));
  after[move.to] = crowned ? uint8_t(piece + 1) : piece;
  after[0] = kOffBoard;
}
