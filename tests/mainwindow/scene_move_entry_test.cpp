// Pieces picked up while a search runs, on the Classique scene: clicks on the 3D picture play
// exactly the move outlined, and the markers go with the outlines.
#include <gtest/gtest.h>

#include "session/search_click_fixture.h"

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
  plain_move_picked_up_while_the_computer_thinks(GetParam());
  EXPECT_TRUE(Form1->Panel10->Visible());
  EXPECT_TRUE(Form1->Damier3D1->Checked());
}

TEST_P(SceneMoveEntryDuringSearch, CapturePickedUpWhileTheComputerThinks) {
  grab_name = "scene_entry_capture_" + suffix();
  capture_picked_up_while_the_computer_thinks(GetParam(), kE7);
}

INSTANTIATE_TEST_SUITE_P(ThinkingOnTheHumansTime, SceneMoveEntryDuringSearch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "On" : "Off";
                         });

}  // namespace
