// Pieces picked up while a search runs, on the 2D board: the click on an outlined square plays
// exactly the move outlined, whatever the search did to the engine's lists in between.
#include <gtest/gtest.h>

#include "search_click_fixture.h"
#include "session/game_record.h"

namespace {

using namespace entry_squares;

class MoveEntryDuringSearch : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override { remove_clicks_at_poll(); }
};

TEST_P(MoveEntryDuringSearch, PlainMovePickedUpWhileTheComputerThinks) {
  plain_move_picked_up_while_the_computer_thinks(GetParam());
  save_window_grab(std::string("entry_during_search_plain_") + (GetParam() ? "on" : "off"));
}

TEST_P(MoveEntryDuringSearch, CaptureToA7PickedUpWhileTheComputerThinks) {
  capture_picked_up_while_the_computer_thinks(GetParam(), kA7);
}

TEST_P(MoveEntryDuringSearch, CaptureToE7PickedUpWhileTheComputerThinks) {
  capture_picked_up_while_the_computer_thinks(GetParam(), kE7);
}

INSTANTIATE_TEST_SUITE_P(ThinkingOnTheHumansTime, MoveEntryDuringSearch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "On" : "Off";
                         });

// Picked up while the computer thinks on the human's time: the click stops that search, and
// the next one completes the capture entered.
TEST(MoveEntryDuringSearch, CapturePickedUpWhileThinkingOnTheHumansTime) {
  start_entry_game(true);
  set_position({{kE3, kWhiteMan},
                {kF2, kWhiteMan},
                {kF4, kWhiteMan},
                {kA5, kWhiteMan},
                {kC1, kWhiteMan},
                {kD4, kBlackMan},
                {kB6, kBlackMan},
                {kD6, kBlackMan},
                {kG3, kBlackMan},
                {kB2, kBlackMan}},
               kWhite);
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

}  // namespace
