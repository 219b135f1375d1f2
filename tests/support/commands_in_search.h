// Commands run from inside a search, on the human's time or the computer's own, at the first
// poll that finds the engine's board in the middle of a line with pieces taken, and a game with
// captures to run them in.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/host.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "playing/game_loop.h"
#include "support/game_loop_fixture.h"
#include "support/random_games.h"
#include "support/recorded_game.h"

namespace commands_in_search {

inline std::function<void()> command;
inline bool on_humans_time = true;  // the search the command waits for
inline bool ran_in_a_line = false;
inline void (*window_poll)() = nullptr;

inline int pieces_on(const uint8_t* board) {
  int n = 0;
  for (int s = 1; s <= kSquares; ++s) n += board[s] != kEmpty;
  return n;
}

inline void run_at_poll() {
  if (command && !ran_in_a_line && thinking && pondering == on_humans_time &&
      pieces_on(search_board) != pieces_on(shown_board)) {
    ran_in_a_line = true;
    command();
  }
  window_poll();
}

inline void install() {
  if (window_poll == nullptr) window_poll = engine_host.process_messages;
  engine_host.process_messages = run_at_poll;
}

inline void remove() {
  if (window_poll != nullptr) engine_host.process_messages = window_poll;
  window_poll = nullptr;
  command = nullptr;
  max_search_depth = kMaxIterationDepth;
}

// Thinks on the human's time, to depth 7 at most, and runs c at the first poll that finds pieces
// taken in the line searched; true once it ran. The search goes on after c unless c stops it.
inline bool run_inside_the_search_on_humans_time(std::function<void()> c) {
  command = std::move(c);
  on_humans_time = true;
  ran_in_a_line = false;
  max_search_depth = 7;
  Form1->Rflexionsurtempsadverse1->SetChecked(true);
  skip_pondering = 0;
  run_game_loop();  // a new turn for the loop: it thinks on the human's time once per turn
  const bool settled = settle();
  Form1->Rflexionsurtempsadverse1->SetChecked(false);
  command = nullptr;
  return settled && ran_in_a_line;
}

// The computer searches its move, to depth 7 at most with time enough to reach it, and c runs at
// the first poll that finds pieces taken in the line searched; true once it ran.
inline bool run_inside_the_computers_search(std::function<void()> c) {
  command = std::move(c);
  on_humans_time = false;
  ran_in_a_line = false;
  max_search_depth = 7;
  soft_time_budget = 120;
  hard_time_budget = 150;
  computer_to_move = 1;
  request_pass();
  const bool settled = settle();
  soft_time_budget = 1;
  hard_time_budget = 2;
  command = nullptr;
  return settled && ran_in_a_line;
}

}  // namespace commands_in_search

// Tests of commands in a search: a quick game without the opening library, the poll hook in place.
template <typename Param>
class CommandsInSearchTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    start_quick_game();
    use_opening_library = false;
    commands_in_search::install();
  }
  void TearDown() override { commands_in_search::remove(); }
};

// A game of `plies` half-moves from the start with captures, the moves chosen by a fixed rule,
// shown in the window with its move list; White, the human, against the computer.
inline void show_a_game_with_captures(int plies) {
  place_start_position();
  start_record(kWhite);
  ListLines lines;
  int ply = 0;
  play_chosen_moves(plies, lines, [&ply](const std::vector<PathMove>& moves) {
    return static_cast<int>((++ply * 5) % moves.size());
  });
  ASSERT_EQ(game_ply, plies);
  std::memcpy(shown_board, search_board, sizeof shown_board);
  rebuild_move_list();
  computer_opponent = 1;
  computer_plays_black = 1;
  computer_to_move = 0;
  Form1->Nom_blanc->SetCaption("Ana");
  Form1->Nom_noir->SetCaption("Kelvoro");
  Form1->placer_pions();
  count_pieces();
  clear_hash_table();
}

// The counters on show, both boards', and those the position on show calls for.
inline std::string counters_shown() {
  TForm1& f = *Form1;
  return f.Nbpionsblancs->Caption() + "/" + f.Nbpionsnoirs->Caption() + "/" + f.Nbb3d->Caption() +
         "/" + f.Nbn3d->Caption();
}

inline std::string counters_of_the_board() {
  int white = 0, black = 0;
  for (int s = 1; s <= kSquares; ++s) {
    white += is_white_piece(shown_board[s]);
    black += is_black_piece(shown_board[s]);
  }
  char w[16], b[16];
  std::snprintf(w, sizeof w, " %2d", white);
  std::snprintf(b, sizeof b, " %2d", black);
  return std::string(w) + "/" + b + "/" + w + "/" + b;
}
