// The computer playing against itself, the set-up entry given while it searches a move: the move
// searched is not played, the set-up mode is on, and no move is played for as long as it stays
// on, whatever passes run; once the mode is left, the computer plays on.
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/host.h"
#include "engine/think.h"
#include "support/game_loop_fixture.h"

namespace {

struct EntryCase {
  const char* name;
  std::function<void()> command;
  int searched_ply;  // the half-move whose search the command meets
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

const EntryCase kCases[] = {
    {"the command, White's search", [] { Form1->Entrerpositionclick(); }, 0},
    {"the command, Black's search", [] { Form1->Entrerpositionclick(); }, 1},
    {"Ctrl+I, White's search",
     [] { QTest::keyClick(Form1->client(), Qt::Key_I, Qt::ControlModifier); }, 2},
    {"Ctrl+I, Black's search",
     [] { QTest::keyClick(Form1->client(), Qt::Key_I, Qt::ControlModifier); }, 3},
};

// What the window showed when the command was given.
struct AtTheCommand {
  bool given = false;
  int ply = -1;
  Board board{};
};

const EntryCase* entry = nullptr;
AtTheCommand at_the_command;
void (*window_poll)() = nullptr;

// At a poll of the computer's search of the half-move asked for.
void give_the_command_at_poll() {
  if (!at_the_command.given && thinking && !pondering && game_ply == entry->searched_ply) {
    at_the_command.given = true;
    at_the_command.ply = game_ply;
    std::memcpy(at_the_command.board, shown_board, sizeof(Board));
    entry->command();
  }
  window_poll();
}

class SetupEntryDuringSelfPlay : public ::testing::TestWithParam<EntryCase> {
 protected:
  void SetUp() override {
    start_quick_game();
    use_opening_library = false;
    max_search_depth = 7;
    soft_time_budget = 120;
    hard_time_budget = 150;
    entry = &GetParam();
    at_the_command = {};
    window_poll = engine_host.process_messages;
    engine_host.process_messages = give_the_command_at_poll;
  }
  void TearDown() override {
    engine_host.process_messages = window_poll;
    if (Form1->Ordinateurcontreordinateur1->Checked()) Form1->Ordinateurcontreordinateur1->Click();
    settle();
  }
};

TEST_P(SetupEntryDuringSelfPlay, PlaysNoMoveWhileTheModeIsOn) {
  Form1->Ordinateurcontreordinateur1->Click();
  ASSERT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  // Until all is done, or a move is played after the command.
  ASSERT_TRUE(run_until(
      [] { return at_the_command.given && (game_loop_idle() || game_ply != at_the_command.ply); }));
  EXPECT_EQ(at_the_command.ply, GetParam().searched_ply);

  // The move searched is not played: the record and the board are those the command met.
  EXPECT_EQ(setup_mode, 1);
  EXPECT_TRUE(Form1->Probleme->Visible());
  ASSERT_EQ(game_ply, at_the_command.ply) << "a move was played in set-up mode";
  EXPECT_EQ(game_length, at_the_command.ply);
  EXPECT_EQ(std::memcmp(shown_board + 1, at_the_command.board + 1, kSquares), 0);
  EXPECT_FALSE(thinking);
  save_window_grab(std::string("setup_entry_during_self_play_") +
                   std::to_string(GetParam().searched_ply));

  // Passes run while the mode stays on, the computer still playing both sides: none moves.
  const int64_t passes = passes_run();
  for (int i = 0; i < 5; ++i) {
    request_pass();
    ASSERT_TRUE(settle());
    QTest::qWait(20);
  }
  EXPECT_GE(passes_run(), passes + 5);
  EXPECT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  EXPECT_EQ(setup_mode, 1);
  EXPECT_EQ(game_ply, at_the_command.ply);
  EXPECT_EQ(std::memcmp(shown_board + 1, at_the_command.board + 1, kSquares), 0);

  // Out of the mode the computer plays on.
  Form1->Entrerpositionclick();
  EXPECT_EQ(setup_mode, 0);
  const int ply = game_ply;
  EXPECT_TRUE(run_until([ply] { return game_ply > ply; }));
}

INSTANTIATE_TEST_SUITE_P(Commands, SetupEntryDuringSelfPlay, ::testing::ValuesIn(kCases));

}  // namespace
