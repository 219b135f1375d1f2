/*
 * Scores a draughts position for one side by summing material, piece-square and tempo terms, zone
 * and centre counts, long-diagonal kings, runaways, back rank, men structure and several small
 * endings into one int16_t. The running terms piece_square_score, tempo_score, zone_counts and
 * centre_sums are shared globals, along with game_phase, the variant flags and active_man_table.
 * set_up_root_evaluation or evaluate_position_alone fills them before evaluate reads them.
 * evaluate_position_alone works inside an EngineScratch, so the engine's own state is back
 * afterwards. The structure term packs White's squares and Black's turned squares into one 64-bit
 * word, so one set of shifts and counts serves both sides.
 */
#include "engine/evaluation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/board.h"
#include "engine/engine_scratch.h"
#include "engine/evaluation_terms.h"
#include "engine/parameters.h"
#include "engine/rule_view.h"
#include "engine/search_state.h"

// Rewritten on each evaluate call from the total piece count; evaluate uses it as the weight of a
// king in material.
int32_t king_value;

namespace {

// The squares king_of_side_on_long_diagonal checks for a king.
constexpr int kLongDiagonal[8] = {4, 8, 11, 15, 18, 22, 25, 29};

int mirrored(uint8_t code, int s) {
  // White men read the man and row tables at kBoardCells - s; Black men and all kings use s as it
  // stands.
  return code == kWhiteMan ? kBoardCells - s : s;
}

bool belongs_to(uint8_t code, int side) {
  return side == kWhite ? is_white_piece(code) : is_black_piece(code);
}

int phase_by(int count) {
  // Fewer pieces give a higher phase: a count above phase_thresholds[0] is phase 0, and a count at
  // or below phase_thresholds[2] is phase 3.
  if (count > phase_thresholds[0]) return 0;
  if (count > phase_thresholds[1]) return 1;
  if (count > phase_thresholds[2]) return 2;
  return 3;
}

// The man table, and the tempo weight of the same index, for a count of men and the variant
// flags.
int man_table_index(int men) {
  const int phase = phase_by(men);
  // Phases 2 and 3 have one table each. Phases 0 and 1 use tables 0-1, or 4-5 under variant_type1,
  // or 6-7 under variant_type2; phase 1 under variant_type2 gives 7.
  if (phase >= 2) return phase;
  if (variant_type1) return 4 + phase;
  if (variant_type2) return 6 + phase;
  return phase;
}

// Condition squares of entries first .. first + 6 held by their side's men.
int held_conditions(int first) {
  // Counts both colours over seven entries, so the result runs from 0 to 14. Entries outside
  // squares 1 to kSquares are skipped.
  int held = 0;
  for (int e = first; e < first + 7; ++e) {
    const int w = white_condition_squares[e];
    const int b = black_condition_squares[e];
    if (w >= 1 && w <= kSquares && search_board[w] == kWhiteMan) ++held;
    if (b >= 1 && b <= kSquares && search_board[b] == kBlackMan) ++held;
  }
  return held;
}

void rebuild_running_terms(int side) {
  // Rebuilds all three running terms from search_board for side.
  piece_square_score = eval_piece_square(side);
  tempo_score = eval_tempo(side);
  count_zone_men(side);
}

bool king_of_side_on_long_diagonal(int side) {
  const uint8_t king = side == kWhite ? kWhiteKing : kBlackKing;
  for (int s : kLongDiagonal)
    if (search_board[s] == king) return true;
  return false;
}

// The moved piece can be taken: an enemy stands behind it with the square ahead empty.
bool last_move_threatened() {
  // For each direction with an empty square next to the moved piece, the piece on the opposite
  // side is checked. A code differing from the mover's by exactly 2 counts as a piece that could
  // jump it into that empty square.
  const int t = last_to_square;
  for (int d = 0; d < kDirections; ++d) {
    if (search_board[neighbours[d][t]] != kEmpty) continue;
    if (std::abs(search_board[t] - search_board[neighbours[3 - d][t]]) == 2) return true;
  }
  return false;
}

bool on_double_corners(uint8_t king) {
  // Both double corners must hold a king of that code: one of squares 1 and 28, and one of squares
  // 5 and 32.
  const bool first = search_board[1] == king || search_board[28] == king;
  const bool second = search_board[5] == king || search_board[32] == king;
  return first && second;
}

}  // namespace

