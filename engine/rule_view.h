// The board seen by a rule written for White. Straight, it is the board itself;
// turned, square n reads square 33 - n and the colours change places, so the same
// rule text scores Black. "Own" is White in the rule text, "enemy" is Black.
#pragma once

#include <cstdint>

#include "engine/board.h"

struct RuleView {
  const uint8_t* board;
  bool turned;
  bool white_to_move;  // of the real board

  uint8_t at(int n) const { return board[turned ? kBoardCells - n : n]; }
  uint8_t own_man() const { return turned ? kBlackMan : kWhiteMan; }
  uint8_t enemy_man() const { return turned ? kWhiteMan : kBlackMan; }

  bool W(int n) const { return at(n) == own_man(); }
  bool B(int n) const { return at(n) == enemy_man(); }
  bool E(int n) const { return at(n) == kEmpty; }
  bool O(int n) const { return at(n) != kEmpty; }  // occupied
  bool P(int n) const {                            // enemy piece, man or king
    return turned ? is_white_piece(at(n)) : is_black_piece(at(n));
  }
  bool own_piece(int n) const { return turned ? is_black_piece(at(n)) : is_white_piece(at(n)); }
  bool own_to_move() const { return white_to_move != turned; }  // WTM in the rule text
  bool enemy_to_move() const { return !own_to_move(); }         // BTM in the rule text
  int own_men() const { return piece_counts[turned ? kBlackMan : kWhiteMan]; }
  int enemy_men() const { return piece_counts[turned ? kWhiteMan : kBlackMan]; }
  bool enemy_has_king() const { return piece_counts[turned ? kWhiteKing : kBlackKing] > 0; }
};

// Raw tests on the real board, for the rules whose Black form is not a mirror.
inline bool black_piece_on(const uint8_t* board, int n) {
  return is_black_piece(board[n]);
}
