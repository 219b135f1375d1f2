// Men about to crown or able to break through to the crowning row.
#include <algorithm>

#include "engine/evaluation_terms.h"
#include "engine/rule_view.h"

namespace {

// Men on 6, 7 and 8: the two crowning squares, the two squares behind and an
// extra square for each crowning square (0: none, counts as occupied).
struct NearCrowning {
  int man, p1, p2, l, r, x1, x2;
};
// In rule 2, p1 is tested with l and x1, p2 with r and x2; e.g. for the man on 7, p1 2 goes with l
// 10 and x1 14.
constexpr NearCrowning kNearCrowning[3] = {
    {6, 1, 2, 9, 10, 14, 15},
    {7, 2, 3, 10, 11, 14, 16},
    {8, 3, 4, 11, 12, 15, 0},
};

// The rules in the text written for White; on a turned view they score Black.
// Where Black's rule is not the mirror, the Black form tests the real board.
int32_t runaway_rules(const RuleView& v) {
  const uint8_t* b = v.board;
  // True on the turned view, whose rules count for Black.
  const bool black = v.turned;
  const bool wtm = v.own_to_move(), btm = v.enemy_to_move();
  // wtm and btm are in rule-text terms; real_wtm and real_btm name the real side to move, for the
  // Black forms that test the real board.
  const bool real_wtm = v.white_to_move, real_btm = !v.white_to_move;
  // bp takes a real square number, not a view square.
  auto bp = [b](int n) { return black_piece_on(b, n); };
  int32_t n = 0;

  // 1
  if (gate_holds(v, squares({5}), 0, squares({1}))) n += 75;

  // 2
  for (const NearCrowning& m : kNearCrowning) {
    // Both crowning squares empty scores 75 when own side moves or neither l nor r holds an enemy
    // man; one blocked scores 35 for an occupied extra square plus 40 when own side moves.
    if (!v.W(m.man)) continue;
    int x1 = m.x1;
    // View square 17 is real square 16, used in place of 15 on the turned view.
    if (black && m.man == 8) x1 = 33 - 16;  // Black's man on 25 reads square 16
    // The table's 0 stands for no square and counts as occupied.
    auto occupied = [&v](int sq) { return sq == 0 || v.O(sq); };
    if (v.E(m.p1) && v.E(m.p2)) {
      if (wtm || (!v.B(m.l) && !v.B(m.r))) n += 75;
    } else if (v.E(m.p1) && v.O(m.p2) && v.O(m.l) && !v.B(m.r)) {
      if (occupied(x1)) n += 35;
      if (wtm) n += 40;
    } else if (v.E(m.p2) && v.O(m.p1) && v.O(m.r) && !v.B(m.l)) {
      if (occupied(m.x2)) n += 35;
      if (wtm) n += 40;
    }
  }

  // 3
  if (v.W(9)) {
    if (gate_holds(v, 0, 0, squares({5, 6, 1}))) {
      // The Black form, with White to move, needs black pieces on both real 20 and 19; the White
      // form fails when Black moves and 13 or 14 holds an enemy piece.
      const bool blocked = black ? real_wtm && (!bp(20) || !bp(19)) : btm && (v.P(13) || v.P(14));
      if (!blocked) {
        n += 35;
        if (black ? real_btm || bp(23) : wtm || !v.P(10)) n += 25;
      }
    } else if (gate_holds(v, 0, 0, squares({6}), 0, squares({5, 14, 18}))) {
      const bool any = v.O(1) || v.O(2) || v.O(10);
      // Black: +25 for White when any of 32, 31, 23 is occupied or White is to move.
      const bool bad = black ? any || real_wtm : any || (btm && (v.P(7) || v.P(10)));
      // Any occupied square among 1, 2 and 10 turns the 25 into -25.
      n += bad ? -25 : 25;
    } else if (gate_holds(v, 0, 0, squares({5}), 0, squares({6, 13}))) {
      if (black) {
        if (real_wtm && bp(19)) n += 30;
        if (real_btm) n += 25;
      } else {
        if (btm && !v.P(14)) n += 30;
        if (wtm) n += 25;
      }
    }
  }

  // 4
  if (v.W(10)) {
    if (gate_holds(v, 0, 0, squares({6, 7, 2}))) {
      const bool blocked = black ? real_wtm && (!bp(19) || !bp(18)) : btm && (v.P(14) || v.P(15));
      if (!blocked) {
        n += 20;
        if (v.E(9) && v.E(1)) {
          n += 20;
          if (wtm || (v.E(5) && v.E(14) && v.E(15))) n += 20;
        } else if (v.E(11) && v.E(3)) {
          n += 20;
          if (wtm || (v.E(8) && v.E(14) && v.E(15))) n += 20;
        }
      }
    } else if (gate_holds(v, 0, 0, squares({7}), 0, squares({6, 15, 19}))) {
      const bool alt = black ? real_wtm && (!bp(25) || !bp(19)) : btm && (v.P(8) || v.P(14));
      n += (v.O(2) || v.O(3) || v.O(11) || alt) ? -25 : 25;
    } else if (gate_holds(v, 0, 0, squares({6}), 0, squares({7, 14, 17}))) {
      const bool alt = black ? real_wtm && (!bp(28) || !bp(18)) : btm && (v.P(5) || v.P(15));
      n += (v.O(1) || v.O(2) || v.O(9) || alt) ? -25 : 25;
    }
  }

  // 5
  if (v.W(11)) {
    if (gate_holds(v, 0, 0, squares({7, 8, 3}))) {
      n += 20;
      if (v.E(12) && v.E(2)) {
        // Taken only on the turned view, with White to move and real 18 or 17 lacking a black
        // piece; it skips the +20 steps.
        if (black && real_wtm && (!bp(18) || !bp(17))) {
          // Black's exception scores on its own: -50 for White.
          if (b[29] == kEmpty && b[18] == kEmpty && b[17] == kEmpty) n += 50;
        } else if (black || !(btm && (v.P(15) || v.P(16)))) {
          n += 20;
          if (wtm || (v.E(6) && v.E(15) && v.E(16))) n += 20;
        }
      } else if (v.E(12) && v.O(2) && v.E(4)) {
        if (wtm || (v.E(15) && v.E(16))) n += 50;
      }
    } else if (gate_holds(v, 0, 0, squares({7}), 0, squares({8, 15, 18}))) {
      n += (v.O(2) || v.O(3) || v.O(10) || (btm && v.O(6))) ? -25 : 25;
    } else if (gate_holds(v, 0, 0, squares({8}), 0, squares({7, 16, 20}))) {
      n += (v.O(3) || v.O(4) || v.O(12)) ? -25 : 25;
    } else if (gate_holds(v, 0, squares({12, 3}))) {
      if (wtm || (v.E(15) && v.E(16) && v.E(2) && v.E(20))) n += 40;
      if (v.E(4) && wtm) n += 55;
    }
  }

  // 6
  if (v.W(12)) {
    if (v.E(3) && v.E(4)) {
      n += 20;
      if (black ? !bp(25) && (real_btm || b[22] != kEmpty) : v.P(8) && (wtm || v.O(11))) n += 20;
      if (black ? bp(22) && (bp(25) || real_btm) : !v.P(11) && (!v.P(7) || wtm)) {
        n += 10;
        // 30 more when the enemy has no men left on the board.
        if (v.enemy_men_count() == 0) n += 30;
      }
    } else if (v.E(3) && v.E(8) && v.O(4) && v.O(11) && wtm) {
      n += 10;
    }
  }

  // 7
  if (gate_holds(v, squares({13}), 0, squares({1, 5, 6, 9}))) {
    n += 10;
    if (v.E(2) || wtm) n += 10;
    if (black ? bp(19) : !v.P(14)) {
      n += 25;
      if (black ? real_btm || (bp(23) && bp(31)) : wtm || (!v.P(10) && !v.P(2))) n += 15;
    }
  }

  // 8
  if (gate_holds(v, squares({14}), 0, squares({1, 2, 6, 9, 10})) && !v.enemy_has_king()) {
    // Reached only while the enemy has no king, like rules 9 to 12.
    n += 15;
    if (v.B(5) && v.B(13)) {
      n += 5;
    } else if (v.E(5) && !v.B(13)) {
      // Rule 8 scores most when 5 is empty and no enemy man stands on 13.
      n += 50;
    } else if (v.E(7) && !v.B(15)) {
      n += 25;
      if (v.E(5)) n += 15;
    }
  }

  // 9
  if (gate_holds(v, squares({15}), 0, squares({10, 11, 6, 7, 8, 3, 4})) && !v.enemy_has_king()) {
    n += 15;
    if (v.E(2)) n += 15;
    if (v.E(14) || v.E(16)) n += 10;
  }

  // 10
  if (gate_holds(v, squares({16}), 0, squares({11, 8, 7, 4, 3}), 0, squares({12})) &&
      !v.enemy_has_king()) {
    n += 25;
    if (v.E(2)) n += 35;
  }

  // 11
  if (gate_holds(v, squares({19}), 0, squares({7, 8, 11, 15, 16})) && !v.enemy_has_king()) {
    n += 8;
    if (v.B(12) && v.B(20)) {
      n += 5;
    } else if (!v.B(20) && v.E(12) && v.E(2) && v.E(3) && v.E(4)) {
      n += 35;
    }
  }

  // 12
  if (gate_holds(v, squares({20}), 0, squares({7, 8, 11, 15, 16, 12, 4, 3}), squares({19})) &&
      !v.enemy_has_king()) {
    n += 10;
    if (v.E(2)) n += 35;
  }

  // 13
  if (gate_holds(v, 0, 0, squares({3, 4, 8, 12}))) {
    n += 5;
    if (v.W(16)) {
      if (v.E(11) || v.O(20) || wtm) n += 10;
      if (v.E(11)) {
        n += 12;
        if (black ? bp(26) || real_btm || bp(31) : !v.P(7) || wtm || !v.P(2)) n += 15;
      }
    }
  }

  // 14
  const bool square_15_free = black ? b[18] != kBlackMan : !v.B(15);
  // An enemy man on 3 or 4 with the other empty, 7 and 8 empty and 15 free: only the first
  // matching pair of own men scores.
  if (((v.B(4) && v.E(3)) || (v.B(3) && v.E(4))) && v.E(8) && square_15_free && v.E(7)) {
    if (v.W(11) && v.W(12)) {
      n += 60;
    } else if (v.W(11) && v.W(16) && v.E(12)) {
      n += 30;
    } else if (v.W(12) && v.W(16) && v.E(11)) {
      n += 30;
    } else if (v.W(16) && v.W(20) && v.E(11) && v.E(12)) {
      n += 20;
    }
  }

  // 15
  if (gate_holds(v, squares({16, 20}), 0, squares({3, 4, 8, 15}))) {
    n += 10;
    if (v.E(12)) n += 20;
  }
  return n;
}

}  // namespace

int32_t eval_runaways(int side) {
  // Builds the masks from search_board; the overload below shares them between both views.
  return eval_runaways(side, board_masks(search_board));
}

int32_t eval_runaways(int side, const BoardMasks& masks) {
  const bool wtm = white_to_move(side);
  return eval_runaways(side, RuleView(search_board, masks, false, wtm),
                       RuleView(search_board, masks, true, wtm));
}

int32_t eval_runaways(int side, const RuleView& straight, const RuleView& turned) {
  const bool wtm = straight.white_to_move;
  // White's rules minus Black's, read from the same masks.
  int32_t n = runaway_rules(straight) - runaway_rules(turned);
  // Doubled and clamped, e.g. 40 - 10 gives 60 and 90 - 0 gives 125; then the side to move's own
  // advantage grows by half, 125 to 187 with White to move, -125 to -187 with Black to move.
  n = std::clamp(2 * n, -125, 125);
  if (wtm && n > 0) n += n / 2;
  if (!wtm && n < 0) n += n / 2;
  // Positive for side.
  return side == kWhite ? n : -n;
}
