#include "game_state/game_over.h"

#include <cstring>

#include "engine/board.h"
#include "game_state/game_state.h"

PositionMark ended_position;

bool side_can_move(const uint8_t* board, int side) {
  const uint8_t man = side == kWhite ? kWhiteMan : kBlackMan;
  const uint8_t king = side == kWhite ? kWhiteKing : kBlackKing;
  for (int s = 1; s <= kSquares; ++s) {
    if (board[s] != man && board[s] != king) continue;
    for (int d = 0; d < kDirections; ++d) {
      const int n = neighbours[d][s];
      if (n == 0) continue;
      // Men step forward only; they and kings capture in every direction.
      const bool forward = side == kWhite ? d < 2 : d >= 2;
      if (board[n] == kEmpty) {
        if (forward || board[s] == king) return true;
        continue;
      }
      const bool enemy = side == kWhite ? is_black_piece(board[n]) : is_white_piece(board[n]);
      const int beyond = neighbours[d][n];
      if (enemy && beyond != 0 && board[beyond] == kEmpty) return true;
    }
  }
  return false;
}

void PositionMark::mark(const uint8_t* board) {
  set = true;
  std::memcpy(squares, board + 1, sizeof squares);
  side = side_to_move;
  ply = game_ply;
}

bool PositionMark::on_show() const {
  return set && ply == game_ply && side == side_to_move &&
         std::memcmp(squares, shown_board + 1, sizeof squares) == 0;
}

bool game_on_show_is_over() {
  return match_state == 5 || ended_position.on_show() || !side_can_move(shown_board, side_to_move);
}
