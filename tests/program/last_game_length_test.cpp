// The shipped "last32.dam" with 200 written over its length holds no game: the start-up says so
// and the new game is played; the shipped file itself starts without a word.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <string>

#include "engine/board.h"
#include "files/game_files.h"
#include "support/game_loop_fixture.h"

namespace {

void start_on_the_2d_board() {
  show_intro();
  Form1->SpeedButton6->Click();
  settle();
}

// The new game of the start-up, also after "Aller à la fin" (Ctrl+F2).
void expect_the_new_game() {
  for (int end = 0; end < 2; ++end) {
    SCOPED_TRACE(end == 0 ? "at start" : "after Ctrl+F2");
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(game_length, 0);
    for (int s = 1; s <= 32; ++s)
      EXPECT_EQ(shown_board[s], s <= 12 ? kBlackMan : s >= 21 ? kWhiteMan : kEmpty) << s;
    EXPECT_EQ(std::stoi(Form1->Nbpionsblancs->Caption()), 12);
    EXPECT_EQ(std::stoi(Form1->Nbpionsnoirs->Caption()), 12);
    EXPECT_EQ(Form1->ListBox1->Items().Count(), 0);
    QTest::keyClick(Form1->client(), Qt::Key_F2, Qt::ControlModifier);
    settle();
  }
  EXPECT_TRUE(game_loop_entered());
}

TEST(LastGameLength, TwoHundredOverTheLengthShowsTheErrorBoxAndANewGame) {
  const std::string folder = private_program_folder("last_game_length_200", {"last32.dam"});
  {
    std::fstream file(folder + "/last32.dam", std::ios::binary | std::ios::in | std::ios::out);
    file.put(static_cast<char>(200));
  }
  start_on_the_2d_board();
  ASSERT_FALSE(platform_test::shown_messages().empty());
  for (const auto& message : platform_test::shown_messages()) {
    EXPECT_EQ(message.text,
              "Fichier de partie endommagé : last32.dam, coup 1 impossible depuis la position du "
              "coup 0");
    EXPECT_EQ(message.caption, "Erreur");
  }
  save_window_grab("last_game_length_200");
  expect_the_new_game();
}

TEST(LastGameLength, TheShippedFileStartsWithoutAWord) {
  private_program_folder("last_game_length_shipped", {"last32.dam"});
  start_on_the_2d_board();
  EXPECT_TRUE(platform_test::shown_messages().empty());
  expect_the_new_game();
}

}  // namespace
