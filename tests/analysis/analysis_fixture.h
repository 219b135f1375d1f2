// Recorded games and a scripted search for the analysis and learning tests.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "boards/square_names.h"
#include "engine/board_after_move.h"
#include "engine/move_generation.h"
#include "engine/move_ordering.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"

inline std::string sq(int square) {
  return square_names[square];
}

// Records `plies` legal moves from the position on show (move p % n of the root list at
// half-move p) and shows the last position, its line selected in the move list.
inline ::testing::AssertionResult record_game(int plies) {
  std::memcpy(search_board, shown_board, sizeof search_board);
  recount_pieces();
  restart_record_from_board();
  for (int p = 0; p < plies; ++p) {
    const int n = generate_root_moves(side_to_move);
    if (n == 0) return ::testing::AssertionFailure() << "no move at half-move " << p;
    const MoveRecord m = move_lists[1][p % n];
    play_on_board(search_board, m, search_board);
    record_played_move(m.from, m.to, m.count);
  }
  std::memcpy(shown_board, search_board, sizeof shown_board);
  recount_pieces();
  rebuild_move_list();
  Form1->placer_pions();
  return ::testing::AssertionSuccess();
}

// What the scripted search does in the position of one half-move.
struct ScriptedSearch {
  enum Kind { Searched, SingleMove, NoMove } kind = Searched;
  int16_t score = 0;
  bool best_is_played = false;
};

struct SearchScript {
  std::map<int, ScriptedSearch> by_ply;
  std::vector<int> searched_plies;
  std::function<void()> during_search;  // run inside the search at the ply below
  int during_ply = -1;
};

inline SearchScript& search_script() {
  static SearchScript script;
  return script;
}

// The expected continuation of every scripted search.
constexpr int kContinuation[4] = {9, 13, 22, 18};

// Plays the script: the root list is the real one, the best move is the played move or another.
inline int scripted_think(int side) {
  SearchScript& script = search_script();
  stop_search = false;
  script.searched_plies.push_back(game_ply);
  if (game_ply == script.during_ply && script.during_search) script.during_search();
  const ScriptedSearch step = script.by_ply[game_ply];
  if (step.kind == ScriptedSearch::NoMove) return kThinkNoMove;
  if (step.kind == ScriptedSearch::SingleMove) {
    last_score = kSingleMoveScore;
    return kThinkSingleMove;
  }
  const int n = generate_root_moves(side);
  const HistorySnapshot& next = game_history[game_ply + 1];
  int chosen = 0;
  for (int i = 0; i < n; ++i) {
    const bool played = game_ply < game_length && move_lists[1][i].from == next.from &&
                        move_lists[1][i].to == next.to;
    if (played == step.best_is_played) {
      chosen = i;
      break;
    }
  }
  pv_table[1][2].from = kContinuation[0];
  pv_table[1][2].to = kContinuation[1];
  pv_table[1][3].from = kContinuation[2];
  pv_table[1][3].to = kContinuation[3];
  last_score = step.score;
  return chosen;
}

// "Débuter une analyse" from the menu, run to its end; false when it does not end.
inline bool analyse_from_menu() {
  Form1->Dbuteruneanalyse1->Click();
  return settle();
}

// A learning session whose first game is one capture (c3 takes Black's last man), run until its
// second game, from the start, is four half-moves in; false when it does not get there.
inline bool learning_session_into_its_second_game() {
  start_quick_game();
  max_search_depth = 2;
  use_opening_library = false;
  set_position({{22, kWhiteMan}, {18, kBlackMan}}, kWhite);
  Form1->Lancerunesession1->Click();
  return run_until([] { return report_line_count == 1 && game_ply >= 4; }, 120000);
}
