/*
 * Remembers the position a game ended in and decides whether the shown game is over by comparing
 * that position with shown_board, game_ply and side_to_move.
 */
#include "game_state/game_over.h"

#include <cstring>

#include "engine/board.h"
#include "engine/move_generation.h"
#include "game_state/game_state.h"

PositionMark ended_position;

void PositionMark::mark(const uint8_t* board) {
  set = true;
  // Skips the board's first byte and copies the 32 bytes after it; on_show compares the same
  // range.
  std::memcpy(squares, board + 1, sizeof squares);
  side = side_to_move;
  ply = game_ply;
}

bool PositionMark::on_show() const {
  return set && ply == game_ply && side == side_to_move &&
         std::memcmp(squares, shown_board + 1, sizeof squares) == 0;
}

bool game_on_show_is_over() {
  return match_state == 5 || ended_position.on_show() || !side_has_move(shown_board, side_to_move);
}
