// Kings against men: a king holding a diagonal that no enemy man can cross.
#include "engine/evaluation.h"
#include "engine/evaluation_terms.h"
#include "engine/rule_view.h"

namespace {

// One diagonal, written for White's kings; Black's kings read it turned.
struct HeldDiagonal {
  int end1, end2;
  int max_men;
  int index;        // 0: first diagonal index, 1: second
  bool enemy_high;  // enemy men lie above the limit of the index, own men below
  int enemy_limit, own_limit;
};
constexpr HeldDiagonal kDiagonals[3] = {
    {1, 28, 3, 0, true, 6, 4},
    {2, 20, 4, 0, true, 7, 5},
    {3, 21, 4, 1, false, 2, 4},
};

bool next_to_own_piece(const RuleView& v, int n) {
  for (int d = 0; d < kDirections; ++d)
    if (const int t = neighbours[d][n]; t != 0 && v.own_piece(t)) return true;
  return false;
}

bool holds_diagonal(const RuleView& v, const HeldDiagonal& h, int enemy_men) {
  const uint8_t king = v.turned ? kBlackKing : kWhiteKing;
  const bool held = (v.at(h.end1) == king && v.E(h.end2)) || (v.E(h.end1) && v.at(h.end2) == king);
  return held && enemy_men <= h.max_men;
}

bool diagonal_wins(const RuleView& v, const HeldDiagonal& h) {
  for (int s = 1; s <= kSquares; ++s) {
    const int i = diagonal_index_tables[h.index][s];
    if (v.B(s)) {
      if (h.enemy_high ? i < h.enemy_limit : i > h.enemy_limit) return false;
      if (&h == &kDiagonals[0] && s == 4 && v.E(8) && v.O(11)) return false;
      if (next_to_own_piece(v, s)) return false;
    } else if (v.W(s)) {
      if (h.enemy_high ? i > h.own_limit : i < h.own_limit) return false;
    }
  }
  return true;
}

// Whether a king of the side stands on an end of one of the diagonals: without it no diagonal
// is held, and the view need not be built.
bool king_on_an_end(int king_side) {
  const uint8_t king = king_side == kBlack ? kBlackKing : kWhiteKing;
  for (const HeldDiagonal& h : kDiagonals) {
    const int end1 = king_side == kBlack ? kBoardCells - h.end1 : h.end1;
    const int end2 = king_side == kBlack ? kBoardCells - h.end2 : h.end2;
    if (search_board[end1] == king || search_board[end2] == king) return true;
  }
  return false;
}

}  // namespace

int16_t recognise_won_ending(int men_count, int king_side) {
  if (!king_on_an_end(king_side)) return 0;
  const RuleView v(search_board, king_side == kBlack, true);
  for (const HeldDiagonal& h : kDiagonals) {
    bool gate = holds_diagonal(v, h, men_count);
    if (&h == &kDiagonals[2]) gate = gate && (men_count == 3 || v.E(2));
    if (!gate) continue;
    if (!diagonal_wins(v, h)) return 0;
    return king_side == kWhite ? 30000 : -30000;
  }
  return 0;
}
