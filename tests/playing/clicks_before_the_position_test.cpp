// A click counts as made on the position on show only once that position has been drawn on the
// screen: a click that arrives after the computer's reply is played but before it is painted,
// or while the player's own capture is shown landing by landing, is a click on another position.
// It at most picks a piece up; the next click plays.
#include <gtest/gtest.h>

#include <QTimer>

#include "search_click_fixture.h"

namespace {

using namespace entry_squares;

class ClickBeforeTheReplyIsPainted : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { entry_scene = GetParam(); }
  void TearDown() override {
    platform_test::while_sound_plays({});
    remove_clicks_at_poll();
    entry_scene = 0;
    board_click = click_square;
  }
};

TEST_P(ClickBeforeTheReplyIsPainted, OnlyPicksThePieceUp) {
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  Form1->Bipchaquecoup2->SetChecked(true);  // the beep ends the reply, before any paint
  set_position({{kA3, kWhiteMan}, {kE1, kWhiteMan}, {kB8, kBlackMan}, {kD8, kBlackMan}}, kBlack);
  bool clicked = false;
  platform_test::while_sound_plays([&clicked] {
    if (clicked) return;
    clicked = true;
    EXPECT_EQ(game_ply, 1);  // the reply is played, not yet on the screen
    EXPECT_FALSE(reply_on_screen());
    board_click(kA3);
  });
  computer_to_move = 1;
  request_pass();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(clicked);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(move_entry_path[0], kA3);
  EXPECT_EQ(square_marks[kB4], 1);
  EXPECT_EQ(outline_colour_2d(kB4), kDestinationColour);

  platform_test::while_sound_plays({});
  board_click(kB4);
  ASSERT_TRUE(settle());
  ASSERT_GE(game_ply, 2);
  EXPECT_EQ(game_history[2].from, kA3);
  EXPECT_EQ(game_history[2].to, kB4);
}

INSTANTIATE_TEST_SUITE_P(Boards, ClickBeforeTheReplyIsPainted, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string(p.param ? "Scene" : "Board2d");
                         });

// e3 must take d4 and d6 (to e7), shown landing by landing; a click made meanwhile on a man with
// one move of the side to move next: against the computer (whose reply h8-g7 is forced) White's
// a3, between two people Black's h8. It picks that man up once the position it acts on is on
// show, and plays nothing.
class ClickDuringTheCaptureShown : public ::testing::TestWithParam<bool> {};

TEST_P(ClickDuringTheCaptureShown, OnlyPicksUpAfterTheCapture) {
  const bool two_people = GetParam();
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  if (two_people) {
    Form1->Humaincontrehumain1->SetChecked(true);
    computer_opponent = 0;
  }
  Form1->Dcomposerlesprises1->SetChecked(true);
  constexpr int kH8 = 4, kG7 = 8;
  set_position({{kE3, kWhiteMan}, {kA3, kWhiteMan}, {kD4, kBlackMan}, {kD6, kBlackMan},
                {kH8, kBlackMan}},
               kWhite);
  const int clicked = two_people ? kH8 : kA3;
  bool made = false;
  QTimer::singleShot(150, [&made, clicked] {
    EXPECT_TRUE(engine_busy()) << "the capture is being shown";
    made = true;
    click_square(clicked);
  });
  click_square(kE3);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(made);
  const int ply = two_people ? 1 : 2;
  ASSERT_EQ(game_ply, ply);
  EXPECT_EQ(game_history[1].from, kE3);
  EXPECT_EQ(game_history[1].to, kE7);
  if (!two_people) {
    EXPECT_EQ(game_history[2].to, kG7);
  }
  EXPECT_EQ(selected_piece, shown_board[clicked]);
  EXPECT_EQ(move_entry_path[0], clicked);
  EXPECT_EQ(outline_colour_2d(clicked), kSelectedColour);

  // The next click plays its one move.
  const int to = two_people ? kG7 : kB4;
  click_square(to);
  ASSERT_TRUE(settle());
  ASSERT_GT(game_ply, ply);
  EXPECT_EQ(game_history[ply + 1].from, clicked);
  EXPECT_EQ(game_history[ply + 1].to, to);
  Form1->Dcomposerlesprises1->SetChecked(false);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClickDuringTheCaptureShown, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "TwoPeople" : "AgainstTheComputer");
                         });

}  // namespace
