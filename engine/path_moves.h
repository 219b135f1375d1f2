// Legal moves with the landing squares of their whole path and the board each one leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/move_generation.h"

// The bit of square s (1 to 32) in a set of squares.
inline uint32_t square_bit(int square) {
  return uint32_t{1} << (square - 1);
}

struct PathMove {
  MoveRecord record;
  // The from square, then the landing after each jump as the move entry traces it, the last one
  // being the final square; from and to for a plain move.
  uint8_t squares[kMaxTaken + 1];
  int square_count;
  // For a capture, the squares (bit s - 1 for square s) the piece may land on after each jump of
  // this very move: where the next piece taken lies farther along the same line, every square
  // between the two; else the one traced landing. The last one is the final square.
  uint32_t landings[kMaxTaken];
  Board after;  // the board the move leaves
};

// The legal moves of side in the position on search_board, in the order of generation, whatever
// the search has learnt (generate_moves_in_board_order). The list of ply 1 holds them again
// afterwards; the move-entry rows do not.
std::vector<PathMove> legal_path_moves(int side);

// The same for squares 1 to 32 of a board, leaving the engine as it was: a command may ask while
// a search waits at one of its polls.
std::vector<PathMove> legal_path_moves_of(const uint8_t* board, int side);

// The move of the list that a record names by its from and to squares, the number it takes and
// the board it leaves (squares, square 1 first); -1 when none does.
int recorded_move(const std::vector<PathMove>& moves, int from, int to, int count,
                  const uint8_t* squares);
