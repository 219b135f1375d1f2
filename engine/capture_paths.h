// Legal moves with the landing squares of their whole path and the board each one leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"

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

// The board after a move: the piece from its from to its to square, the taken pieces gone, a man
// crowned on the far row or during its capture.
void play_on_board(const uint8_t* before, const MoveRecord& move, uint8_t* after);

// The engine's board, lists and running terms, taken on construction and put back on
// destruction, so that the rules can be run on another position in between.
class EngineScratch {
 public:
  EngineScratch();
  ~EngineScratch();
  EngineScratch(const EngineScratch&) = delete;
  EngineScratch& operator=(const EngineScratch&) = delete;

 private:
  SavedPosition position_;
  uint16_t counts_[kMaxPly + 1];
  MoveRecord root_[kMaxMoves] = {};
  int8_t ply_;
  uint8_t captures_;
  uint8_t last_to_;
  uint16_t piece_moves_;
  uint16_t path_moves_;
};
