// A game of legal moves played from the start position, for the text tests.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/move_generation.h"
#include "engine/path_moves.h"
#include "files/text_import.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "support/list_lines.h"

struct PlayedHalfMove {
  int from, to, count;
  std::vector<int> landings;  // every landing square, the last one being to
};

// The landing squares of the first legal move from-to, as the import would play it.
inline std::vector<int> landings_of(int from, int to) {
  for (const PathMove& m : legal_path_moves(side_to_move))
    if (m.record.from == from && m.record.to == to)
      return std::vector<int>(m.squares + 1, m.squares + m.square_count);
  return {};
}

// Plays up to plies legal half-moves from the start position, choosing by a fixed sequence, and
// leaves them in the record. Names: White "Ana", Black "Bob".
inline std::vector<PlayedHalfMove> play_test_game(int plies, unsigned seed) {
  use_square_names(square_names_algebraic);
  set_player_name(white_name, "Ana");
  set_player_name(black_name, "Bob");
  reset_to_start_position();
  ListLines scratch;
  std::vector<PlayedHalfMove> played;
  unsigned state = seed;
  for (int p = 0; p < plies; ++p) {
    const int n = generate_root_moves(side_to_move);
    if (n == 0) break;
    state = state * 1103515245u + 12345u;
    const MoveRecord pick = move_lists[1][(state >> 16) % n];
    PlayedHalfMove half{pick.from, pick.to, 0, landings_of(pick.from, pick.to)};
    ImportedGame one;
    one.white = "Ana";
    one.black = "Bob";
    ImportedHalfMove move;
    move.from = pick.from;
    move.to = pick.to;
    // The whole path, so that a capture from and to do not tell apart is the one chosen.
    move.landing_count = static_cast<int>(half.landings.size());
    std::copy(half.landings.begin(), half.landings.end(), move.landings);
    one.moves.push_back(move);
    replay_imported_game(one, scratch);
    half.count = game_history[game_ply].capture_count;
    played.push_back(half);
  }
  return played;
}
