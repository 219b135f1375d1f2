// Pieces picked up while a search runs, on the Classique scene: clicks on the 3D picture play
// exactly the move outlined, and the markers go with the outlines.
#include <gtest/gtest.h>

#include "record/game_record.h"
#include "search_click_fixture.h"

namespace {

using namespace entry_squares;

class SceneMoveEntryDuringSearch : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { entry_scene = 1; }
  void TearDown() override {
    remove_clicks_at_poll();
    entry_scene = 0;
    board_click = click_square;
    grab_name.clear();
  }
  static std::string suffix() { return GetParam() ? "on" : "off"; }
};

TEST_P(SceneMoveEntryDuringSearch, PlainMovePickedUpWhileTheComputerThinks) {
  grab_name = "scene_entry_plain_" + suffix();
  ASSERT_NO_FATAL_FAILURE(plain_move_picked_up_while_the_computer_thinks(GetParam()));
  EXPECT_TRUE(Form1->Panel10->Visible());
  EXPECT_TRUE(Form1->Damier3D1->Checked());
}

TEST_P(SceneMoveEntryDuringSearch, CapturePickedUpWhileTheComputerThinks) {
  grab_name = "scene_entry_capture_" + suffix();
  ASSERT_NO_FATAL_FAILURE(capture_picked_up_while_the_computer_thinks(GetParam(), kE7));
}

INSTANTIATE_TEST_SUITE_P(ThinkingOnTheHumansTime, SceneMoveEntryDuringSearch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "On" : "Off";
                         });

// A king's capture entered square by square and shown landing by landing: the blue landing
// squares, the deselection and the capture itself leave no outline on either board.
TEST(SceneMoveEntry, KingCaptureShownStepByStepLeavesNoOutline) {
  constexpr int kC7 = 6, kF6 = 11, kG5 = 16, kH4 = 20, kG1 = 32;
  entry_scene = 1;
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  Form1->Dcomposerlesprises1->SetChecked(true);
  set_position({{kD4, kWhiteKing},
                {kA1, kWhiteMan},
                {kC1, kWhiteMan},
                {kC5, kBlackMan},
                {kE5, kBlackMan},
                {kC3, kBlackMan},
                {kE3, kBlackMan},
                {kC7, kBlackMan},
                {kG5, kBlackMan},
                {kB8, kBlackMan},
                {kF8, kBlackMan}},
               kWhite);
  store_history_snapshot();
  // Two of the king's captures end on h4 by different paths: no final square is offered.
  const std::string picked_up =
      " 2d:9 3d:9 2d:11 3d:11 2d:18 3d:18 2d:25 3d:25 2d:27 3d:27 2d:32 3d:32";
  click_square_3d(kD4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(outlined_squares(), picked_up);
  EXPECT_EQ(outline_colour_2d(kD4), kSelectedColour);
  for (int s : {kB6, kF6, kB2, kF2, kG1}) EXPECT_EQ(outline_colour_2d(s), kDivergingColour) << s;
  save_grab_3d("scene_king_capture_picked_up");
  click_square_3d(kD4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(selected_piece, 0);
  EXPECT_EQ(outlined_squares(), "");
  click_square_3d(kD4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(outlined_squares(), picked_up);
  std::string outlines_at_reply = "not seen";
  clicks_in_search.push_back(outlines_when_the_reply_starts(&outlines_at_reply));
  click_square_3d(kB6);  // then d8 and h4 follow: b6 is the only way on
  ASSERT_TRUE(settle());
  EXPECT_TRUE(all_clicks_made());
  EXPECT_EQ(outlines_at_reply, "");
  ASSERT_GE(game_ply, 1);
  EXPECT_EQ(game_history[1].to, kH4);
  EXPECT_EQ(game_history[1].capture_count, 3);
  std::vector<int> expected = recorded_board(0);
  expected[kD4] = expected[kC5] = expected[kC7] = expected[kG5] = kEmpty;
  expected[kH4] = kWhiteKing;
  EXPECT_EQ(recorded_board(1), expected);
  save_grab_3d("scene_king_capture_played");
  remove_clicks_at_poll();
  entry_scene = 0;
  board_click = click_square;
}

}  // namespace
