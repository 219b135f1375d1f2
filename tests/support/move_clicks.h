#pragma once
// Moves entered in the running program by clicks on the board.

#include <cstring>
#include <vector>

#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"
#include "playing/move_entry.h"
#include "support/game_loop_fixture.h"

// Enters the first legal move of the side to move by clicks, the landings of a capture one by
// one; true once it is played.
inline bool play_first_move_by_clicks() {
  std::memcpy(search_board, shown_board, sizeof search_board);
  recount_pieces();
  if (generate_root_moves(side_to_move) == 0) return false;
  const MoveRecord m = move_lists[1][0];
  std::vector<int> path;
  if (m.count == 0) {
    path.push_back(m.to);
  } else {
    uint8_t taken[kRowRoom] = {};
    for (int i = 0; i < m.count; ++i) taken[i + 1] = m.captured[i];
    if (find_capture_by_path(m.from, m.to, taken, m.count) == kNoCapture) return false;
    for (int k = 1; k <= m.count; ++k) path.push_back(capture_landing_squares[0][k]);
  }
  const int ply = game_ply;
  click_square(m.from);
  settle();
  for (int step = 0; game_ply == ply && step < static_cast<int>(path.size()); ++step) {
    if (m.count != 0 && entry_steps > step) continue;  // filled in by the entry
    click_square(path[step]);
    settle();
  }
  return game_ply > ply;
}
