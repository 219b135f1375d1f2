// Static evaluation of search_board.
#pragma once

#include <cstdint>

// Score of search_board for side, in 1/200 of a man, within the node's window.
// Reads the running terms, which must describe search_board from side's view.
int16_t evaluate(int side, int16_t alpha, int16_t beta);
// Rebuilds the running terms for side and evaluates with the full window at ply 2.
// piece_counts must already be recounted.
int16_t evaluate_position(int side);
// The static score of board (cells 1 to 32) for side as that position alone gives it: the phase,
// man table and variant flags of its own men, no piece moved at a root, the running terms
// rebuilt, the full window at ply 2. Nothing the last search left counts, and the engine's
// board, lists and search context are put back afterwards, so it may be asked while a search
// runs.
int16_t evaluate_position_alone(const uint8_t* board, int side);
// How a search of search_board for side starts, as think sets it up: the phase and the man
// table, by the men and the variant flags the previous search left; then, in the first two
// phases, the variant flags of this position; the running terms, and the score at ply 1 (with
// root_piece as the previous search left it). piece_counts must already be recounted.
struct RootEvaluation {
  int man_table;
  int16_t score;
};
RootEvaluation set_up_root_evaluation(int side);
// 30000 when recognised as won for White, -30000 for Black, else 0.
int16_t recognise_won_ending(int men_count, int king_side);

// The running terms from scratch, for side: think calls them at the root.
int32_t eval_piece_square(int side);  // also rebuilds king_table
int32_t eval_tempo(int side);
void count_zone_men(int side);  // fills zone_counts and centre_sums
