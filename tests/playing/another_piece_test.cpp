// With one piece picked up, a click on another piece of the side to move that has a legal move
// (a capturing piece when a capture is due) picks that one up instead, with its outlines and
// marks, and its move plays; a click on a piece that cannot move leaves the first one picked up;
// a click on the piece picked up puts it down. Also after a piece was picked up by a click made
// while the computer searched: a man with one move then plays at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "search_click_fixture.h"

namespace {

using namespace entry_squares;
constexpr int kC7 = 6, kD2 = 26, kH2 = 28;

struct AnotherPieceCase {
  const char* name;
  std::vector<std::pair<int, uint8_t>> pieces;  // White to move
  int first;                                    // picked up first
  int blocked;                                  // a white piece that cannot move, or 0
  int second;                                   // picked up instead
  std::vector<int> second_marks;                // its squares, marked
  int played_to;                                // the click that plays its move; 0: played at once
  int taken;                                    // the square its capture empties, or 0
};

const AnotherPieceCase kCases[] = {
    // Plain moves: c3 to b4 or d4, e3 to d4 or f4; a1 is held by b2.
    {"plain moves",
     {{kC3, kWhiteMan},
      {kE3, kWhiteMan},
      {kA1, kWhiteMan},
      {kB2, kWhiteMan},
      {kB8, kBlackMan},
      {kD8, kBlackMan}},
     kC3,
     kA1,
     kE3,
     {kD4, kF4},
     kF4,
     0},
    // A capture is due: c3 takes b4 or d4, e3 takes d4; g3, which cannot take, stays still.
    {"a capture due, two capturing pieces",
     {{kC3, kWhiteMan},
      {kE3, kWhiteMan},
      {kG3, kWhiteMan},
      {kB4, kBlackMan},
      {kD4, kBlackMan},
      {kB8, kBlackMan}},
     kC3,
     kG3,
     kE3,
     {},
     0,
     kD4},
    // Two kings that can take: a1 takes b2 (to c3 or beyond), h2 takes g3 (to f4, e5, d6, c7).
    {"two kings that can take",
     {{kA1, kWhiteKing},
      {kH2, kWhiteKing},
      {kB2, kBlackMan},
      {kG3, kBlackMan},
      {kB8, kBlackMan}},
     kA1,
     0,
     kH2,
     {kF4, kE5, kD6, kC7},
     kE5,
     kG3},
};

void set_case_position(const AnotherPieceCase& c) {
  set_position({}, kWhite);
  for (const auto& [square, code] : c.pieces) shown_board[square] = search_board[square] = code;
  recount_pieces();
  restart_record_from_board();
  Form1->placer_pions();
}

class AnotherPiece : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { remove_clicks_at_poll(); }
};

TEST_P(AnotherPiece, IsPickedUpInsteadAndItsMovePlays) {
  const AnotherPieceCase& c = kCases[GetParam()];
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  set_case_position(c);
  click_square(c.first);
  ASSERT_TRUE(settle());
  ASSERT_EQ(selected_piece, shown_board[c.first]) << c.name;
  ASSERT_EQ(move_entry_path[0], c.first) << c.name;

  if (c.blocked != 0) {  // a piece with no move of its own: the first one stays picked up
    click_square(c.blocked);
    ASSERT_TRUE(settle());
    EXPECT_EQ(move_entry_path[0], c.first) << c.name;
    EXPECT_EQ(outline_colour_2d(c.first), kSelectedColour) << c.name;
  }

  const std::vector<int> before = recorded_board(0);
  click_square(c.second);
  ASSERT_TRUE(settle());
  if (c.played_to == 0) {  // its one capture plays at once
    ASSERT_GE(game_ply, 1) << c.name;
    EXPECT_EQ(game_history[1].from, c.second) << c.name;
    EXPECT_EQ(recorded_board(1)[c.taken], kEmpty) << c.name;
    return;
  }
  EXPECT_EQ(game_ply, 0) << c.name;
  EXPECT_EQ(move_entry_path[0], c.second) << c.name;
  EXPECT_EQ(outline_colour_2d(c.second), kSelectedColour) << c.name;
  EXPECT_FALSE(outline_on_2d(c.first)) << c.name;
  for (int s : c.second_marks) {
    EXPECT_NE(square_marks[s], 0) << c.name << " " << s;
    EXPECT_TRUE(outline_on_2d(s)) << c.name << " " << s;
  }
  for (int s = 1; s <= 32; ++s) {
    const bool marked =
        std::find(c.second_marks.begin(), c.second_marks.end(), s) != c.second_marks.end();
    EXPECT_EQ(square_marks[s] != 0, marked) << c.name << " " << s;
  }

  click_square(c.played_to);
  ASSERT_TRUE(settle());
  ASSERT_GE(game_ply, 1) << c.name;
  EXPECT_EQ(game_history[1].from, c.second) << c.name;
  EXPECT_EQ(game_history[1].to, c.played_to) << c.name;
  std::vector<int> expected = before;
  expected[c.second] = kEmpty;
  if (c.taken != 0) expected[c.taken] = kEmpty;
  expected[c.played_to] = before[c.second];
  EXPECT_EQ(recorded_board(1), expected) << c.name;
}

TEST_P(AnotherPiece, TheOnePickedUpIsPutDownByAClickOnIt) {
  const AnotherPieceCase& c = kCases[GetParam()];
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  set_case_position(c);
  click_square(c.first);
  ASSERT_TRUE(settle());
  ASSERT_NE(selected_piece, 0);
  click_square(c.first);
  ASSERT_TRUE(settle());
  EXPECT_EQ(selected_piece, 0) << c.name;
  EXPECT_EQ(outlined_squares(), "") << c.name;
  EXPECT_EQ(game_ply, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Positions, AnotherPiece, ::testing::Range(0, 3));

// c3 picked up by a click made while the computer searched; then a click on a3, whose one move
// is a3-b4, plays that move at once.
TEST(AnotherPieceAfterALateClick, AManWithOneMovePlaysAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  ASSERT_NO_FATAL_FAILURE(pick_up_during_the_reply(
      {{kC3, kWhiteMan}, {kA3, kWhiteMan}, {kD2, kWhiteMan}, {kB8, kBlackMan}}, kC3));
  click_square(kA3);
  ASSERT_TRUE(settle());
  ASSERT_GE(game_ply, 2);
  EXPECT_EQ(game_history[2].from, kA3);
  EXPECT_EQ(game_history[2].to, kB4);
}

}  // namespace
