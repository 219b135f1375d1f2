// The terms of the static evaluation and their constant tables.
#pragma once

#include <cstdint>

#include "engine/board.h"

constexpr int kManValue = 200;

// Value of one king for the current call of evaluate.
extern int32_t king_value;

extern const uint8_t interior_squares[kBoardCells];
extern const uint8_t long_diagonal_king_table[kBoardCells];
extern const uint8_t file_of_square[kBoardCells];  // a = 1 .. h = 8
// [0]: (file + row) / 2, growing toward h8; [1]: (file - row) / 2 + 4, growing toward g1.
extern const uint8_t diagonal_index_tables[2][kBoardCells];

struct BoardMasks;
struct RuleView;

// Each returns its score from side's view. The forms with masks or views take those of
// search_board, made once by evaluate for all of them (the views straight and turned, with
// the side to move of side's node).
int32_t eval_structure(int side);
int32_t eval_structure(int side, const BoardMasks& masks);
int32_t eval_structure(int side, const RuleView& straight, const RuleView& turned);
int32_t score_three_kings_v_man(int king_code);  // the side holding three kings
int32_t eval_runaways(int side);
int32_t eval_runaways(int side, const BoardMasks& masks);
int32_t eval_runaways(int side, const RuleView& straight, const RuleView& turned);
int32_t eval_back_rank(int side);
int32_t eval_back_rank(int side, const BoardMasks& masks);
int32_t eval_back_rank(int side, const RuleView& straight, const RuleView& turned);
int16_t eval_men_only_knowledge(int side);
int16_t eval_men_only_knowledge(int side, const BoardMasks& masks);
// The number (1..55) of the pattern that gives eval_men_only_knowledge its score, or 0;
// line, when given, receives the line of its list (0 for the lists without numbers).
int men_only_pattern(int side, int* line = nullptr);

// True when the side to move at the evaluated node is White.
inline bool white_to_move(int side) {
  const bool side_to_move = (current_ply & 1) != 0;
  return side_to_move ? side == kWhite : side == kBlack;
}