const uint8_t interior_squares[kBoardCells] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1,
                                               1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};

const uint8_t long_diagonal_king_table[kBoardCells] = {0,  0, 0, 0,  10, 0, 1, 1,  10, 0, 2,
                                                       10, 0, 0, 2,  10, 0, 0, 10, 2,  0, 0,
                                                       10, 2, 0, 10, 5,  1, 0, 10, 0,  0, 0};

const uint8_t file_of_square[kBoardCells] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 2, 4, 6, 8, 1, 3, 5, 7,
                                             2, 4, 6, 8, 1, 3, 5, 7, 2, 4, 6, 8, 1, 3, 5, 7};

// Row 1 is read by score_three_kings_v_man, where a value of 4 counts as the long diagonal.
const uint8_t diagonal_index_tables[2][kBoardCells] = {
    {0, 5, 6, 7, 8, 4, 5, 6, 7, 4, 5, 6, 7, 3, 4, 5, 6,
     3, 4, 5, 6, 2, 3, 4, 5, 2, 3, 4, 5, 1, 2, 3, 4},
    {0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 5, 2, 3, 4, 5,
     3, 4, 5, 6, 3, 4, 5, 6, 4, 5, 6, 7, 4, 5, 6, 7},
};

int32_t eval_piece_square(int side) {
  // king_table is rebuilt on every call: 1 on each square, and 0 on index 0 and on squares 1, 5,
  // 28 and 32. The special endings below then overwrite it.
  for (int s = 0; s < kBoardCells; ++s) king_table[s] = 1;
  king_table[0] = 0;
  king_table[1] = king_table[5] = king_table[28] = king_table[32] = 0;

  const int wm = piece_counts[kWhiteMan], wk = piece_counts[kWhiteKing];
  const int bm = piece_counts[kBlackMan], bk = piece_counts[kBlackKing];
  // Kings only, four against one: squares 1 and 5 rise to 40, and squares 10 and 14 to 10.
  if (wm + bm == 0 && ((wk == 4 && bk == 1) || (wk == 1 && bk == 4))) {
    king_table[1] = king_table[5] = 40;
    king_table[10] = king_table[14] = 10;
  }
  // The copy replaces the whole table, including the values set above.
  if (wm >= 2 && wk >= 2 && wm <= 4 && bm <= 4 && bk >= 1)
    std::copy(long_diagonal_king_table, long_diagonal_king_table + kBoardCells, king_table);

  int32_t sum = 0;
  // Men score by active_man_table at the mirrored square and kings by king_table; side's pieces
  // are added and the other side's subtracted.
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = search_board[s];
    if (code == kEmpty) continue;
    const int value = is_man(code) ? active_man_table[mirrored(code, s)] : king_table[s];
    sum += belongs_to(code, side) ? value : -value;
  }
  return sum;
}

int32_t eval_tempo(int side) {
  int32_t sum = 0;
  // Row values of men only, mirrored for White, added for side and subtracted for the opponent.
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = search_board[s];
    if (!is_man(code)) continue;
    const int rows = row_table[mirrored(code, s)];
    sum += belongs_to(code, side) ? rows : -rows;
  }
  return sum;
}

void count_zone_men(int side) {
  // Both are cleared first, since men are only ever added. Own men index zone_counts by zone_table
  // of the mirrored square; the opponent's use the same index plus 5. Centre sums go to slot 0 or
  // 1 in the same way.
  for (auto& count : zone_counts) count = 0;
  centre_sums[0] = centre_sums[1] = 0;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = search_board[s];
    if (!is_man(code)) continue;
    const int m = mirrored(code, s);
    const int own = belongs_to(code, side) ? 0 : 1;
    ++zone_counts[5 * own + zone_table[m]];
    centre_sums[own] += centre_table[m];
  }
}

int16_t evaluate_position(int side) {
  // Ply 2 makes evaluate treat the node as even, so the early material exit would need material of
  // at least 32185. last_move_threatened needs a ply above 2, so it is skipped too.
  current_ply = 2;
  rebuild_running_terms(side);
  return evaluate(side, -32000, 32000);
}

