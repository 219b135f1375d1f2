// Static evaluation of search_board.
#pragma once

#include <cstdint>

// Score of search_board for side, in 1/200 of a man, within the node's window.
int16_t evaluate(int side, int16_t alpha, int16_t beta);
// Rebuilds the running terms for side and evaluates with the full window.
int16_t evaluate_position(int side);
// 30000 when recognised as won for White, -30000 for Black, else 0.
int16_t recognise_won_ending(int men_count, int king_side);
