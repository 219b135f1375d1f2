// Pieces picked up while a search runs, on the 2D board: the click on an outlined square plays
// exactly the move outlined, whatever the search did to the engine's lists in between.
#include <gtest/gtest.h>

#include <algorithm>

#include "record/game_record.h"
#include "search_click_fixture.h"

namespace {

using namespace entry_squares;

class MoveEntryDuringSearch : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override {
    remove_clicks_at_poll();
    grab_name.clear();
  }
  static std::string suffix() { return GetParam() ? "on" : "off"; }
};

TEST_P(MoveEntryDuringSearch, PlainMovePickedUpWhileTheComputerThinks) {
  grab_name = "entry_plain_" + suffix();
  ASSERT_NO_FATAL_FAILURE(plain_move_picked_up_while_the_computer_thinks(GetParam()));
}

TEST_P(MoveEntryDuringSearch, CaptureToA7PickedUpWhileTheComputerThinks) {
  ASSERT_NO_FATAL_FAILURE(capture_picked_up_while_the_computer_thinks(GetParam(), kA7));
}

TEST_P(MoveEntryDuringSearch, CaptureToE7PickedUpWhileTheComputerThinks) {
  grab_name = "entry_capture_" + suffix();
  ASSERT_NO_FATAL_FAILURE(capture_picked_up_while_the_computer_thinks(GetParam(), kE7));
}

INSTANTIATE_TEST_SUITE_P(ThinkingOnTheHumansTime, MoveEntryDuringSearch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "On" : "Off";
                         });

// Picked up while the computer thinks on the human's time: the click stops that search, and
// the next one completes the capture entered.
TEST(MoveEntryDuringSearch, CapturePickedUpWhileThinkingOnTheHumansTime) {
  ASSERT_NO_FATAL_FAILURE(start_entry_game(true));
  set_capture_position(kWhite);
  store_history_snapshot();
  skip_pondering = 0;
  clicks_in_search.push_back({true, kE3, {}});
  request_pass();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(all_clicks_made());
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(move_entry_path[1], kC5);
  EXPECT_EQ(square_marks[kE7], 100);
  click_square(kE7);
  ASSERT_TRUE(settle());
  ASSERT_GE(game_ply, 1);
  EXPECT_EQ(game_history[1].from, kE3);
  EXPECT_EQ(game_history[1].to, kE7);
  std::vector<int> expected = recorded_board(0);
  expected[kE3] = expected[kD4] = expected[kD6] = kEmpty;
  expected[kE7] = kWhiteMan;
  EXPECT_EQ(recorded_board(1), expected);
  remove_clicks_at_poll();
}

// A piece picked up when the computer takes the move (the players swap sides): the selection
// goes with its outlines, and a click on a square it had outlined plays nothing.
TEST(MoveEntryDuringSearch, SelectionDroppedWhenTheComputerTakesTheMove) {
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  set_position({{kC3, kWhiteMan},
                {kA3, kWhiteMan},
                {kE3, kWhiteMan},
                {kG3, kWhiteMan},
                {kB8, kBlackMan},
                {kD8, kBlackMan},
                {kF8, kBlackMan}},
               kWhite);
  store_history_snapshot();
  click_square(kC3);
  ASSERT_TRUE(settle());
  ASSERT_EQ(selected_piece, kWhiteMan);
  ASSERT_EQ(outlined_squares(), " 2d:17 3d:17 2d:18 3d:18 2d:22 3d:22");
  Form1->Inverserlesjoueurs1->Click();
  ASSERT_TRUE(settle());
  ASSERT_EQ(game_ply, 1);  // the computer played White's move
  EXPECT_EQ(side_to_move, kBlack);
  EXPECT_EQ(selected_piece, 0);
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(square_marks[s], 0) << s;
  const std::string computer_move =
      " 2d:" + std::to_string(std::min(last_computer_from, last_computer_to)) +
      " 3d:" + std::to_string(std::min(last_computer_from, last_computer_to)) +
      " 2d:" + std::to_string(std::max(last_computer_from, last_computer_to)) +
      " 3d:" + std::to_string(std::max(last_computer_from, last_computer_to));
  EXPECT_EQ(outlined_squares(), computer_move);
  const std::vector<int> before = recorded_board(1);
  click_square(kB4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(side_to_move, kBlack);
  std::vector<int> shown(33, 0);
  for (int s = 1; s <= 32; ++s) shown[s] = shown_board[s];
  EXPECT_EQ(shown, before);
}

}  // namespace