int16_t evaluate_position_alone(const uint8_t* board, int side) {
  // Saves the engine state here and restores it as the function returns, after the score is
  // computed.
  EngineScratch scratch;
  // Only squares 1 to kSquares are copied; index 0 of search_board keeps its value.
  std::memcpy(search_board + 1, board + 1, kSquares);
  recount_pieces();
  const int men = piece_counts[kWhiteMan] + piece_counts[kBlackMan];
  game_phase = static_cast<uint8_t>(phase_by(men));
  // The flags are set before man_table_index, which reads them; phases 2 and 3 clear both.
  variant_type1 = game_phase <= 1 && held_conditions(0) > 8;
  variant_type2 = game_phase <= 1 && !variant_type1 && held_conditions(7) > 8;
  const int table = man_table_index(men);
  std::copy(man_tables[table], man_tables[table] + kBoardCells, active_man_table);
  // With no root piece, the phase-3 bonus for a root man does not apply.
  root_piece = kEmpty;
  return evaluate_position(side);
}

RootEvaluation set_up_root_evaluation(int side) {
  // Works on the position already on search_board: phase, man table, then variant flags, then the
  // running terms. Returns the chosen table index and a full evaluation at ply 1.
  const int men = piece_counts[kWhiteMan] + piece_counts[kBlackMan];
  game_phase = static_cast<uint8_t>(phase_by(men));
  const int table = man_table_index(men);
  std::copy(man_tables[table], man_tables[table] + kBoardCells, active_man_table);
  // In phases 2 and 3 the variant flags keep their earlier values.
  if (game_phase <= 1) {
    variant_type1 = held_conditions(0) > 8;
    variant_type2 = !variant_type1 && held_conditions(7) > 8;
  }
  rebuild_running_terms(side);
  current_ply = 1;
  return {table, evaluate(side, -32000, 32000)};
}

