#pragma once
// Moves entered in the running program by clicks on the board.

#include <vector>

#include "engine/path_moves.h"
#include "playing/move_entry.h"
#include "support/game_loop_fixture.h"

// Enters move by clicks: its from square, then each landing of its path that the entry has not
// filled in itself. True once a half-move has been played.
inline bool enter_move_by_clicks(const PathMove& move) {
  const int ply = game_ply;
  // A player sees the reply before moving again the piece just moved there: a click on it at
  // once would be the second click of that move.
  if (ply >= 2 && move.squares[0] == game_history[ply - 1].to)
    run_until([] { return !reply_just_painted(); });
  click_square(move.squares[0]);
  settle();
  for (int step = 1; game_ply == ply && step < move.square_count; ++step) {
    if (move.record.count != 0 && entry_steps >= step) continue;  // filled in by the entry
    click_square(move.squares[step]);
    settle();
  }
  return game_ply > ply;
}

// Enters the first legal move of the side to move in the position on show; true once it is
// played.
inline bool play_first_move_by_clicks() {
  const std::vector<PathMove> moves = legal_path_moves_of(shown_board, side_to_move);
  return !moves.empty() && enter_move_by_clicks(moves[0]);
}

// c3-d4 by clicks, and the computer's answer: true at half-move 2.
inline bool play_c3_d4_answered() {
  click_square(22);
  settle();
  click_square(18);
  settle();
  return game_ply == 2;
}
