// Formations: the guard of the back rank and the double corners, locks, outposts
// and the exchanges a formation allows.
#include <algorithm>

#include "engine/evaluation_terms.h"
#include "engine/rule_view.h"
#include "engine/search_state.h"

namespace {

enum Kind { W, B, E };

// W picks own_men, B enemy_men and E the empty squares, so all and count ask about the view's own
// side, the other side or the empty squares.
uint64_t bits_of(const RuleView& v, Kind kind) {
  return kind == W ? v.own_men : kind == B ? v.enemy_men : v.empty;
}

bool all(const RuleView& v, Kind kind, uint64_t mask) {
  return all_set(bits_of(v, kind), mask);
}

int count(const RuleView& v, Kind kind, uint64_t mask) {
  return count_squares(bits_of(v, kind) & mask);
}

// The rules in the text written for White; on a turned view they score Black.
int32_t formation_rules(const RuleView& v) {
  // wtm is true when the view's own side is to move; rules 20, 21 to 23 and 31 give their largest
  // bonuses only then.
  const bool wtm = v.own_to_move();
  const bool black = v.turned;
  int32_t n = 0;

  // 1
  if (game_phase < 2) {
    if (v.W(14)) {
      n += 5;
      if (v.E(1)) n += 10;
    }
    if (v.W(18)) n += 5;
    if (gate_holds(v, squares({13}), squares({6, 9}))) {
      n += 5;
      if (v.E(2)) n += 10;
      if (v.B(1)) n += 5;
      if (v.B(5)) n += 5;
    }
    if (gate_holds(v, squares({15, 20}), squares({12, 8, 4}))) n -= 5;
  }

  // 2
  if (gate_holds(v, 0, 0, squares({32, 28}))) {
    n -= 10;
    if (v.O(24)) {
      n -= 10;
      if (v.B(20)) n -= 15;
    }
    if (game_phase == 0) n -= 10;
  }

  // 3
  if (gate_holds(v, squares({12}), 0, squares({3}))) {
    n += 15;
    if (v.B(4)) n += 10;
  }

  // 4
  if (v.E(2) && game_phase == 0) {
    n += 3;
    if (v.E(1)) {
      if (v.W(13)) n += 10;
      if (v.W(14)) n += 10;
    }
  }

  // 5
  if (game_phase == 2 &&
      gate_holds(v, squares({16, 19}), squares({7, 12}), squares({15, 10, 11}))) {
    n -= 5;
    if (all(v, E, squares({4, 8, 23, 27, 26}))) {
      n -= 10;
      if (v.W(24)) n -= 10;
      if (v.W(28)) n -= 10;
    }
  }

  // 6
  if (gate_holds(v, squares({20, 24, 28}), squares({11, 15, 16, 19}), squares({27}))) {
    n += 5;
    if (v.E(26)) n += 20;
    if (v.E(12)) n += 20;
    if (v.O(4)) n += 5;
    if (v.O(8)) n += 5;
    if (v.E(3)) n += 10;
  }

  // 7
  if (gate_holds(v, squares({22, 23, 25, 27}), squares({14, 15, 18}), squares({17, 19}))) {
    n += 10;
    if (v.E(26) && v.E(21)) {
      n += 20;
      // Worked case: three men on these squares from bits_of(B) and one from bits_of(W) on 29 to
      // 31 add 21 and take 8, on top of the 30 already given, a net 43 for the rule.
      n += 7 * count(v, B, squares({1, 2, 5, 6, 9, 10, 13}));
      n -= 8 * count(v, W, squares({29, 30, 31}));
    }
  }

  // 8
  if (gate_holds(v, squares({18, 19, 22, 24}), squares({10, 11, 15}), squares({14, 16, 17, 20}))) {
    n += 15;
    if (v.E(23)) n += 40;
  }

  // 9
  if (gate_holds(v, squares({14, 15, 17, 19}), squares({6, 7, 10}), squares({9, 11, 13, 16}))) {
    n += 15;
    if (v.E(18)) n += 40;
  }

  // 10
  if (gate_holds(v, squares({15, 16, 18, 20}), squares({7, 8, 11, 3}), squares({10, 12, 14}))) {
    n += 35;
    if (v.E(19)) n += 20;
  }

  // 11
  if (gate_holds(v, squares({17, 20, 21, 23}), squares({10, 11, 14, 16}),
                 squares({9, 12, 13, 15, 18, 19})))
    n += 20;

  // 12
  if (gate_holds(v, squares({13, 17, 21}), squares({5}), squares({9, 10}))) {
    if (v.E(6) && v.E(14)) {
      n += 5;
      if (v.B(7) && v.E(3)) n += 50;
    }
    if (v.W(14)) {
      n += 10;
      if (v.B(7) && v.E(3)) n += 50;
    }
  }

  // 13
  if (gate_holds(v, squares({13, 17, 21}), squares({9, 14}), squares({22}))) {
    n += 10;
    if (v.E(25) && v.E(29)) n += 15;
  }

  // 14
  if (gate_holds(v, squares({14, 17, 21}), squares({5, 10}), squares({6, 9}), squares({13}))) {
    n += 15;
    if (v.E(2) || v.E(1)) n += 30;
  }

  // 15
  if (gate_holds(v, squares({19, 24, 28}), squares({12, 15}), squares({11, 16}), squares({20}))) {
    n += 10;
    if (v.B(10) && v.E(6)) n += 8;
  }

  // 16
  if (gate_holds(v, squares({13, 17, 21}), squares({5, 18, 14}))) n += 10;

  // 17
  if (gate_holds(v, squares({11}), squares({2, 4}), squares({7, 8, 3}), squares({15, 16}))) {
    n += 15;
    if (v.W(12) && (v.E(20) || v.W(19))) n += 35;
    if (v.O(18) && v.B(10) && v.E(15)) n -= 20;
  }

  // 18; Black's first amount is 40.
  if (gate_holds(v, squares({10}), 0, squares({6, 7, 2}), squares({14, 15}))) {
    // Only rule 18 reads the turned flag, so this formation is worth 10 more on the turned view.
    n += black ? 40 : 30;
    if (v.B(1) && v.B(3)) {
      n += 15;
    } else if ((v.B(1) && v.B(11) && v.E(3)) || (v.B(3) && v.B(9) && v.E(1)) ||
               (v.B(9) && v.B(11) && v.E(1) && v.E(3))) {
      n += 10;
    }
  }

  // 19
  if (gate_holds(v, squares({23}), squares({14, 16}), squares({15, 18, 19}))) {
    if ((v.W(26) && v.W(30) && v.E(12)) || (v.W(27) && v.W(32) && v.E(9))) n += 25;
  }

  // 20
  if (gate_holds(v, squares({21}), squares({17, 14}))) {
    n += 2;
    if (v.W(26)) {
      n += 3;
      if (v.W(22) && v.E(13) && (wtm || v.E(9))) n += 55;
    }
  }

  // 21, 22, 23: a formation with a gate, or else two more men of the side.
  struct Exchange {
    int w1, w2, e, b1, b2;  // base
    int gate_empty, gate_not_black, alt1, alt2;
    int first_empty, first_man, second_occupied;
    bool first_needs_second;  // the first +40 also needs the second square occupied
  };
  // Each row is one of rules 21 to 23, its fields naming the squares the loop tests. Only the
  // first row makes the first +40 wait on second_occupied.
  static constexpr Exchange kExchanges[3] = {
      {20, 16, 11, 7, 8, 19, 12, 19, 23, 4, 12, 15, true},
      {28, 24, 19, 15, 16, 27, 20, 27, 31, 12, 20, 23, false},
      {17, 21, 14, 9, 10, 22, 13, 22, 26, 5, 13, 18, false},
  };
  // Full case for the first row with wtm, first_man passing v.W and second_occupied passing v.O: 4
  // + 4 + 40, then 4 + 40, 92 in all. The second row with second_occupied failing v.O gives 48.
  for (const Exchange& x : kExchanges) {
    if (!gate_holds(v, squares({x.w1, x.w2}), squares({x.b1, x.b2}), squares({x.e}))) continue;
    const bool gate = v.E(x.gate_empty) && !v.B(x.gate_not_black);
    // Without the gate, the row still scores only when both alt1 and alt2 pass v.W.
    if (!gate && !(v.W(x.alt1) && v.W(x.alt2))) continue;
    if (v.E(x.first_empty)) {
      n += 4;
      if (v.W(x.first_man)) n += 4;
      if (wtm && (!x.first_needs_second || v.O(x.second_occupied))) n += 40;
    }
    if (v.O(x.second_occupied)) {
      n += 4;
      if (wtm) n += 40;
    }
  }

  // 24
  if (v.W(20)) {
    // Only the first of the three branches that matches scores, and none do when square 20 fails
    // v.W.
    if (gate_holds(v, squares({26}), squares({16, 11, 19}))) {
      if (v.W(23)) n += 10 + 5 * count(v, B, squares({12, 8, 4}));
    } else if (gate_holds(v, squares({19, 23}), squares({16, 11, 12}), squares({15}),
                          squares({14}))) {
      n += 5 + 2 * (count(v, B, squares({8, 4})) + count(v, E, squares({3})));
    } else {
      if (v.E(4)) {
        n += 5;
        if (v.B(8) && v.B(12)) n += 5;
        if (v.E(2)) n += 5;
      }
      if (v.E(2)) n += 9;
    }
  }

  // 25
  if (!v.W(28)) {
    // The penalty needs more than five men of the view's side; with nine or more it is -12 before
    // the two -2 terms.
    if (!v.W(32) && v.own_men_count() > 5) {
      n -= 7;
      if (v.own_men_count() > 8) n -= 5;
      if (v.W(24)) n -= 2;
      if (v.W(19)) n -= 2;
    }
  } else if (v.W(24)) {
    n += 2;
  }

  // 26
  if (gate_holds(v, squares({18, 23, 27}), 0, squares({14}))) n += 2;
  if (gate_holds(v, squares({14, 15, 18, 22, 23}), 0, squares({10}))) n += 4;
  if (gate_holds(v, squares({18, 19, 23, 26, 27}), 0, squares({15}))) n += 4;

  // 27
  if (gate_holds(v, squares({19, 20, 24}), squares({11, 12}), squares({15, 16, 8, 4})))
    n += v.O(28) ? 30 : -20;

  // 28
  if (gate_holds(v, squares({18, 19, 23}), squares({10, 11}), squares({14, 15, 16, 7}))) {
    // Rules 28 and 29 take 20 only when neither back square passes v.O and the further square is
    // empty.
    if (v.O(26) || v.O(27))
      n += 30;
    else if (v.E(20))
      n -= 20;
  }

  // 29
  if (gate_holds(v, squares({22, 23, 26}), squares({14, 15}), squares({17, 18, 19, 10}))) {
    if (v.O(30) || v.O(31))
      n += 30;
    else if (v.E(24))
      n -= 20;
  }

  // 30 has no mirror: it is scored on the real board by eval_back_rank.

  // 31
  if (gate_holds(v, squares({13, 17, 21}), squares({10}))) {
    if (!v.B(14)) {
      if (v.E(14) && v.B(9) && v.B(18) && (v.E(23) || v.E(5))) {
        n += 5;
        if (wtm) n += 40;
      }
    } else {
      if (v.E(19)) n += 10;
      // With eight or fewer own men and all six squares empty, the +20 is given instead of the
      // branch on 9 and 6.
      if (v.own_men_count() <= 8 && all(v, E, squares({9, 5, 6, 1, 15, 22}))) {
        n += 20;
      } else if (v.B(9) && v.B(6)) {
        n += 10;
        if (v.B(5)) n += 10;
        if (v.B(1)) n += 10;
        if (v.E(5) || v.E(7)) {
          n += 20;
          if (v.W(23) || v.E(22)) n += 10;
        }
      }
    }
  }

  // 32
  if (gate_holds(v, squares({13, 18, 23}), squares({6, 9, 14}), squares({17, 15})) &&
      (v.E(22) || (v.W(21) && v.E(10)))) {
    n += 30 + 10 * (count(v, E, squares({10})) + count(v, W, squares({19})) +
                    count(v, B, squares({1, 5})));
  }
  return n;
}

// Both formations of this rule are written on the real board, for White's view,
// and both wait until White has fewer than 8 men.
int32_t thin_white_formations(const RuleView& v) {
  // Gives 0 from eight own men upward; eval_back_rank applies it to the straight view only, so it
  // has no Black counterpart.
  int32_t n = 0;
  if (v.own_men_count() >= 8) return 0;
  if (gate_holds(v, squares({12, 16, 20}), squares({7}), squares({3, 4, 8, 18, 19}))) {
    if (v.B(11) && v.E(15))
      n -= 10;
    else if (v.E(11) && v.B(15))
      n += 20;
  }
  if (gate_holds(v, squares({26}), squares({21, 17, 13}), squares({30, 29, 25, 15, 14}))) {
    if (v.W(22) && v.E(18))
      n += 10;
    else if (v.E(22) && v.W(18) && v.E(20))
      n -= 20;
  }
  return n;
}

}  // namespace

// Builds the masks itself; evaluate calls the form with masks so that one set serves every term.
int32_t eval_back_rank(int side) {
  return eval_back_rank(side, board_masks(search_board));
}

int32_t eval_back_rank(int side, const BoardMasks& masks) {
  // Both views get the same side to move, found from side and the parity of current_ply.
  const bool wtm = white_to_move(side);
  return eval_back_rank(side, RuleView(search_board, masks, false, wtm),
                        RuleView(search_board, masks, true, wtm));
}

int32_t eval_back_rank(int side, const RuleView& straight, const RuleView& turned) {
  // The turned view's total is subtracted from the straight view's, and the thin formations are
  // added from the straight view alone, so the sum is White's score before the side sign.
  int32_t n = formation_rules(straight) - formation_rules(turned);
  n += thin_white_formations(straight);
  // The total is held to ±70: 90 from the straight view against 10 from the turned view gives 80,
  // which becomes 70, and then -70 when side is Black.
  n = std::clamp(n, -70, 70);
  return side == kWhite ? n : -n;
}
