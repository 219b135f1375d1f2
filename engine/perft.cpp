/*
 * Counts tree leaves recursively: each level generates into the list of current_ply, makes each
 * move, recurses one ply deeper and restores the whole saved position.
 */
#include "engine/perft.h"

#include <cassert>

#include "engine/board.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"

namespace {

uint64_t leaves(int side, int depth) {
  const int n = generate_moves(side);
  if (depth == 1) return uint64_t(n);
  SavedPosition saved;
  save_position(saved);
  uint64_t total = 0;
  for (int i = 0; i < n; ++i) {
    make_move(i);
    // Advanced so the child generates into the next ply's list, leaving this level's list intact
    // for move i + 1.
    ++current_ply;
    total += leaves(1 - side, depth - 1);
    --current_ply;
    restore_position(saved);
  }
  return total;
}

}  // namespace

uint64_t perft(int side, int depth) {
  assert(depth >= 1 && depth <= kMaxPly);
  init_move_lists();
  current_ply = 1;
  return leaves(side, depth);
}
