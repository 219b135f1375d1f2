// Running the rules on another position in the middle of the engine's work.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/make_move.h"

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
