#include "engine/evaluation.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board.h"
#include "engine/evaluation_terms.h"
#include "engine/parameters.h"
#include "engine/rule_view.h"
#include "engine/search_state.h"

int32_t king_value;

namespace {

constexpr int kLongDiagonal[8] = {4, 8, 11, 15, 18, 22, 25, 29};

int mirrored(uint8_t code, int s) {
  return code == kWhiteMan ? kBoardCells - s : s;
}

bool belongs_to(uint8_t code, int side) {
  return side == kWhite ? is_white_piece(code) : is_black_piece(code);
}

int phase_by(int count) {
  if (count > phase_thresholds[0]) return 0;
  if (count > phase_thresholds[1]) return 1;
  if (count > phase_thresholds[2]) return 2;
  return 3;
}

// Index of the tempo weight (the same as its man table) for a count of men.
int tempo_weight_index(int men) {
  const int phase = phase_by(men);
  if (phase >= 2) return phase;
  if (variant_type1) return 4 + phase;
  if (variant_type2) return 6 + phase;
  return phase;
}

bool king_of_side_on_long_diagonal(int side) {
  const uint8_t king = side == kWhite ? kWhiteKing : kBlackKing;
  for (int s : kLongDiagonal)
    if (search_board[s] == king) return true;
  return false;
}

// The moved piece can be taken: an enemy stands behind it with the square ahead empty.
bool last_move_threatened() {
  const int t = last_to_square;
  for (int d = 0; d < kDirections; ++d) {
    if (search_board[neighbours[d][t]] != kEmpty) continue;
    if (std::abs(search_board[t] - search_board[neighbours[3 - d][t]]) == 2) return true;
  }
  return false;
}

bool on_double_corners(uint8_t king) {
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

const uint8_t diagonal_index_tables[2][kBoardCells] = {
    {0, 5, 6, 7, 8, 4, 5, 6, 7, 4, 5, 6, 7, 3, 4, 5, 6,
     3, 4, 5, 6, 2, 3, 4, 5, 2, 3, 4, 5, 1, 2, 3, 4},
    {0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 5, 2, 3, 4, 5,
     3, 4, 5, 6, 3, 4, 5, 6, 4, 5, 6, 7, 4, 5, 6, 7},
};

int32_t eval_piece_square(int side) {
  for (int s = 0; s < kBoardCells; ++s) king_table[s] = 1;
  king_table[0] = 0;
  king_table[1] = king_table[5] = king_table[28] = king_table[32] = 0;

  const int wm = piece_counts[kWhiteMan], wk = piece_counts[kWhiteKing];
  const int bm = piece_counts[kBlackMan], bk = piece_counts[kBlackKing];
  if (wm + bm == 0 && ((wk == 4 && bk == 1) || (wk == 1 && bk == 4))) {
    king_table[1] = king_table[5] = 40;
    king_table[10] = king_table[14] = 10;
  }
  if (wm >= 2 && wk >= 2 && wm <= 4 && bm <= 4 && bk >= 1)
    std::copy(long_diagonal_king_table, long_diagonal_king_table + kBoardCells, king_table);

  int32_t sum = 0;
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
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = search_board[s];
    if (!is_man(code)) continue;
    const int rows = row_table[mirrored(code, s)];
    sum += belongs_to(code, side) ? rows : -rows;
  }
  return sum;
}

void count_zone_men(int side) {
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
  current_ply = 2;
  piece_square_score = eval_piece_square(side);
  tempo_score = eval_tempo(side);
  count_zone_men(side);
  return evaluate(side, -32000, 32000);
}

int16_t evaluate(int side, int16_t alpha, int16_t beta) {
  const int wm = piece_counts[kWhiteMan], wk = piece_counts[kWhiteKing];
  const int bm = piece_counts[kBlackMan], bk = piece_counts[kBlackKing];
  const int pieces = wm + wk + bm + bk;
  const int men = wm + bm;
  const bool odd_ply = (current_ply & 1) != 0;
  const int opponent = 1 - side;

  static constexpr int kKingValues[4] = {260, 290, 310, 330};
  king_value = 2 * kKingValues[phase_by(pieces)] + (wk + bk == 1 ? 30 : 0);

  int16_t material = static_cast<int16_t>((wm - bm) * kManValue + (wk - bk) * king_value);
  if (side == kBlack) material = static_cast<int16_t>(-material);
  if (odd_ply && material <= alpha - 185) return material;
  if (!odd_ply && material >= beta + 185) return material;

  int32_t p = 0;
  if (wk >= 1 && bk >= 1 && wm <= 4 && bm <= 4) {
    if (king_of_side_on_long_diagonal(side)) p += 50;
    if (king_of_side_on_long_diagonal(opponent)) p -= 50;
  }
  const BoardMasks masks = board_masks(search_board);
  const int32_t runaways = eval_runaways(side, masks);
  p += piece_square_score;
  p += tempo_weights[tempo_weight_index(men)] * tempo_score;

  if (pieces > phase_thresholds[2]) {
    p += 5 * (centre_sums[0] - centre_sums[1]);
    p +=
        8 * (std::abs(zone_counts[6] - zone_counts[7]) - std::abs(zone_counts[1] - zone_counts[2]));
    p = std::clamp(p, -45, 45);
  }
  if (pieces > phase_thresholds[0]) {
    if (int d = zone_counts[1] - zone_counts[9]; d < 0) p += 15 * d;
    if (int d = zone_counts[2] - zone_counts[8]; d < 0) p += 15 * d;
    if (int d = zone_counts[4] - zone_counts[6]; d > 0) p += 15 * d;
    if (int d = zone_counts[3] - zone_counts[7]; d > 0) p += 15 * d;
  }

  int32_t knowledge = 0;
  if (wk == 0 && bk == 0) knowledge = eval_men_only_knowledge(side, masks);
  if (knowledge == 0) {
    if (game_phase < 3) p += eval_back_rank(side, masks);
    if (runaways > -9 && runaways < 9) p += eval_structure(side);
  }

  if (current_ply > 2 && last_move_threatened()) p += odd_ply ? -100 : 100;

  p = std::clamp(p, -170, 170);
  p += runaways;
  if (wm == 1 && bm == 1 && ((wk == 2 && bk == 1) || (wk == 1 && bk == 2))) p += 25 * tempo_score;
  p += knowledge;

  if (game_phase == 3) {
    if (root_piece == kBlackMan) p += side == kBlack ? 30 : -30;
    if (root_piece == kWhiteMan) p += side == kWhite ? 30 : -30;
  }
  p += material;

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
    if (p > -15000 && p < 15000 && on_double_corners(kBlackKing)) p /= 2;
  } else if (men == 0 && wk == 2 && bk == 4) {
    if (p > -15000 && p < 15000 && on_double_corners(kWhiteKing)) p /= 2;
  }

