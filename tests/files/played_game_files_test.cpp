// Games played in the running program, saved with "Sauver" and opened with "Ouvrir": the moves
// entered by clicks, the computer's answers, a step back, a set-up in the middle of a game and
// captures shown landing by landing all give a file that opens without a word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"
#include "files/game_files.h"
#include "playing/move_entry.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/recorded_game.h"
#include "support/test_folder.h"

namespace {

struct SavedRecord {
  GameHistory history;
  int length;
  uint8_t ply, side;
};

// "Sauver" into the test's folder; the record as it was saved.
SavedRecord save_by_the_menu(const std::string& path) {
  SavedRecord saved;
  std::memcpy(saved.history, game_history, sizeof saved.history);
  saved.length = game_length;
  saved.ply = game_ply;
  saved.side = side_to_move;
  platform_test::answer_dialog(path);
  Form1->Sauver1->Click();
  settle();
  return saved;
}

// A new game, then "Ouvrir" on the file: it must come back whole, without a message.
void expect_opened_as_saved(const std::string& path, const SavedRecord& saved) {
  Form1->remplir();
  platform_test::answer_dialog(path);
  Form1->Ouvrir1->Click();
  settle();
  EXPECT_TRUE(platform_test::shown_messages().empty())
      << platform_test::shown_messages().front().text;
  EXPECT_EQ(game_length, saved.length);
  EXPECT_EQ(game_ply, saved.ply);
  EXPECT_EQ(side_to_move, saved.side);
  for (int k = 0; k <= saved.length; ++k)
    EXPECT_EQ(std::memcmp(game_history[k].squares, saved.history[k].squares, kSquares), 0) << k;
  EXPECT_EQ(std::memcmp(shown_board + 1, saved.history[saved.ply].squares, kSquares), 0);
}

TEST(PlayedGameFiles, AGameAgainstTheComputerTakenBackOpensAsItWasSaved) {
  start_quick_game();
  use_opening_library = false;
  for (int move = 0; move < 6; ++move) {
    ASSERT_TRUE(play_first_move_by_clicks()) << move;
    ASSERT_TRUE(run_until([] { return !computer_to_move; }));
    settle();
  }
  ASSERT_GE(game_length, 11);
  Form1->SpeedButton1->Click();  // one half-move back: Black's answer is still in the record
  settle();
  ASSERT_EQ(game_ply, game_length - 1);
  const std::string path = test_path("against the computer.dam");
  const SavedRecord saved = save_by_the_menu(path);
  expect_opened_as_saved(path, saved);
  use_opening_library = true;
}

// In the middle of a game the board is set up anew: White's man takes three and is crowned on
// the way, shown landing by landing; the computer's only answer takes two and crowns its man on
// the way too.
TEST(PlayedGameFiles, ASetUpInTheMiddleOfAGameOpensFromTheSetUpPosition) {
  start_quick_game();
  use_opening_library = false;
  ASSERT_TRUE(play_first_move_by_clicks());
  ASSERT_TRUE(run_until([] { return !computer_to_move; }));
  settle();
  ASSERT_EQ(game_ply, 2);

  Form1->Installeruneposition1Click();
  ASSERT_EQ(setup_mode, 1);
  Form1->vider1->Click();
  Form1->SpeedButton10->Click();  // white man
  for (const char* s : {"d4", "d2", "b2", "g1"}) {
    click_square(algebraic_square(s));
    settle();
  }
  Form1->SpeedButton12->Click();  // black man
  for (const char* s : {"c5", "c7", "f6", "e3"}) {
    click_square(algebraic_square(s));
    settle();
  }
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(game_length, 0);
  bool allow = true;
  Form1->OngletChanging(allow);
  Form1->Onglet->SetActivePage(Form1->Liste);
  ASSERT_EQ(setup_mode, 0);
  ASSERT_EQ(side_to_move, kWhite);

  Form1->Dcomposerlesprises1->SetChecked(true);
  click_square(algebraic_square("d4"));
  settle();
  click_square(algebraic_square("h4"));  // the final square of one of the three captures
  ASSERT_TRUE(run_until([] { return game_ply == 2 && !computer_to_move; }));
  settle();
  Form1->Dcomposerlesprises1->SetChecked(false);
  EXPECT_EQ(shown_board[algebraic_square("h4")], kWhiteKing);
  EXPECT_EQ(shown_board[algebraic_square("a3")], kBlackKing);
  ASSERT_EQ(Form1->ListBox1->Items().Count(), 1);
  EXPECT_EQ(Form1->ListBox1->Items()[0], " 1.d4xh4 e3xa3");
  save_window_grab("played_game_after_set_up");

  const std::string path = test_path("after a set-up.dam");
  const SavedRecord saved = save_by_the_menu(path);
  expect_opened_as_saved(path, saved);
  EXPECT_EQ(Form1->ListBox1->Items().Count(), 1);
  use_opening_library = true;
}

}  // namespace
