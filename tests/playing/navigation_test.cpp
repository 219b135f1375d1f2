/*
 * Drives the record-navigation commands (take back, step forward, go to start, go to end, jump to
 * a line) over a made-up record in which snapshot p can be told apart by a white man on square p +
 * 1. The fixture builds that record, puts its end on show and calls each command's body directly.
 * Checks then read game_ply, the board on show, the side to move, the move list's selection and
 * match_state. Further tests cover clocks and move handover, a Black set-up start, player names,
 * and the public commands that raise the search flags and queue their body.
 */
#include "playing/navigation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/controls.h"
#include "record/clocks.h"
#include "support/list_lines.h"
#include "windows/main_form.h"

namespace {

enum class Cmd { Back, Forward, Start, End, Jump };

class Navigation : public ::testing::Test {
 protected:
  // A recorded game of `length` half-moves, on show at its end; slot p has a white man on
  // square p + 1, White's clock 10p and Black's 7p, and the names "Old W", "Old B".
  void record(int length, uint8_t first_side) {
    // Zeroing first leaves slots past length without a man, and keeps names from a previous case
    // from lingering.
    std::memset(game_history, 0, sizeof game_history);
    // length half-moves give length + 1 snapshots, slot 0 being the start; squares[p] lands on
    // shown_board[p + 1] once copied, so shown_slot reads back p.
    for (int p = 0; p <= length; ++p) {
      HistorySnapshot& s = game_history[p];
      s.squares[p] = kWhiteMan;
      s.white_clock = 10 * p;
      s.black_clock = 7 * p;
      std::strcpy(s.white_name, "Old W");
      std::strcpy(s.black_name, "Old B");
    }
    game_length = length;
    game_ply = static_cast<uint8_t>(length);
    // The side to move flips once for each half-move, so only the parity of length counts:
    // first_side 1 with length 3 gives 1 ^ 1 = 0, which the set-up test asserts.
    final_side_to_move = first_side ^ (length & 1);
    side_to_move = final_side_to_move;
    // The jump below left other names in the buffers than the labels show.
    set_player_name(white_name, "Old W");
    set_player_name(black_name, "Old B");
    // The labels differ from the recorded names, so a check can tell names taken from what is on
    // show from names taken from a snapshot.
    Form1->Nom_blanc->SetCaption("Ana");
    Form1->Nom_noir->SetCaption("Bruno");
    // These start at values a command may clear, so each case can see whether it ended the match
    // or handed the move over.
    match_state = 1;
    computer_to_move = 1;
    skip_pondering = 0;
    // Cleared so the scheduler test sees flags raised by its own command.
    stop_search = abandon_search = false;
    // shown_board is indexed from 1, so the 32 snapshot squares go in at offset 1.
    std::memcpy(shown_board + 1, game_history[length].squares, 32);
    // One list line per full move: 10 half-moves give 5 lines, and 9 would also give 5. The line
    // of any ply is at least -1, so starting at -2 makes every change to the selection visible.
    lines.lines.assign((length + 1) / 2, "line");
    lines.selected = -2;
  }

  // selected is read only by Jump.
  void run(Cmd cmd, int selected = -1) {
    switch (cmd) {
      case Cmd::Back:
        take_back_body(&lines);
        break;
      case Cmd::Forward:
        step_forward_body(&lines);
        break;
      case Cmd::Start:
        go_to_start_body(&lines);
        break;
      case Cmd::End:
        go_to_end_body(&lines);
        break;
      case Cmd::Jump:
        jump_to_line_body(selected, &lines);
        break;
    }
  }

  // The square holding the man of slot p tells which snapshot is on show.
  int shown_slot() const {
    // Squares 1 to 32 are scanned; -1 means no man is on show.
    for (int s = 1; s <= 32; ++s) {
      if (shown_board[s] == kWhiteMan) return s - 1;
    }
    return -1;
  }