  if (p > -31000 && p < 31000 && pieces <= 7 && wk >= 2 && bk >= 2 && wm >= 1 && bm >= 1) p /= 4;
  return static_cast<int16_t>(p);
}

int32_t score_three_kings_v_man(int king_code) {
  const uint8_t man = king_code == kWhiteKing ? kBlackMan : kWhiteMan;
  int kings[3] = {0, 0, 0};
  int found = 0;
  int m = 0;
  for (int s = 1; s <= kSquares; ++s) {
    if (search_board[s] == king_code && found < 3) kings[found++] = s;
    if (search_board[s] == man) m = s;
  }
  if (found < 3 || m == 0) return 0;

  const int mf = file_of_square[m];
  const int f1 = file_of_square[kings[0]], f2 = file_of_square[kings[1]];
  const int f3 = file_of_square[kings[2]];
  bool on_long_diagonal = false;
  for (int k : kings) on_long_diagonal |= diagonal_index_tables[1][k] == 4;

  int32_t sum = 0;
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

// Structure around one man on an interior square, from its own side's view.
template <bool white>
int32_t structure_of_man(int s) {
  const uint8_t* b = search_board;
  const int f1d = white ? 0 : 3, f2d = white ? 1 : 2;  // ahead
  const int r1d = white ? 2 : 1, r2d = white ? 3 : 0;  // behind
  const int ahead2 = white ? -8 : 8;                   // two rows ahead, same file
  const uint8_t own = white ? kWhiteMan : kBlackMan;
  const uint8_t enemy = white ? kBlackMan : kWhiteMan;
  const int f1 = neighbours[f1d][s], f2 = neighbours[f2d][s];
  const int r1 = neighbours[r1d][s], r2 = neighbours[r2d][s];
  auto empty = [b](int sq) { return b[sq] == kEmpty; };
  auto empty_or_off = [b](int sq) { return sq == 0 || b[sq] == kEmpty; };

  int32_t n = 0;
  if (r1 != 0 && empty(r1)) {
    n -= 2;
    if (empty(neighbours[r1d][r1])) n -= 3;
    if (empty(r2)) n -= 2;
  }
  if (r2 != 0 && empty(r2)) {
    n -= 2;
    if (empty(neighbours[r2d][r2])) n -= 3;
    if (empty(r1)) n -= 2;
  }

  const bool overextend_bound = white ? s >= 13 : s <= 20;
  if (overextend_bound && b[f1] == own && b[f2] == own && empty(r1) && empty(r2) &&
      empty_or_off(neighbours[f1d][f1]) && empty_or_off(neighbours[f2d][f2]) && empty(s + ahead2)) {
    n -= 12;
    if (game_phase == 3) n -= 12;
    if (b[f1 + ahead2] == enemy && b[f2 + ahead2] == enemy) n -= 15;
  }

  int j = 0;
  if (empty(f1)) {
    if (b[r2] == enemy)
      n -= 50;
    else
      j += 2;
  } else if (b[f1] == enemy && empty(r2)) {
    n -= 50;
  }
  const bool exposure_bound = white ? s < 20 : s > 13;
  if (empty(f2)) {
    if (b[r1] == enemy)
      n -= 50;
    else
      j += 2;
  } else if (b[f2] == enemy && empty(r1)) {
    n -= 50;
  } else if (exposure_bound && j == 0 && empty(r1) && empty(r2)) {
    n -= 10;
  }
  n += j;

  // White's bound is s < 24; Black's is s > 7, not the mirror s > 9.
  const bool free_path_bound = white ? s < 24 : s > 7;
  if (j == 4 && free_path_bound) {
    int f = 0;
    if (b[neighbours[f1d][f1]] == enemy)
      ++f;
    else
      n += 5;
    if (b[neighbours[f2d][f2]] == enemy)
      ++f;
    else
      n += 5;
    if (f >= 1 && b[s + ahead2] == enemy && empty(r1) && empty(r2)) {
      n -= 5;
      if (f == 2) n -= 15;
    }
  }
  return white ? n : -n;
}

}  // namespace

int32_t eval_structure(int side) {
  // Interior squares 6..11, 14..19 and 22..27: White's from 9, Black's up to 24.
  constexpr uint64_t kWhiteSquares =
      squares({9, 10, 11, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27});
  constexpr uint64_t kBlackSquares =
      squares({6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 22, 23, 24});
  int32_t n = 0;
  for (int s = 9; s <= 27; ++s)
    if ((kWhiteSquares >> s & 1) && search_board[s] == kWhiteMan) n += structure_of_man<true>(s);
  for (int s = 6; s <= 24; ++s)
    if ((kBlackSquares >> s & 1) && search_board[s] == kBlackMan) n += structure_of_man<false>(s);
  n = std::clamp(n, -60, 60);
  return side == kWhite ? n : -n;
}