int16_t evaluate(int side, int16_t alpha, int16_t beta) {
  const int wm = piece_counts[kWhiteMan], wk = piece_counts[kWhiteKing];
  const int bm = piece_counts[kBlackMan], bk = piece_counts[kBlackKing];
  const int pieces = wm + wk + bm + bk;
  const int men = wm + bm;
  const bool odd_ply = (current_ply & 1) != 0;
  const int opponent = 1 - side;

  static constexpr int kKingValues[4] = {260, 290, 310, 330};
  // Doubled by the phase of all pieces, plus 30 when only one king is on the board: phase 0 with
  // one king gives 2 * 260 + 30 = 550.
  king_value = 2 * kKingValues[phase_by(pieces)] + (wk + bk == 1 ? 30 : 0);

  int16_t material = static_cast<int16_t>((wm - bm) * kManValue + (wk - bk) * king_value);
  // White's material minus Black's, negated for Black so it is from side's view.
  if (side == kBlack) material = static_cast<int16_t>(-material);
  // Lazy exit: at odd plies, material 185 or more below alpha is returned without positional
  // terms; at even plies, material 185 or more above beta.
  if (odd_ply && material <= alpha - 185) return material;
  if (!odd_ply && material >= beta + 185) return material;

  int32_t p = 0;
  // Long-diagonal kings count only with kings on both sides and at most four men each.
  if (wk >= 1 && bk >= 1 && wm <= 4 && bm <= 4) {
    if (king_of_side_on_long_diagonal(side)) p += 50;
    if (king_of_side_on_long_diagonal(opponent)) p -= 50;
  }
  const BoardMasks masks = board_masks(search_board);
  const bool wtm = white_to_move(side);
  const RuleView straight(search_board, masks, false, wtm), turned(search_board, masks, true, wtm);
  // Computed here but added after the ±170 clamp, so runaways are never limited by it.
  const int32_t runaways = eval_runaways(side, straight, turned);
  p += piece_square_score;
  // Tempo is weighted by the same index that picks the man table.
  p += tempo_weights[man_table_index(men)] * tempo_score;

  // Centre and zone terms apply only while more than phase_thresholds[2] pieces remain. The clamp
  // to ±45 then covers everything added to p so far.
  if (pieces > phase_thresholds[2]) {
    p += 5 * (centre_sums[0] - centre_sums[1]);
    p +=
        8 * (std::abs(zone_counts[6] - zone_counts[7]) - std::abs(zone_counts[1] - zone_counts[2]));
    p = std::clamp(p, -45, 45);
  }
  if (pieces > phase_thresholds[0]) {
    // The first two pairs cost 15 per man of negative difference; zone_counts[1] at 1 and
    // zone_counts[9] at 3 cost 30. The last two pairs add 15 per man of positive difference.
    if (int d = zone_counts[1] - zone_counts[9]; d < 0) p += 15 * d;
    if (int d = zone_counts[2] - zone_counts[8]; d < 0) p += 15 * d;
    if (int d = zone_counts[4] - zone_counts[6]; d > 0) p += 15 * d;
    if (int d = zone_counts[3] - zone_counts[7]; d > 0) p += 15 * d;
  }

  int32_t knowledge = 0;
  // Men-only knowledge, when nonzero, replaces the back-rank and structure terms.
  if (wk == 0 && bk == 0) knowledge = eval_men_only_knowledge(side, masks);
  if (knowledge == 0) {
    if (game_phase < 3) p += eval_back_rank(side, straight, turned);
    // Structure is scored only when runaways lie strictly between -9 and 9.
    if (runaways > -9 && runaways < 9) p += eval_structure(side, straight, turned);
  }

  // From ply 3 on, a threatened last move costs 100 at odd plies and gains 100 at even ones.
  if (current_ply > 2 && last_move_threatened()) p += odd_ply ? -100 : 100;

  // The positional sum is limited to ±170, so p of 230 becomes 170. Runaways, knowledge, the
  // root-man bonus and material are added afterwards and escape the limit.
  p = std::clamp(p, -170, 170);
  p += runaways;
  // Two kings against one, with one man each: tempo counts 25 times more.
  if (wm == 1 && bm == 1 && ((wk == 2 && bk == 1) || (wk == 1 && bk == 2))) p += 25 * tempo_score;
  p += knowledge;

  if (game_phase == 3) {
    if (root_piece == kBlackMan) p += side == kBlack ? 30 : -30;
    if (root_piece == kWhiteMan) p += side == kWhite ? 30 : -30;
  }
  p += material;

  // Three kings against king and man: the bonus goes to the kings' side unless it would carry p
  // past 15000 in that direction.
  if (wm == 0 && wk == 3 && bm == 1 && bk == 1) {
    const int32_t k = score_three_kings_v_man(kWhiteKing);
    if (k != 0) {
      if (side == kWhite && p + k < 15000) p += k;
      if (side == kBlack && p - k > -15000) p -= k;
    }
  } else if (bm == 0 && bk == 3 && wm == 1 && wk == 1) {
    const int32_t k = score_three_kings_v_man(kBlackKing);
    if (k != 0) {
      if (side == kWhite && p - k > -15000) p -= k;
      if (side == kBlack && p + k < 15000) p += k;
    }
  } else if (men == 0 && wk == 4 && bk == 2) {
    // Four kings against two, with the two on both double corners: p is halved while its size is
    // under 15000.
    if (p > -15000 && p < 15000 && on_double_corners(kBlackKing)) p /= 2;
  } else if (men == 0 && wk == 2 && bk == 4) {
    if (p > -15000 && p < 15000 && on_double_corners(kWhiteKing)) p /= 2;
  }

  // At most seven pieces, with at least two kings and a man on each side: scores whose size is
  // under 31000 shrink to a quarter.
  if (p > -31000 && p < 31000 && pieces <= 7 && wk >= 2 && bk >= 2 && wm >= 1 && bm >= 1) p /= 4;
  return static_cast<int16_t>(p);
}

int32_t score_three_kings_v_man(int king_code) {
  const uint8_t man = king_code == kWhiteKing ? kBlackMan : kWhiteMan;
  int kings[3] = {0, 0, 0};
  int found = 0;
  int m = 0;
  for (int s = 1; s <= kSquares; ++s) {
    // Kings are found in ascending square order, so f1 is the file of the lowest-numbered king;
    // any king past the third is ignored.
    if (search_board[s] == king_code && found < 3) kings[found++] = s;
    if (search_board[s] == man) m = s;
  }
  // No score without three kings and a man.
  if (found < 3 || m == 0) return 0;

  const int mf = file_of_square[m];
  const int f1 = file_of_square[kings[0]], f2 = file_of_square[kings[1]];
  const int f3 = file_of_square[kings[2]];
  bool on_long_diagonal = false;
  for (int k : kings) on_long_diagonal |= diagonal_index_tables[1][k] == 4;

  int32_t sum = 0;
  // The 120 needs some king on the long diagonal and the man on kings[0]'s file. A man on
  // kings[1]'s file and next to kings[2]'s file gives 110 + 30 = 140.
  if (on_long_diagonal && mf == f1) sum += 120;
  if (mf == f1 - 1) sum += 40;
  if (mf == f1 + 1) sum += 40;
  if (mf == f2) sum += 110;
  if (mf == f2 - 1 || mf == f2 + 1) sum += 35;
  if (mf == f3) sum += 100;
  if (mf == f3 - 1 || mf == f3 + 1) sum += 30;
  return sum;
}

