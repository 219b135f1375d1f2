// Patterns of positions without kings where the side to move breaks through or
// wins a tempo. Written for White to move; Black to move reads them turned.
#include <cstddef>
#include <iterator>

#include "engine/evaluation_terms.h"
#include "engine/rule_view.h"

namespace {

// Each returns the score of its decision list, or 0 to pass to the next pattern,
// and on a score tells which line of the list gave it.
using Pattern = int (*)(const RuleView&, int& line);

int hit(int& line, int number, int score) {
  line = number;
  return score;
}

// The patterns written without line numbers.
template <int (*F)(const RuleView&)>
int unnumbered(const RuleView& v, int& line) {
  line = 0;
  return F(v);
}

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

// W18 W22 W25 E15 B11: 18-15, 11x18, 22x15.
int pattern_5(const RuleView& v, int& line) {
  if (!(v.W(18) && v.W(22) && v.W(25) && v.E(15) && v.B(11))) return 0;
  if (!((!v.B(10) || v.O(19)) && (!v.B(19) || v.O(10)) && (!v.W(14) || v.O(9)) &&
        (!v.W(23) || v.O(27))))
    return 0;
  if (v.B(19) && v.E(24)) return hit(line, 2, 120);
  if (v.O(10) && v.O(19)) return hit(line, 4, 80);
  return 0;
}

// W26 W30 E23 B19: 26-23, 19x26, 30x23.
int pattern_6(const RuleView& v, int& line) {
  if (!(v.W(26) && v.W(30) && v.E(23) && v.B(19))) return 0;
  if (!((!v.B(18) || v.O(27)) && (!v.B(27) || v.O(18)) && (!v.W(22) || v.O(17)))) return 0;
  if (v.B(18) && v.E(14)) return hit(line, 1, 120);
  if (v.B(27) && v.E(32)) return hit(line, 2, 120);
  if (v.O(18) && v.O(27)) return hit(line, 4, 80);
  return 0;
}

int pattern_7(const RuleView& v) {
  if (!(v.W(18) && v.W(15) && v.W(11) && v.E(8) && v.O(3) && v.O(12))) return 0;
  if (!(!v.W(16) || (v.W(20) && v.W(19)))) return 0;
  return 180;
}

// E7 B11 B12 E16 W19 W23 W26: 19-16, 12x19, 23x16x7.
int pattern_8(const RuleView& v, int& line) {
  if (!(v.W(19) && v.W(23) && v.W(26) && v.O(20) && v.E(16) && v.E(7) && v.B(11) && v.B(12)))
    return 0;
  if (!((!v.W(15) || v.O(10)) && (!v.W(24) || v.O(28)))) return 0;
  if (v.B(10) && v.E(14)) return hit(line, 1, 120);
  if (!v.B(2) && !v.B(3) && !v.B(10)) return hit(line, 2, 120);
  if (!v.B(2) && v.O(3) && v.O(10)) return hit(line, 3, 80);
  return 0;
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

// W14 W17 W21 E10 B7: 14-10, 7x14, 17x10.
int pattern_10(const RuleView& v, int& line) {
  if (!(v.W(14) && v.W(17) && v.W(21) && v.E(10) && v.B(7))) return 0;
  if (!((!v.B(6) || v.O(15)) && (!v.B(15) || v.O(6)) && (!v.W(9) || v.O(5)) &&
        (!v.W(18) || v.O(23))))
    return 0;
  if (v.B(6) && v.E(1)) return hit(line, 1, 180);
  if (v.B(15) && v.E(19) && v.B(16) && v.E(12)) return hit(line, 2, 180);
  if (v.B(15) && v.E(19) && v.B(23) && v.E(26)) return hit(line, 3, 180);
  if (v.B(15) && v.E(19)) return hit(line, 5, 120);
  if (!v.B(6) && !v.B(15)) return hit(line, 6, 80);
  return 0;
}

// W22 W25 W29 E18 B15: 22-18, 15x22, 25x18.
int pattern_11(const RuleView& v, int& line) {
  if (!(v.W(22) && v.W(25) && v.W(29) && v.E(18) && v.B(15))) return 0;
  if (!((!v.B(14) || v.O(23)) && (!v.B(23) || v.O(14)) && (!v.W(17) || v.O(13)) &&
        (!v.W(26) || v.O(31))))
    return 0;
  if (v.B(23) && v.E(27) && v.B(24) && v.E(20)) return hit(line, 2, 180);
  if (v.B(14) && v.E(9)) return hit(line, 3, 120);
  if (v.B(23) && v.E(27)) return hit(line, 4, 120);
  if (v.O(14) && v.O(23)) return hit(line, 6, 80);
  return 0;
}

int pattern_12(const RuleView& v) {
  if (!(v.W(15) && v.W(18) && v.W(22) && v.E(11) && v.B(8))) return 0;
  if (!(!v.W(19) || (v.W(24) && v.W(23)))) return 0;
  if (v.O(16) && v.B(7) && v.E(2)) return 180;
  if (v.B(16) && v.O(7) && v.E(20)) return 120;
  return 0;
}

// W23 W26 W30 E19 B16: 23-19, 16x23, 26x19.
int pattern_13(const RuleView& v, int& line) {
  if (!(v.W(23) && v.W(26) && v.W(30) && v.E(19) && v.B(16))) return 0;
  if (!((!v.B(15) || v.O(24)) && (!v.B(24) || v.O(15)) && (!v.W(18) || v.O(14)) &&
        (!v.W(27) || v.O(32))))
    return 0;
  if (v.B(15) && v.E(10) && v.B(6) && v.E(1)) return hit(line, 1, 180);
  if (v.B(15) && v.E(10) && v.B(7) && v.E(3)) return hit(line, 2, 180);
  if (v.B(15) && v.E(10) && v.B(14) && v.E(17)) return hit(line, 3, 180);
  if (v.B(24) && v.E(28)) return hit(line, 5, 120);
  if (v.O(15) && v.O(24)) return hit(line, 7, 80);
  return 0;
}

int pattern_14(const RuleView& v) {
  if (!(v.W(19) && v.W(15) && v.W(10) && v.E(6) && v.B(9) && v.O(1) && v.O(2))) return 0;
  if (v.O(14)) return 120;
  if (v.W(17) && v.W(18)) return 120;
  return 0;
}

// W18 W23 W27 E14 B9: 18-14, 9x18, 23x14.
int pattern_15(const RuleView& v, int& line) {
  if (!(v.W(18) && v.W(23) && v.W(27) && v.E(14) && v.B(9))) return 0;
  if (!((!v.B(10) || v.O(17)) && (!v.B(17) || v.O(10)) && (!v.W(15) || v.O(11)) &&
        (!v.W(22) || v.O(25))))
    return 0;
  if (v.B(17) && v.E(21)) return hit(line, 2, 120);
  if (v.O(10) && v.O(17)) return hit(line, 4, 80);
  return 0;
}

// W26 W31 E22 B17: 26-22, 17x26, 31x22.
int pattern_16(const RuleView& v, int& line) {
  if (!(v.W(26) && v.W(31) && v.E(22) && v.B(17))) return 0;
  if (!((!v.B(18) || v.O(25)) && (!v.B(25) || v.O(18)) && (!v.W(23) || v.O(19)))) return 0;
  if (v.B(18) && v.E(15)) return hit(line, 1, 120);
  if (v.B(25) && v.E(29)) return hit(line, 2, 120);
  if (!v.B(18) && !v.B(25)) return hit(line, 3, 80);
  if (v.O(18) && v.O(25)) return hit(line, 4, 80);
  return 0;
}

int pattern_17(const RuleView& v) {
  if (!(v.W(20) && v.W(16) && v.W(11) && v.E(7) && v.B(10) && v.O(2) && v.O(3))) return 0;
  if (!(!v.W(15) || (v.W(18) && v.W(19)))) return 0;
  return 120;
}

// W19 W24 W28 E15 B10: 19-15, 10x19, 24x15.
int pattern_18(const RuleView& v, int& line) {
  if (!(v.W(19) && v.W(24) && v.W(28) && v.E(15) && v.B(10))) return 0;
  if (!((!v.B(11) || v.O(18)) && (!v.B(18) || v.O(11)) && (!v.W(16) || v.O(12)) &&
        (!v.W(23) || v.O(26))))
    return 0;
  if (v.B(18) && v.E(22)) return hit(line, 2, 120);
  if (v.O(11) && v.O(18)) return hit(line, 4, 80);
  return 0;
}

// W27 W32 E23 B18: 27-23, 18x27, 32x23.
int pattern_19(const RuleView& v, int& line) {
  if (!(v.W(27) && v.W(32) && v.E(23) && v.B(18))) return 0;
  if (!((!v.B(19) || v.O(26)) && (!v.B(26) || v.O(19)) && (!v.W(24) || v.O(20)))) return 0;
  if (v.B(19) && v.E(16)) return hit(line, 1, 120);
  if (v.B(26) && v.E(30)) return hit(line, 2, 120);
  if (!v.B(19) && !v.B(26)) return hit(line, 3, 80);
  if (v.O(19) && v.O(26)) return hit(line, 4, 80);
  return 0;
}

int pattern_20(const RuleView& v) {
  if (!(v.W(23) && v.W(18) && v.W(14) && v.E(9) && v.B(5))) return 0;
  if (!(!v.W(17) || (v.W(21) && v.W(22)))) return 0;
  if (v.B(6) && v.O(13) && v.E(2)) return 180;
  return 0;
}

// E10 B13 B14 E17 W22 W26 W31: 22-17, 13x22, 26x17x10.
int pattern_21(const RuleView& v, int& line) {
  if (!(v.W(22) && v.W(26) && v.W(31) && v.O(21) && v.E(17) && v.E(10) && v.B(13) && v.B(14)))
    return 0;
  if (!((!v.W(18) || v.O(15)) && (!v.W(25) || v.O(29)))) return 0;
  if (v.B(6) && v.E(1)) return hit(line, 1, 180);
  if (v.B(7) && v.E(3)) return hit(line, 2, 180);
  if (v.B(15) && v.E(19)) return hit(line, 3, 180);
  if (!v.B(6) && !v.B(7) && !v.B(15)) return hit(line, 4, 120);
  if (!v.B(7) && v.O(6) && v.O(15)) return hit(line, 5, 80);
  return 0;
}

// W15 W19 W24 E10 B6: 15-10, 6x15, 19x10.
int pattern_22(const RuleView& v, int& line) {
  if (!(v.W(15) && v.W(19) && v.W(24) && v.E(10) && v.B(6))) return 0;
  if (!((!v.B(7) || v.O(14)) && (!v.B(14) || v.O(7)) && (!v.W(11) || v.O(8)) &&
        (!v.W(18) || v.O(22))))
    return 0;
  if (v.B(7) && v.E(3)) return hit(line, 1, 180);
  if (v.B(14) && v.E(17)) return hit(line, 3, 120);
  if (!v.B(7) && !v.B(14)) return hit(line, 4, 80);
  return 0;
}

// W23 W27 W32 E18 B14: 23-18, 14x23, 27x18.
int pattern_23(const RuleView& v, int& line) {
  if (!(v.W(23) && v.W(27) && v.W(32) && v.E(18) && v.B(14))) return 0;
  if (!((!v.B(15) || v.O(22)) && (!v.B(22) || v.O(15)) && (!v.W(19) || v.O(16)) &&
        (!v.W(26) || v.O(30))))
    return 0;
  if (v.B(15) && v.E(11) && v.B(7) && v.E(2)) return hit(line, 1, 180);
  if (v.B(15) && v.E(11) && v.B(8) && v.E(4)) return hit(line, 2, 180);
  if (v.B(22) && v.E(25)) return hit(line, 5, 120);
  if (!v.B(15) && !v.B(22)) return hit(line, 6, 80);
  return 0;
}

// W16 W20 E11 B7: 16-11, 7x16, 20x11.
int pattern_24(const RuleView& v, int& line) {
  if (!(v.W(16) && v.W(20) && v.E(11) && v.B(7))) return 0;
  if (!((!v.B(8) || v.O(15)) && (!v.B(15) || v.O(8)) && (!v.W(19) || v.O(23)))) return 0;
  if (v.B(8) && v.E(4)) return hit(line, 1, 180);
  if (v.B(15) && v.E(18) && v.B(14) && v.E(9)) return hit(line, 2, 180);
  if (v.B(15) && v.E(18) && v.B(22) && v.E(25)) return hit(line, 3, 180);
  if (v.B(15) && v.E(18) && v.B(23) && v.E(27)) return hit(line, 4, 180);
  if (v.B(15) && v.E(18)) return hit(line, 5, 120);
  if (!v.B(8) && !v.B(15)) return hit(line, 6, 80);
  if (v.O(8) && v.O(15)) return hit(line, 7, 80);
  return 0;
}

// W24 W28 E19 B15: 24-19, 15x24, 28x19.
int pattern_25(const RuleView& v, int& line) {
  if (!(v.W(24) && v.W(28) && v.E(19) && v.B(15))) return 0;
  if (!((!v.B(16) || v.O(23)) && (!v.B(23) || v.O(16)) && (!v.W(27) || v.O(31)))) return 0;
  if (v.B(16) && v.E(12) && v.B(8) && v.E(3)) return hit(line, 1, 180);
  if (v.B(23) && v.E(26) && v.B(22) && v.E(17)) return hit(line, 2, 180);
  if (v.B(16) && v.E(12)) return hit(line, 3, 120);
  if (v.B(23) && v.E(26)) return hit(line, 4, 120);
  return 0;
}

// W21 W17 E14 E10: 17-14 is safe and attacks from 14.
int pattern_26(const RuleView& v, int& line) {
  if (!(v.W(17) && v.W(21) && v.E(10) && v.E(14))) return 0;
  if (!((!v.B(9) || v.O(18)) && (!v.B(18) || v.O(9)))) return 0;
  if (v.B(9) && v.E(5) && v.B(18) && v.E(23)) return hit(line, 1, 180);
  if (v.B(9) && v.E(5) && v.O(13)) return hit(line, 2, 120);
  if (v.B(9) && v.E(5)) return hit(line, 3, 80);
  if (v.B(18) && v.E(23)) return hit(line, 4, 80);
  return 0;
}

// W25 W29 E18 E17 B13: 22-17, 13x22, 25x18.
int pattern_27(const RuleView& v, int& line) {
  if (!(v.W(25) && v.W(29) && v.E(18) && v.E(17) && v.B(13))) return 0;
  if (!(v.W(22) && (!v.B(14) || v.O(21)) && (!v.B(21) || v.O(14)) && (!v.W(26) || v.O(31))))
    return 0;
  if (v.B(14) && v.E(9) && v.B(6) && v.E(2)) return hit(line, 1, 180);
  if (v.B(15) && v.E(11) && v.B(7) && v.E(2)) return hit(line, 2, 180);
  if (v.B(15) && v.E(11) && v.B(8) && v.E(4)) return hit(line, 3, 180);
  if (v.B(15) && v.E(11) && v.B(16) && v.E(20)) return hit(line, 4, 180);
  if (v.B(23) && v.E(27) && v.B(24) && v.E(20)) return hit(line, 5, 180);
  if (v.B(23) && v.E(27)) return hit(line, 8, 120);
  if (!v.B(15) && !v.B(14) && !v.B(23)) return hit(line, 9, 80);
  return 0;
}

// W22 W18 E15 E11: 18-15 is safe and attacks from 15.
int pattern_28(const RuleView& v, int& line) {
  if (!(v.W(18) && v.W(22) && v.E(11) && v.E(15))) return 0;
  if (!((!v.B(10) || v.O(19)) && (!v.B(19) || v.O(10)))) return 0;
  if (v.B(10) && v.E(6) && v.B(19) && v.E(24)) return hit(line, 1, 180);
  if (v.B(10) && v.E(6) && v.O(14)) return hit(line, 2, 120);
  return 0;
}

// W26 W30 E19 E18 B14: 23-18, 14x23, 26x19.
int pattern_29(const RuleView& v, int& line) {
  if (!(v.W(26) && v.W(30) && v.E(19) && v.E(18) && v.B(14))) return 0;
  if (!(v.W(23) && (!v.B(15) || v.O(22)) && (!v.B(22) || v.O(15)) && (!v.W(27) || v.O(32))))
    return 0;
  if (v.B(15) && v.E(10) && v.B(6) && v.E(1)) return hit(line, 1, 180);
  if (v.B(15) && v.E(10) && v.B(7) && v.E(3)) return hit(line, 2, 180);
  if (v.B(16) && v.E(12) && v.B(8) && v.E(3)) return hit(line, 3, 180);
  if (v.B(16) && v.E(12)) return hit(line, 5, 120);
  if (v.B(24) && v.E(28)) return hit(line, 6, 120);
  if (!v.B(16) && !v.B(15) && !v.B(24)) return hit(line, 7, 80);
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

// E7 B11 W14 E16 W17: 14-10 is safe and the man goes on by 7.
int pattern_32(const RuleView& v, int& line) {
  if (!(v.W(14) && v.W(17) && v.E(7) && v.E(16) && v.B(11))) return 0;
  if (!(v.E(10) && (!v.B(6) || v.O(15)) && (!v.B(15) || v.O(6)))) return 0;
  if (v.O(2) && v.E(3)) return hit(line, 1, 120);
  if (!v.B(6) && !v.B(15)) return hit(line, 2, 80);
  return 0;
}

// W25 W22 E18 E15: 22-18 is safe and attacks from 18.
int pattern_33(const RuleView& v, int& line) {
  if (!(v.W(22) && v.W(25) && v.E(15) && v.E(18))) return 0;
  if (!((!v.B(14) || v.O(23)) && (!v.B(23) || v.O(14)))) return 0;
  if (v.B(14) && v.E(9) && v.O(17)) return hit(line, 1, 120);
  if (v.B(14) && v.E(9)) return hit(line, 2, 80);
  return 0;
}

// W30 E23 E22 B17: 26-22, 17x26, 30x23.
int pattern_34(const RuleView& v, int& line) {
  if (!(v.W(30) && v.E(23) && v.E(22) && v.B(17))) return 0;
  if (!(v.W(26) && (!v.B(18) || v.O(25)) && (!v.B(25) || v.O(18)))) return 0;
  if (v.B(18) && v.E(14)) return hit(line, 1, 120);
  if (v.B(19) && v.E(16)) return hit(line, 2, 120);
  if (v.B(27) && v.E(32)) return hit(line, 3, 120);
  if (!v.B(19) && v.O(18) && v.O(27)) return hit(line, 5, 80);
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

// E2 B6 E9 W18 W23: 14-9 and the man on 6 is lost with a crowning.
int pattern_38(const RuleView& v, int& line) {
  if (!(v.W(18) && v.W(23) && v.E(9) && v.E(2) && v.B(6))) return 0;
  if (v.W(14) && v.O(13) && !v.B(5) && v.O(10)) return hit(line, 1, 180);
  return 0;
}

// E10 B14 B15 E17 E18 W22 W26 W31: 22-18, 15x22, 26x22x10.
int pattern_39(const RuleView& v, int& line) {
  if (!(v.W(22) && v.W(26) && v.W(31) && v.E(17) && v.E(18) && v.E(10) && v.B(14) && v.B(15)))
    return 0;
  if (!(v.O(23) && (!v.W(25) || v.O(29)))) return 0;
  if (v.B(6) && v.E(1)) return hit(line, 1, 180);
  if (v.B(7) && v.E(3)) return hit(line, 2, 180);
  if (!v.B(6) && !v.B(7)) return hit(line, 3, 80);
  return 0;
}

// W24 W19 E15 E10: 19-15 is safe and attacks from 15.
int pattern_40(const RuleView& v, int& line) {
  if (!(v.W(19) && v.W(24) && v.E(10) && v.E(15))) return 0;
  if (!((!v.B(11) || v.O(18)) && (!v.B(18) || v.O(11)))) return 0;
  if (v.B(11) && v.E(8) && v.B(18) && v.E(22)) return hit(line, 1, 180);
  if (v.B(11) && v.E(8) && v.O(16)) return hit(line, 2, 120);
  if (v.B(18) && v.E(22)) return hit(line, 4, 80);
  return 0;
}

// W27 W32 E18 E19 B16: 23-19, 16x23, 27x18.
int pattern_41(const RuleView& v, int& line) {
  if (!(v.W(27) && v.W(32) && v.E(18) && v.E(19) && v.B(16))) return 0;
  if (!(v.W(23) && (!v.B(15) || v.O(24)) && (!v.B(24) || v.O(15)) && (!v.W(26) || v.O(30))))
    return 0;
  if (v.B(14) && v.E(9) && v.B(6) && v.E(2)) return hit(line, 1, 180);
  if (v.B(15) && v.E(11) && v.B(7) && v.E(2)) return hit(line, 2, 180);
  if (v.B(15) && v.E(11) && v.B(8) && v.E(4)) return hit(line, 3, 180);
  if (v.B(22) && v.E(25)) return hit(line, 6, 120);
  if (!v.B(14) && !v.B(15) && !v.B(22)) return hit(line, 7, 80);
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

// E14 B17 B18 E21 E22 W25 W30: 25-22, 18x25, 30x25x14.
int pattern_43(const RuleView& v, int& line) {
  if (!(v.W(25) && v.W(30) && v.E(21) && v.E(22) && v.E(14) && v.B(17) && v.B(18))) return 0;
  if (!v.O(26)) return 0;
  if (v.B(9) && v.E(5)) return hit(line, 1, 120);
  if (v.B(10) && v.E(7)) return hit(line, 2, 120);
  if (!v.B(9) && !v.B(10)) return hit(line, 3, 80);
  return 0;
}

// W27 W23 E18 E14: 23-18 is safe and attacks from 18.
int pattern_44(const RuleView& v, int& line) {
  if (!(v.W(23) && v.W(27) && v.E(14) && v.E(18))) return 0;
  if (!((!v.B(15) || v.O(22)) && (!v.B(22) || v.O(15)))) return 0;
  if (v.B(15) && v.E(11) && v.O(19)) return hit(line, 1, 120);
  return 0;
}

// W31 E22 E23 B19: 26-23, 19x26, 31x22.
int pattern_45(const RuleView& v, int& line) {
  if (!(v.W(31) && v.E(22) && v.E(23) && v.B(19))) return 0;
  if (!(v.W(26) && (!v.B(18) || v.O(27)) && (!v.B(27) || v.O(18)))) return 0;
  if (v.B(17) && v.E(13)) return hit(line, 1, 120);
  if (v.B(18) && v.E(15)) return hit(line, 2, 120);
  if (!v.B(17) && !v.B(18) && !v.B(25)) return hit(line, 4, 80);
  return 0;
}

// W28 W24 E19 E15: 24-19 is safe and attacks from 19.
int pattern_46(const RuleView& v, int& line) {
  if (!(v.W(24) && v.W(28) && v.E(15) && v.E(19))) return 0;
  if (!((!v.B(16) || v.O(23)) && (!v.B(23) || v.O(16)))) return 0;
  if (v.B(16) && v.E(12) && v.O(20)) return hit(line, 1, 120);
  if (v.B(16) && v.E(12)) return hit(line, 2, 80);
  return 0;
}

// W32 E23 E24 B20: 27-24, 20x27, 32x23.
int pattern_47(const RuleView& v, int& line) {
  if (!(v.W(32) && v.E(23) && v.E(24) && v.B(20))) return 0;
  if (!(v.W(27) && (!v.B(19) || v.O(28)) && (!v.B(28) || v.O(19)))) return 0;
  if (v.B(18) && v.E(14)) return hit(line, 1, 120);
  if (v.B(26) && v.E(30)) return hit(line, 3, 120);
  if (!v.B(18) && v.O(19) && v.O(26)) return hit(line, 5, 80);
  return 0;
}

// W21 B17 B14: the man on 17 cannot move and is attacked from the side.
int pattern_48(const RuleView& v, int& line) {
  if (!(v.W(21) && v.B(17) && v.B(14))) return 0;
  if (v.E(22) && v.E(13) && v.W(25) && v.O(26) && !v.B(18)) return hit(line, 1, 120);
  return 0;
}

// W22 W25 B18 B15: the man on 18 cannot move and is attacked from the side.
int pattern_49(const RuleView& v, int& line) {
  if (!(v.W(22) && v.W(25) && v.B(18) && v.B(15))) return 0;
  if (v.E(23) && v.E(14) && v.W(26) && v.O(27) && !v.B(19)) return hit(line, 1, 120);
  return 0;
}

// W17 W21 B14 B10: the man on 14 cannot move and is attacked from the side.
int pattern_50(const RuleView& v, int& line) {
  if (!(v.W(17) && v.W(21) && v.B(14) && v.B(10))) return 0;
  if (v.E(18) && v.E(9) && v.W(22) && v.O(23) && !v.B(15) && !v.B(5) && !v.B(6))
    return hit(line, 1, 180);
  return 0;
}

// W18 W22 B15 B11: the man on 15 cannot move and is attacked from the side.
int pattern_51(const RuleView& v, int& line) {
  if (!(v.W(18) && v.W(22) && v.B(15) && v.B(11))) return 0;
  if (v.E(19) && v.E(10) && v.W(23) && v.O(24) && !v.B(16) && !v.B(6) && !v.B(7))
    return hit(line, 1, 180);
  return 0;
}

// W23 W27 B18 B14: the man on 18 cannot move and is attacked from the side.
int pattern_52(const RuleView& v, int& line) {
  if (!(v.W(23) && v.W(27) && v.B(18) && v.B(14))) return 0;
  if (v.E(22) && v.E(15) && v.W(26) && v.O(25) && !v.B(17) && !v.B(10) && !v.B(11))
    return hit(line, 1, 180);
  if (v.E(22) && v.E(15) && v.W(26) && v.O(25) && !v.B(17)) return hit(line, 2, 120);
  return 0;
}

// W24 W28 B19 B15: the man on 19 cannot move and is attacked from the side.
int pattern_53(const RuleView& v, int& line) {
  if (!(v.W(24) && v.W(28) && v.B(19) && v.B(15))) return 0;
  if (v.E(23) && v.E(16) && v.W(27) && v.O(26) && !v.B(18)) return hit(line, 1, 120);
  return 0;
}

// W19 W24 B15 B10: the man on 15 cannot move and is attacked from the side.
int pattern_54(const RuleView& v, int& line) {
  if (!(v.W(19) && v.W(24) && v.B(15) && v.B(10))) return 0;
  if (v.E(18) && v.E(11) && v.W(23) && v.O(22) && !v.B(14) && !v.B(7) && !v.B(8))
    return hit(line, 1, 180);
  return 0;
}

// W20 B16 B11: the man on 16 cannot move and is attacked from the side.
int pattern_55(const RuleView& v, int& line) {
  if (!(v.W(20) && v.B(16) && v.B(11))) return 0;
  if (v.E(19) && v.E(12) && v.W(24) && v.O(23) && !v.B(15) && !v.B(8)) return hit(line, 1, 180);
  return 0;
}

constexpr Pattern kPatterns[] = {unnumbered<pattern_1>,
                                 unnumbered<pattern_2>,
                                 unnumbered<pattern_3>,
                                 unnumbered<pattern_4>,
                                 pattern_5,
                                 pattern_6,
                                 unnumbered<pattern_7>,
                                 pattern_8,
                                 unnumbered<pattern_9>,
                                 pattern_10,
                                 pattern_11,
                                 unnumbered<pattern_12>,
                                 pattern_13,
                                 unnumbered<pattern_14>,
                                 pattern_15,
                                 pattern_16,
                                 unnumbered<pattern_17>,
                                 pattern_18,
                                 pattern_19,
                                 unnumbered<pattern_20>,
                                 pattern_21,
                                 pattern_22,
                                 pattern_23,
                                 pattern_24,
                                 pattern_25,
                                 pattern_26,
                                 pattern_27,
                                 pattern_28,
                                 pattern_29,
                                 unnumbered<pattern_30>,
                                 unnumbered<pattern_31>,
                                 pattern_32,
                                 pattern_33,
                                 pattern_34,
                                 unnumbered<pattern_35>,
                                 unnumbered<pattern_36>,
                                 unnumbered<pattern_37>,
                                 pattern_38,
                                 pattern_39,
                                 pattern_40,
                                 pattern_41,
                                 unnumbered<pattern_42>,
                                 pattern_43,
                                 pattern_44,
                                 pattern_45,
                                 pattern_46,
                                 pattern_47,
                                 pattern_48,
                                 pattern_49,
                                 pattern_50,
                                 pattern_51,
                                 pattern_52,
                                 pattern_53,
                                 pattern_54,
                                 pattern_55};

// The key of each pattern, in the order of kPatterns: the squares that hold whenever it
// scores, tested on the bit words before its list is read.
struct Key {
  uint64_t own, enemy, empty, occupied;
};

constexpr Key kKeys[] = {
    {squares({9, 13}), squares({2, 10}), squares({6}), squares({1})},   // -E1 B2 E6 W9 B10 W13
    {squares({17, 21}), squares({10}), squares({14}), 0},               // B10 E14 W17 W21
    {squares({25, 29}), squares({18}), squares({22}), 0},               // B18 E22 W25 W29
    {squares({10, 14, 17}), squares({3}), squares({7}), squares({2})},  // -E2 B3 E7 W10 W14 W17
    {squares({18, 22, 25}), squares({11}), squares({15}), 0},           // B11 E15 W18 W22 W25
    {squares({26, 30}), squares({19}), squares({23}), 0},               // B19 E23 W26 W30
    {squares({11, 15, 18}), 0, squares({8}), squares({3, 12})},         // -E3 E8 W11 -E12 W15 W18
    {squares({19, 23, 26}), squares({11, 12}), squares({7, 16}),
     squares({20})},  // E7 B11 B12 E16 W19 -E20 W23 W26
    {squares({27, 31}), squares({19, 20}), squares({15, 24}),
     squares({28})},                                           // E15 B19 B20 E24 W27 -E28 W31
    {squares({14, 17, 21}), squares({7}), squares({10}), 0},   // B7 E10 W14 W17 W21
    {squares({22, 25, 29}), squares({15}), squares({18}), 0},  // B15 E18 W22 W25 W29
    {squares({15, 18, 22}), squares({8}), squares({11}), 0},   // B8 E11 W15 W18 W22
    {squares({23, 26, 30}), squares({16}), squares({19}), 0},  // B16 E19 W23 W26 W30
    {squares({10, 15, 19}), squares({9}), squares({6}),
     squares({1, 2})},                                        // -E1 -E2 E6 B9 W10 W15 W19
    {squares({18, 23, 27}), squares({9}), squares({14}), 0},  // B9 E14 W18 W23 W27
    {squares({26, 31}), squares({17}), squares({22}), 0},     // B17 E22 W26 W31
    {squares({11, 16, 20}), squares({10}), squares({7}),
     squares({2, 3})},                                         // -E2 -E3 E7 B10 W11 W16 W20
    {squares({19, 24, 28}), squares({10}), squares({15}), 0},  // B10 E15 W19 W24 W28
    {squares({27, 32}), squares({18}), squares({23}), 0},      // B18 E23 W27 W32
    {squares({14, 18, 23}), squares({5, 6}), squares({2, 9}),
     squares({13})},  // E2 B5 B6 E9 -E13 W14 W18 W23
    {squares({22, 26, 31}), squares({13, 14}), squares({10, 17}),
     squares({21})},                                           // E10 B13 B14 E17 -E21 W22 W26 W31
    {squares({15, 19, 24}), squares({6}), squares({10}), 0},   // B6 E10 W15 W19 W24
    {squares({23, 27, 32}), squares({14}), squares({18}), 0},  // B14 E18 W23 W27 W32
    {squares({16, 20}), squares({7}), squares({11}), 0},       // B7 E11 W16 W20
    {squares({24, 28}), squares({15}), squares({19}), 0},      // B15 E19 W24 W28
    {squares({17, 21}), 0, squares({10}), 0},                  // E10 W17 W21
    {squares({25, 29}), squares({13}), squares({17, 18}), 0},  // B13 E17 E18 W25 W29
    {squares({18, 22}), 0, squares({11}), 0},                  // E11 W18 W22
    {squares({26, 30}), squares({14}), squares({18, 19}), 0},  // B14 E18 E19 W26 W30
    {squares({16, 19, 23}), squares({7, 8}), squares({3, 11, 12}),
     0},  // E3 B7 B8 E11 E12 W16 W19 W23
    {squares({24, 27, 31}), squares({15, 16}), squares({11, 19, 20}),
     0},                                                      // E11 B15 B16 E19 E20 W24 W27 W31
    {squares({14, 17}), squares({11}), squares({7, 16}), 0},  // E7 B11 W14 E16 W17
    {squares({22, 25}), 0, squares({15}), 0},                 // E15 W22 W25
    {squares({30}), squares({17}), squares({22, 23}), 0},     // B17 E22 E23 W30
    {squares({11, 15, 18}), 0, squares({8}), 0},              // E8 W11 W15 W18
    {squares({19, 23, 26}), squares({10, 11}), squares({2, 3, 7, 15, 16}),
     0},  // E2 E3 E7 B10 B11 E15 E16 W19 W23 W26
    {squares({27, 31}), squares({18, 19}), squares({15, 23, 24}),
     0},                                                    // E15 B18 B19 E23 E24 W27 W31
    {squares({18, 23}), squares({6}), squares({2, 9}), 0},  // E2 B6 E9 W18 W23
    {squares({22, 26, 31}), squares({14, 15}), squares({10, 17, 18}),
     0},                                                       // E10 B14 B15 E17 E18 W22 W26 W31
    {squares({19, 24}), 0, squares({10}), 0},                  // E10 W19 W24
    {squares({27, 32}), squares({16}), squares({18, 19}), 0},  // B16 E18 E19 W27 W32
    {squares({17, 22, 26}), squares({9, 10}), squares({1, 2, 6, 13, 14}),
     0},  // E1 E2 E6 B9 B10 E13 E14 W17 W22 W26
    {squares({25, 30}), squares({17, 18}), squares({14, 21, 22}),
     0},                                                   // E14 B17 B18 E21 E22 W25 W30
    {squares({23, 27}), 0, squares({14}), 0},              // E14 W23 W27
    {squares({31}), squares({19}), squares({22, 23}), 0},  // B19 E22 E23 W31
    {squares({24, 28}), 0, squares({15}), 0},              // E15 W24 W28
    {squares({32}), squares({20}), squares({23, 24}), 0},  // B20 E23 E24 W32
    {squares({21}), squares({14, 17}), 0, 0},              // B14 B17 W21
    {squares({22, 25}), squares({15, 18}), 0, 0},          // B15 B18 W22 W25
    {squares({17, 21}), squares({10, 14}), 0, 0},          // B10 B14 W17 W21
    {squares({18, 22}), squares({11, 15}), 0, 0},          // B11 B15 W18 W22
    {squares({23, 27}), squares({14, 18}), 0, 0},          // B14 B18 W23 W27
    {squares({24, 28}), squares({15, 19}), 0, 0},          // B15 B19 W24 W28
    {squares({19, 24}), squares({10, 15}), 0, 0},          // B10 B15 W19 W24
    {squares({20}), squares({11, 16}), 0, 0},              // B11 B16 W20
};
static_assert(std::size(kKeys) == std::size(kPatterns));

// Score from White's view and the pattern's number (0 when none matches) of the board
// for the side to move.
struct Match {
  int score = 0;
  int number = 0;
  int line = 0;
};

Match first_match(const uint8_t* board, const BoardMasks& masks, bool wtm) {
  const RuleView view(board, masks, !wtm, wtm);
  Match match;
  const uint64_t occupied = kAllSquares & ~view.empty;
  for (size_t i = 0; i < std::size(kPatterns); ++i) {
    const Key& key = kKeys[i];
    const uint64_t missing = (key.own & ~view.own_men) | (key.enemy & ~view.enemy_men) |
                             (key.empty & ~view.empty) | (key.occupied & ~occupied);
    if (missing != 0) continue;
    match.number = static_cast<int>(i) + 1;
    if ((match.score = kPatterns[i](view, match.line)) != 0) {
      if (!wtm) match.score = -match.score;
      return match;
    }
  }
  return Match{};
}

}  // namespace

int16_t eval_men_only_knowledge(int side) {
  return eval_men_only_knowledge(side, board_masks(search_board));
}

int16_t eval_men_only_knowledge(int side, const BoardMasks& masks) {
  const int score = first_match(search_board, masks, white_to_move(side)).score;
  return static_cast<int16_t>(side == kWhite ? score : -score);
}

int men_only_pattern(int side, int* line) {
  const Match match = first_match(search_board, board_masks(search_board), white_to_move(side));
  if (line != nullptr) *line = match.line;
  return match.number;
}
