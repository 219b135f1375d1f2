// Book lookup over the opening lines of the side to move.
#pragma once

#include <cstdint>

constexpr int kMaxBookMoves = 20;

extern int32_t book_move_count;
extern int32_t book_move_from[kMaxBookMoves];
extern int32_t book_move_to[kMaxBookMoves];

void find_book_moves();
