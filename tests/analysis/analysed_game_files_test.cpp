// A game as the analysis and the learning sessions leave it, at whatever half-move and side the
// walk stopped, is saved and read back as a game.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "files/game_files.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"

namespace {

// "Sauver" writes the game on show; reading it back gives the same half-move, side and board.
void expect_saved_game_reads_back() {
  const uint8_t ply = game_ply, side = side_to_move;
  const int length = game_length;
  const std::string path = test_path("analysed.dam");
  ASSERT_TRUE(save_game_file(path));
  platform_test::reset();
  Form1->remplir();
  ASSERT_TRUE(load_game_file(path)) << platform_test::shown_messages().front().text;
  finish_game_read();
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(game_ply, ply);
  EXPECT_EQ(side_to_move, side);
  EXPECT_EQ(game_length, length);
}

TEST(AnalysedGameFiles, AGameAnalysedToItsStartAndEnded) {
  start_quick_game();
  use_opening_library = false;
  max_search_depth = 3;
  ASSERT_TRUE(record_game(9));
  ASSERT_TRUE(analyse_from_menu());
  ASSERT_EQ(game_ply, 9);
  Form4->BitBtn4->Click();  // "Fin analyse"
  ASSERT_TRUE(settle());
  Form1->Learn_no->Click();
  ASSERT_NO_FATAL_FAILURE(expect_saved_game_reads_back());
  use_opening_library = true;
}

TEST(AnalysedGameFiles, AWalkEndedInTheMiddleOfTheGame) {
  start_quick_game();
  ASSERT_TRUE(record_game(7));
  analysis_think = scripted_think;
  search_script().during_ply = 4;
  search_script().during_search = [] { Form4->BitBtn4->Click(); };
  ASSERT_TRUE(analyse_from_menu());
  ASSERT_FALSE(analysis_running);
  ASSERT_EQ(game_ply, 7);  // the game as it was before the analysis
  Form1->Learn_no->Click();
  ASSERT_NO_FATAL_FAILURE(expect_saved_game_reads_back());
}

// The last black man taken: the walk starts from the position before the capture.
TEST(AnalysedGameFiles, AGameEndedByTheLastCapture) {
  start_quick_game();
  set_position({{22, kWhiteMan}, {18, kBlackMan}}, kWhite);
  ASSERT_TRUE(record_game(1));
  analysis_think = scripted_think;
  ASSERT_TRUE(analyse_from_menu());
  ASSERT_EQ(game_ply, 1);
  Form4->BitBtn4->Click();
  ASSERT_TRUE(settle());
  Form1->Learn_no->Click();
  ASSERT_NO_FATAL_FAILURE(expect_saved_game_reads_back());
}

TEST(AnalysedGameFiles, ALearningSessionStoppedInItsSecondGame) {
  ASSERT_TRUE(learning_session_into_its_second_game());
  Form1->Arrterlasession1->Click();
  ASSERT_TRUE(settle(120000));
  ASSERT_EQ(learning_session, 0);
  ASSERT_NO_FATAL_FAILURE(expect_saved_game_reads_back());
  use_opening_library = true;
}

}  // namespace
