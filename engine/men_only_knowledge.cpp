// Patterns of positions without kings where the side to move breaks through or
// wins a tempo. Written for White to move; Black to move reads them turned.
#include "engine/evaluation_terms.h"
#include "engine/rule_view.h"

namespace {

// Each returns the score of its decision list, or 0 to pass to the next pattern.
// Patterns whose decision list is not settled give no score and are left out of
// the order; the ones below keep their places in it.
using Pattern = int (*)(const RuleView&);

int pattern_1(const RuleView& v) {
  if (!(v.W(13) && v.W(9) && v.E(6) && v.O(1) && v.B(2) && v.B(10))) return 0;
  if (!(!v.W(14) || (v.W(18) && v.W(17)))) return 0;
  if (v.B(11) && v.E(8)) return 120;
  if (v.B(18) && v.E(22)) return 120;
  if (v.B(19) && v.E(24)) return 120;
  if (v.B(19)) return v.O(15) ? 80 : 0;
  if (!v.B(11) && !v.B(18)) return 80;
  if (v.O(11) && v.O(18)) return 80;
  return 0;
}

int pattern_2(const RuleView& v) {
  if (!(v.W(21) && v.W(17) && v.E(14) && v.B(10))) return 0;
  if (!(!v.W(22) || (v.W(26) && v.W(25)))) return 0;
  if (v.O(9) && v.B(18) && v.E(23)) {
    if (v.B(19) && v.E(16)) return 120;
    if (v.B(26) && v.E(30)) return 120;
    if (v.B(27) && v.E(32)) return 120;
    if (!v.B(27)) {
      if (!v.B(19) && !v.B(26)) return 80;
      if (v.O(19) && v.O(26)) return 80;
    }
  }
  if (v.B(9) && v.O(18) && v.E(5)) return v.E(1) ? 180 : 120;
  return 0;
}

int pattern_3(const RuleView& v) {
  if (!(v.W(29) && v.W(25) && v.E(22) && v.B(18))) return 0;
  if (v.O(17) && v.B(26) && v.E(31)) return 80;
  if (v.B(17) && v.O(26) && v.E(13)) return 120;
  return 0;
}

int pattern_4(const RuleView& v) {
  if (!(v.W(17) && v.W(14) && v.W(10) && v.E(7) && v.O(2) && v.B(3) && v.O(11))) return 0;
  if (!(!v.W(15) || (v.W(19) && v.W(18)))) return 0;
  if (v.O(16)) return 80;
  if (v.B(11)) {
    if (v.B(19) && v.E(23)) return 120;
    if (!v.B(20)) {
      if (!v.B(12) && !v.B(19)) return 80;
      if (v.O(12) && v.O(19)) return 80;
    }
  }
  return 0;
}

int pattern_7(const RuleView& v) {
  if (!(v.W(18) && v.W(15) && v.W(11) && v.E(8) && v.O(3) && v.O(12))) return 0;
  if (!(!v.W(16) || (v.W(20) && v.W(19)))) return 0;
  return 180;
}

int pattern_9(const RuleView& v) {
  if (!(v.W(31) && v.W(27) && v.E(24) && v.B(20) && v.B(19) && v.O(28) && v.E(15))) return 0;
  if (v.B(11) && v.E(8)) return 120;
  if (v.B(18) && v.E(22)) return 120;
  if (v.B(10) && v.E(6)) return 120;
  if (!v.B(10)) {
    if (!v.B(18) && !v.B(11)) return 80;
    if (v.O(18) && v.O(11)) return 80;
  }
  return 0;
}

int pattern_12(const RuleView& v) {
  if (!(v.W(15) && v.W(18) && v.W(22) && v.E(11) && v.B(8))) return 0;
  if (!(!v.W(19) || (v.W(24) && v.W(23)))) return 0;
  if (v.O(16) && v.B(7) && v.E(2)) return 180;
  if (v.B(16) && v.O(7) && v.E(20)) return 120;
  return 0;
}

int pattern_14(const RuleView& v) {
  if (!(v.W(19) && v.W(15) && v.W(10) && v.E(6) && v.B(9) && v.O(1) && v.O(2))) return 0;
  if (v.O(14)) return 120;
  if (v.W(17) && v.W(18)) return 120;
  return 0;
}

int pattern_17(const RuleView& v) {
  if (!(v.W(20) && v.W(16) && v.W(11) && v.E(7) && v.B(10) && v.O(2) && v.O(3))) return 0;
  if (!(!v.W(15) || (v.W(18) && v.W(19)))) return 0;
  return 120;
}

int pattern_20(const RuleView& v) {
  if (!(v.W(23) && v.W(18) && v.W(14) && v.E(9) && v.B(5))) return 0;
  if (!(!v.W(17) || (v.W(21) && v.W(22)))) return 0;
  if (v.B(6) && v.O(13) && v.E(2)) return 180;
  return 0;
}

int pattern_30(const RuleView& v) {
  if (!(v.W(23) && v.W(19) && v.W(16) && v.E(12) && v.B(7) && v.E(11) && v.B(8) && v.E(3)))
    return 0;
  if (v.W(15)) return 180;
  if (v.O(15) && v.W(24)) return 180;
  if (v.E(15) && v.E(10) && v.W(24)) return 180;
  return 0;
}

int pattern_31(const RuleView& v) {
  if (!(v.W(31) && v.W(27) && v.W(24) && v.E(20) && v.B(15) && v.E(19) && v.B(16) && v.E(11)))
    return 0;
  if (!(v.W(23) || (v.O(23) && v.W(32)) || (v.E(23) && v.E(18) && v.W(32)))) return 0;
  if (v.B(8) && v.E(4)) return 180;
  if (v.B(7) && v.E(2)) return 180;
  if (v.E(7) && v.E(8)) return 80;
  return 0;
}

int pattern_35(const RuleView& v) {
  if (!(v.W(18) && v.W(15) && v.E(8) && v.W(11))) return 0;
  if (!(!v.W(16) || v.W(20))) return 0;
  if (!v.B(3) && !v.B(12)) return 180;
  if (v.O(3) && v.O(12)) return 180;
  return 0;
}

int pattern_36(const RuleView& v) {
  if (!(v.W(26) && v.W(23) && v.E(16) && v.W(19))) return 0;
  if (!(!v.W(24) || v.W(28))) return 0;
  if (v.B(10) && v.E(15) && v.B(11) && (v.O(18) || (v.W(27) && v.E(14))) && v.E(7) && v.E(2) &&
      v.E(3))
    return 180;
  return 0;
}

int pattern_37(const RuleView& v) {
  if (!(v.W(31) && v.E(24) && v.W(27) && v.B(18) && v.E(23) && v.E(15) && v.B(19))) return 0;
  if (!(v.W(26) || v.E(22))) return 0;
  if (v.B(10) && v.E(6)) return 120;
  if (v.B(11) && v.E(8)) return 120;
  if (!v.B(10) && !v.B(11)) return 80;
  return 0;
}

int pattern_42(const RuleView& v) {
  if (!(v.W(26) && v.W(22) && v.W(17) && v.E(13) && v.B(9) && v.E(14) && v.B(10) && v.E(6) &&
        v.E(1) && v.E(2)))
    return 0;
  if (v.W(18)) return 120;
  if (v.O(18) && v.W(25)) return 120;
  if (v.E(18) && v.E(15) && v.W(25)) return 120;
  return 0;
}

constexpr Pattern kPatterns[] = {
    pattern_1,  pattern_2,  pattern_3,  pattern_4,  pattern_7,  pattern_9,  pattern_12, pattern_14,
    pattern_17, pattern_20, pattern_30, pattern_31, pattern_35, pattern_36, pattern_37, pattern_42};

}  // namespace

int16_t eval_men_only_knowledge(int side) {
  return eval_men_only_knowledge(side, board_masks(search_board));
}

int16_t eval_men_only_knowledge(int side, const BoardMasks& masks) {
  const bool wtm = white_to_move(side);
  const RuleView view(search_board, masks, !wtm, wtm);
  int score = 0;
  for (Pattern pattern : kPatterns)
    if ((score = pattern(view)) != 0) break;
  if (!wtm) score = -score;
  return static_cast<int16_t>(side == kWhite ? score : -score);
}