  ListLines lines;
};

TEST_F(Navigation, CommandsFromARecordedGame) {
  struct Case {
    const char* what;
    std::vector<std::pair<Cmd, int>> commands;
    int ply;
    int side;
    int selected;  // the line of the half-move on show; -2: left alone
    int match;
  };
  const Case cases[] = {
      {"back twice", {{Cmd::Back, 0}, {Cmd::Back, 0}}, 8, 0, 3, 1},
      {"back once", {{Cmd::Back, 0}}, 9, 1, 4, 1},
      {"forward at the end", {{Cmd::Forward, 0}}, 10, 0, -2, 1},
      {"back twice, forward", {{Cmd::Back, 0}, {Cmd::Back, 0}, {Cmd::Forward, 0}}, 9, 1, 4, 0},
      {"start", {{Cmd::Start, 0}}, 0, 0, -1, 0},
      {"start, forward", {{Cmd::Start, 0}, {Cmd::Forward, 0}}, 1, 1, 0, 0},
      {"start, end", {{Cmd::Start, 0}, {Cmd::End, 0}}, 10, 0, 4, 0},
      {"jump to move 1 at an even ply", {{Cmd::Jump, 0}}, 0, 0, -1, 1},
      {"jump to move 1 at an odd ply", {{Cmd::Back, 0}, {Cmd::Jump, 0}}, 1, 1, 0, 1},
      {"jump to move 3", {{Cmd::Jump, 2}}, 4, 0, 1, 1},
      {"jump beyond the record", {{Cmd::Back, 0}, {Cmd::Jump, 5}}, 9, 1, 4, 1},
      {"jump with no line", {{Cmd::Jump, -1}}, 10, 0, 4, 1},
  };
  for (const Case& c : cases) {
    record(10, 0);
    for (const auto& [cmd, selected] : c.commands) run(cmd, selected);
    EXPECT_EQ(game_ply, c.ply) << c.what;
    EXPECT_EQ(shown_slot(), c.ply) << c.what;
    EXPECT_EQ(side_to_move, c.side) << c.what;
    EXPECT_EQ(lines.selected, c.selected) << c.what;
    EXPECT_EQ(match_state, c.match) << c.what;
    // No command lengthens or cuts the record or its five list lines.
    EXPECT_EQ(game_length, 10) << c.what;
    EXPECT_EQ(lines.size(), 5) << c.what;
  }
}

TEST_F(Navigation, TakeBackRestoresTheClocksAndHandsTheMoveToTheUser) {
  record(6, 0);
  run(Cmd::Back);
  // Taking back from ply 6 shows snapshot 5, whose clocks are 10 × 5 = 50 and 7 × 5 = 35.
  EXPECT_EQ(white_running_seconds, 50);
  EXPECT_EQ(black_running_seconds, 35);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(skip_pondering, 1);
  // At ply 0 there is nothing to take back, yet the move still passes to the user.
  record(0, 0);
  run(Cmd::Back);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(skip_pondering, 1);
}

TEST_F(Navigation, ASetUpStartWithBlackToMoveKeepsItsSide) {
  // Three half-moves from a Black start end with White to move; reaching ply 0 by start or by
  // steps back must give Black again.
  record(3, 1);
  ASSERT_EQ(side_to_move, 0);
  run(Cmd::Start);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(side_to_move, 1);
  run(Cmd::End);
  EXPECT_EQ(side_to_move, 0);
  run(Cmd::Back);
  run(Cmd::Back);
  run(Cmd::Back);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(side_to_move, 1);
  run(Cmd::Start);
  EXPECT_EQ(side_to_move, 1);
}

TEST_F(Navigation, NamesOnShowSurviveSteppingButTheJumpTakesTheRecordedOnes) {
  for (Cmd cmd : {Cmd::Back, Cmd::Start, Cmd::End}) {
    SCOPED_TRACE(cmd == Cmd::Back ? "back" : cmd == Cmd::Start ? "start" : "end");
    record(4, 0);
    // For End the game first goes to the start, so End has somewhere to go.
    if (cmd == Cmd::End) run(Cmd::Start);
    run(cmd);
    EXPECT_EQ(player_name(white_name), "Ana");
    EXPECT_EQ(player_name(black_name), "Bruno");
    // The names on show are also written into the snapshot now on show.
    EXPECT_STREQ(game_history[game_ply].white_name, "Ana");
  }
  record(4, 0);
  // A jump loads the snapshot's names into the buffers but leaves the labels as they were.
  run(Cmd::Jump, 1);
  EXPECT_EQ(player_name(white_name), "Old W");
  EXPECT_EQ(Form1->Nom_blanc->Caption(), "Ana");
  // The next step takes the names on show again.
  run(Cmd::Back);
  EXPECT_EQ(player_name(white_name), "Ana");
  EXPECT_EQ(Form1->B3D->Caption(), "Ana : ");
}

TEST_F(Navigation, CommandsRaiseTheFlagsAtOnceAndRunWhenTheEngineIsFree) {
  std::vector<std::function<void()>> waiting;
  set_navigation_scheduler([&](std::function<void()> body) { waiting.push_back(std::move(body)); });
  record(6, 0);
  take_back();
  EXPECT_TRUE(stop_search);
  EXPECT_TRUE(abandon_search);
  // take_back raises both flags at once but only queues its body, and running that body does the
  // step.
  EXPECT_EQ(game_ply, 6);  // the search still runs over this position
  ASSERT_EQ(waiting.size(), 1u);
  waiting.front()();
  EXPECT_EQ(game_ply, 5);

  waiting.clear();
  stop_search = abandon_search = false;
  // Neither -1 nor a line past the three of a 6-ply record queues anything or raises a flag.
  jump_to_line(-1);
  jump_to_line(7);
  EXPECT_TRUE(waiting.empty());
  EXPECT_FALSE(stop_search);
  // The lambda holds waiting by reference, so it is removed before waiting goes out of scope.
  set_navigation_scheduler(nullptr);
}

}  // namespace
