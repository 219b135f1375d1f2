#include "engine/engine_scratch.h"

#include <cstring>

#include "engine/move_generation.h"
#include "engine/search_state.h"

EngineScratch::EngineScratch() {
  save_position(position_);
  std::memcpy(counts_, move_counts, sizeof counts_);
  if (move_lists[1] != nullptr) std::memcpy(root_, move_lists[1], sizeof root_);
  ply_ = current_ply;
  captures_ = capture_count;
  last_to_ = last_to_square;
  piece_moves_ = piece_move_count;
  path_moves_ = path_move_count;
  init_move_lists();
}

EngineScratch::~EngineScratch() {
  restore_position(position_);
  std::memcpy(move_counts, counts_, sizeof counts_);
  std::memcpy(move_lists[1], root_, sizeof root_);
  current_ply = ply_;
  capture_count = captures_;
  last_to_square = last_to_;
  piece_move_count = piece_moves_;
  path_move_count = path_moves_;
}