namespace {

constexpr uint64_t square_range(int first, int last) {
  // Bit s for each square s from first to last. both_halves later moves square s to bit s - 1, so
  // square_range(1, 3) is 0b1110, and halved it is 0b111.
  uint64_t mask = 0;
  for (int s = first; s <= last; ++s) mask |= uint64_t{1} << s;
  return mask;
}

// Both sides in one word: White's squares s in bits s - 1, Black's turned squares (33 - s) in
// bits 32 + (32 - s), so that Black's rules read as White's and one set of steps and counts
// serves both sides.
constexpr uint64_t both_halves(uint64_t squares) {
  const uint64_t half = squares >> 1;
  return half | half << 32;
}

inline uint64_t packed(uint64_t white, uint64_t black_turned) {
  // Inputs use bit s for square s; each is shifted down one bit, and Black's is placed in the high
  // half.
  return white >> 1 | (black_turned >> 1) << 32;
}

// The squares of each half whose neighbour in direction d is in bits.
template <int d>
constexpr uint64_t before(uint64_t bits) {
  // Moves bits along the step opposite to d. Each of the step's two parts takes only its source
  // squares, copied into both halves, with its own shift.
  constexpr bit_board::Step s = bit_board::kSteps[3 - d];
  return bit_board::shifted(bits & both_halves(s.part[0].sources), s.part[0].delta) |
         bit_board::shifted(bits & both_halves(s.part[1].sources), s.part[1].delta);
}

// The count of White's half minus the count of Black's.
inline int count_difference(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
  const uint64_t sums = bits * 0x0101010101010101ull;  // byte 3: the low half; byte 7: all
  // Low half minus high half, computed as 2 * low - total: 3 bits low and 5 high give 6 - 8 = -2.
  return 2 * static_cast<int>(sums >> 24 & 0xff) - static_cast<int>(sums >> 56);
}

// The structure around every man on its side's interior squares, White's view minus Black's
// own: each condition a packed word over all the men at once, each amount a count.
int32_t structure_of_men(uint64_t men, uint64_t own, uint64_t enemy, uint64_t empty) {
  constexpr int f1d = 0, f2d = 1;  // ahead
  constexpr int r1d = 2, r2d = 3;  // behind
  // The squares two rows ahead on the same file hold x.
  auto ahead2 = [](uint64_t x) { return x << 8 & ~(uint64_t{0xff} << 32); };
  // No square next to it in direction d.
  constexpr uint64_t all = both_halves(kAllSquares);
  // Squares with no neighbour in that direction; the overextension test counts them with the empty
  // squares.
  constexpr uint64_t f1_edge = all & ~before<f1d>(all);
  constexpr uint64_t f2_edge = all & ~before<f2d>(all);
  constexpr uint64_t overextend_bound = both_halves(square_range(13, 32));
  constexpr uint64_t exposure_bound = both_halves(square_range(1, 19));
  // White's bound is s < 24; Black's is s > 7, not the mirror s > 9.
  constexpr uint64_t free_path_bound = square_range(1, 23) >> 1 | (square_range(1, 25) >> 1) << 32;

  // Each before<d>(x) marks the squares whose neighbour in direction d is in x; these eight masks
  // serve every term below.
  const uint64_t empty_f1 = before<f1d>(empty), empty_f2 = before<f2d>(empty);
  const uint64_t empty_r1 = before<r1d>(empty), empty_r2 = before<r2d>(empty);
  const uint64_t enemy_f1 = before<f1d>(enemy), enemy_f2 = before<f2d>(enemy);
  const uint64_t enemy_r1 = before<r1d>(enemy), enemy_r2 = before<r2d>(enemy);

  int32_t n = 0;
  // Each empty square behind, the one beyond it, and the other square behind as well.
  const uint64_t open_r1 = men & empty_r1, open_r2 = men & empty_r2;
  // Open squares behind cost 2 each. Both empty cost 4 more, and 3 more for each open square
  // behind whose next square on the same line is also empty.
  n -= 2 * (count_difference(open_r1) + count_difference(open_r2)) +
       4 * count_difference(open_r1 & empty_r2) +
       3 * (count_difference(open_r1 & before<r1d>(empty_r1)) +
            count_difference(open_r2 & before<r2d>(empty_r2)));

  // Overextended: a man on squares 13 to 32 of its half, own men on both squares ahead and both
  // squares behind empty. The squares beyond those ahead must be empty or off the board, and the
  // square two rows ahead empty. Costs 12 each, 24 in phase 3, and 15 more with enemies two rows
  // ahead of both front men.
  const uint64_t overextended = men & overextend_bound & before<f1d>(own) & before<f2d>(own) &
                                empty_r1 & empty_r2 & before<f1d>(empty_f1 | f1_edge) &
                                before<f2d>(empty_f2 | f2_edge) & ahead2(empty);
  if (overextended != 0) {
    n -= (game_phase == 3 ? 24 : 12) * count_difference(overextended);
    n -= 15 *
         count_difference(overextended & before<f1d>(ahead2(enemy)) & before<f2d>(ahead2(enemy)));
  }

  const uint64_t open_f1 = men & empty_f1, open_f2 = men & empty_f2;
  const uint64_t free_f1 = open_f1 & ~enemy_r2, free_f2 = open_f2 & ~enemy_r1;
  // 50 for each way a man can be jumped: an enemy next to it on one side of a line with the square
  // on the other side empty.
  n -= 50 * (count_difference(open_f1 & enemy_r2) + count_difference(men & enemy_f1 & empty_r2) +
             count_difference(open_f2 & enemy_r1) + count_difference(men & enemy_f2 & empty_r1));
  // 10 for a man on squares 1 to 19 of its half with both squares behind empty. Its f2 square must
  // be neither empty nor an enemy, and f1 must not be free.
  n -= 10 * count_difference(men & exposure_bound & ~empty_f2 & ~enemy_f2 & ~free_f1 & empty_r1 &
                             empty_r2);
  // 2 for each free square ahead, that is, an empty one with no enemy behind on the same line.
  n += 2 * (count_difference(free_f1) + count_difference(free_f2));

  // A free path has both squares ahead free, within free_path_bound. It earns 5 for each side not
  // met by an enemy one step further on. A held path costs 5, or 20 when both sides are met.
  const uint64_t free_path = free_f1 & free_f2 & free_path_bound;
  if (free_path != 0) {
    const uint64_t met_f1 = free_path & before<f1d>(enemy_f1);
    const uint64_t met_f2 = free_path & before<f2d>(enemy_f2);
    n += 5 * (count_difference(free_path & ~met_f1) + count_difference(free_path & ~met_f2));
    const uint64_t held = (met_f1 | met_f2) & ahead2(enemy) & empty_r1 & empty_r2;
    n -= 5 * count_difference(held) + 15 * count_difference(held & met_f1 & met_f2);
  }
  return n;
}

}  // namespace

int32_t eval_structure(int side) {
  // Builds the masks from search_board; these views are taken with wtm true.
  return eval_structure(side, board_masks(search_board));
}

int32_t eval_structure(int side, const BoardMasks& masks) {
  return eval_structure(side, RuleView(search_board, masks, false, true),
                        RuleView(search_board, masks, true, true));
}

int32_t eval_structure(int side, const RuleView& straight, const RuleView& turned) {
  // Interior squares 6..11, 14..19 and 22..27: White's from 9, Black's up to 24 (turned, from 9).
  constexpr uint64_t kInterior =
      squares({9, 10, 11, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27});
  // Packs both views: the straight one as White's half, the turned one as Black's.
  const uint64_t own = packed(straight.own_men, turned.own_men);
  const uint64_t enemy = packed(straight.enemy_men, turned.enemy_men);
  const uint64_t empty = packed(straight.empty, turned.empty);
  // Only interior men are scored, but all own, enemy and empty squares feed their conditions.
  int32_t n = structure_of_men(own & both_halves(kInterior), own, enemy, empty);
  // Clamped to ±60, then negated for Black to give side's view.
  n = std::clamp(n, -60, 60);
  return side == kWhite ? n : -n;
}
