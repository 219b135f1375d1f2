#include "engine/engine_scratch.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "engine/board.h"
#include "engine/evaluation_terms.h"
#include "engine/search_state.h"

namespace {

struct StateBlock {
  void* at;
  size_t size;
};

template <typename T>
StateBlock block(T& value) {
  return {&value, sizeof value};
}

// The engine state a scratch keeps: the board with its counts, keys and running terms, the list
// counts and the root list, the ply and the move-entry counts, and the evaluation's context.
std::array<StateBlock, 24> engine_state() {
  return {{block(search_board),
           block(piece_counts),
           block(zone_counts),
           block(centre_sums),
           block(promotion_extension),
           block(piece_square_score),
           block(tempo_score),
           block(material_balance),
           block(position_key),
           block(position_lock),
           block(move_counts),
           {move_lists[1], sizeof(MoveList)},
           block(current_ply),
           block(capture_count),
           block(last_to_square),
           block(piece_move_count),
           block(path_move_count),
           block(game_phase),
           block(variant_type1),
           block(variant_type2),
           block(root_piece),
           block(king_value),
           block(active_man_table),
           block(king_table)}};
}

}  // namespace

EngineScratch::EngineScratch() {
  if (move_lists[1] == nullptr) init_move_lists();
  for (const StateBlock& b : engine_state()) {
    const uint8_t* bytes = static_cast<const uint8_t*>(b.at);
    saved_.insert(saved_.end(), bytes, bytes + b.size);
  }
  init_move_lists();
}

EngineScratch::~EngineScratch() {
  const uint8_t* bytes = saved_.data();
  for (const StateBlock& b : engine_state()) {
    std::memcpy(b.at, bytes, b.size);
    bytes += b.size;
  }
}
