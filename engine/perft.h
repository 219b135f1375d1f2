// Counting the leaves of the game tree: the test and the yardstick of generation and make_move.
#pragma once

#include <cstdint>

// Leaves depth plies below search_board with side to move: every generated move of the last
// ply counts; every move above it is made with make_move and taken back by whole copies.
// Uses the lists from ply 1; depth 1..kMaxPly.
uint64_t perft(int side, int depth);
