/*
 * Checks how clicking squares enters captures and moves between two human players, reading the
 * engine's globals, the shown board and the pixel colours drawn on the board image. Each test
 * loads a position with set_position, clicks squares, and calls settle before checking. After a
 * click on a piece, square_marks holds a value for each square offered: 100 on capture finals and
 * 1 on squares where the entry still has a choice or a plain move ends. move_entry_path holds
 * landings that are the same on every route. game_history[1] and the move list record the move
 * once it is played.
 */
#include <gtest/gtest.h>

#include "playing/computer_move.h"
#include "playing/move_entry.h"
#include "support/game_loop_fixture.h"

namespace {

// Square numbers as the board arrays index them, from 1 to 32. Each name gives the square that
// number stands for in these positions.
constexpr int kA7 = 5, kE7 = 7, kG7 = 8, kH8 = 4, kB6 = 9, kD6 = 10, kF6 = 11, kC5 = 14, kE5 = 15,
              kB4 = 17, kD4 = 18, kF4 = 19, kC3 = 22, kE3 = 23, kD2 = 26, kF2 = 27, kG1 = 32;

// Samples the frame pixel 30 pixels right of the square's cell corner on the board image. It
// passes board_flipped so that the corner follows the board's orientation. It packs red into the
// low byte and blue into the high byte, so the result compares directly with the colour constants.
TColor frame_colour(int square) {
  const CellCorner c = square_cell(square, board_flipped != 0);
  const QRgb p = Form1->board_image().pixel(c.x + 30, c.y);
  return static_cast<TColor>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

class MoveEntryCaptures : public ::testing::Test {
 protected:
  void SetUp() override { start_quick_game_between_two_people(); }
};

// e3xc5 is forced, and from c5 the capture goes on over b6 to a7 or over d6 to e7. c5 is filled
// in, both finals get mark 100, and choosing e7 leaves b6 on the board.
TEST_F(MoveEntryCaptures, DivergingSecondLandingOffersBothFinals) {
  set_position({{kE3, kWhiteMan}, {kD4, kBlackMan}, {kB6, kBlackMan}, {kD6, kBlackMan}}, kWhite);
  click_square(kE3);
  settle();
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(entry_steps, 1);
  EXPECT_EQ(move_entry_path[1], kC5);  // filled in: both captures go through c5
  EXPECT_EQ(square_marks[kA7], 100);
  EXPECT_EQ(square_marks[kE7], 100);
  EXPECT_EQ(frame_colour(kE3), kSelectedColour);
  EXPECT_EQ(frame_colour(kA7), kDestinationColour);
  EXPECT_EQ(frame_colour(kE7), kDestinationColour);
  save_window_grab("move_entry_diverging");
  click_square(kE7);
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(shown_board[kE7], kWhiteMan);
  EXPECT_EQ(shown_board[kE3], kEmpty);
  EXPECT_EQ(shown_board[kD4], kEmpty);
  EXPECT_EQ(shown_board[kD6], kEmpty);
  EXPECT_EQ(shown_board[kB6], kBlackMan);
  EXPECT_EQ(game_history[1].capture_count, 2);
  EXPECT_EQ(game_history[1].to, kE7);
  EXPECT_EQ(Form1->ListBox1->Items()[0], " 1.e3xe7 ");
}

// d2 can circle round the four men either way, over c3 to b4 first or over e3 to f4 first. Both
// routes end back on d2, so d2 has no mark, and the two first landings carry mark 1 with the
// diverging colour.
TEST_F(MoveEntryCaptures, SameFinalByTwoPathsHasNoFinalMark) {
  set_position(
      {{kD2, kWhiteMan}, {kC3, kBlackMan}, {kC5, kBlackMan}, {kE3, kBlackMan}, {kE5, kBlackMan}},
      kWhite);
  click_square(kD2);
  settle();
  EXPECT_EQ(entry_steps, 0);
  EXPECT_EQ(square_marks[kB4], 1);
  EXPECT_EQ(square_marks[kF4], 1);
  EXPECT_EQ(square_marks[kD2], 0);  // no final to click: both loops end on d2
  EXPECT_EQ(frame_colour(kB4), kDivergingColour);
  EXPECT_EQ(frame_colour(kF4), kDivergingColour);
  click_square(kD6);  // not marked: ignored
  settle();
  EXPECT_EQ(game_ply, 0);
  click_square(kF4);  // e5, then c5 and c3 on the way back are filled in
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(shown_board[kD2], kWhiteMan);
  for (int s : {kC3, kC5, kE3, kE5, kB4, kD6, kF4}) EXPECT_EQ(shown_board[s], kEmpty) << s;
  EXPECT_EQ(game_history[1].capture_count, 4);
}

// From g1 the king takes f2 and must stop on d4 to go on over e5. d4 is filled in as the single
// landing, and f6, g7 and h8 are each offered as finals.
TEST_F(MoveEntryCaptures, KingLandingThatGoesOnIsFilledIn) {
  set_position({{kG1, kWhiteKing}, {kF2, kBlackMan}, {kE5, kBlackMan}, {1, kBlackMan}}, kWhite);
  click_square(kG1);
  settle();
  EXPECT_EQ(entry_steps, 1);
  EXPECT_EQ(move_entry_path[1], kD4);
  for (int s : {kF6, kG7, kH8}) EXPECT_EQ(square_marks[s], 100) << s;
  click_square(kG7);
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(shown_board[kG7], kWhiteKing);
  EXPECT_EQ(shown_board[kF2], kEmpty);
  EXPECT_EQ(shown_board[kE5], kEmpty);
}

// A white man takes e7 onto d8, the far row, and goes on as a king over b6 to a5.
TEST_F(MoveEntryCaptures, ManCrownedInTheMiddleOfItsCaptureEndsAsAKing) {
  // The capture has a single route, so the click plays it without a second click. History squares
  // start at index 0, so square s is read at s-1.
  constexpr int kA5 = 13, kH6 = 12;
  set_position({{kF6, kWhiteMan}, {kE7, kBlackMan}, {kB6, kBlackMan}, {kH6, kBlackMan}}, kWhite);
  click_square(kF6);  // one capture: played at once
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(shown_board[kA5], kWhiteKing);
  EXPECT_EQ(search_board[kA5], kWhiteKing);
  for (int s : {kF6, kE7, kB6}) EXPECT_EQ(shown_board[s], kEmpty) << s;
  EXPECT_EQ(shown_board[kH6], kBlackMan);
  EXPECT_EQ(game_history[1].capture_count, 2);
  EXPECT_EQ(game_history[1].squares[kA5 - 1], kWhiteKing);
}

// A man with two plain moves: the first click only selects it and marks b4 and d4. A second click
// on c3 clears the selection and the marks, and a third click selects it again.
TEST_F(MoveEntryCaptures, ClickOnThePieceAgainDeselects) {
  set_position({{kC3, kWhiteMan}, {1, kBlackMan}}, kWhite);
  click_square(kC3);
  settle();
  EXPECT_EQ(square_marks[kB4], 1);
  EXPECT_EQ(square_marks[kD4], 1);
  EXPECT_EQ(frame_colour(kD4), kDestinationColour);
  click_square(kC3);
  settle();
  EXPECT_EQ(selected_piece, 0);
  EXPECT_EQ(square_marks[kD4], 0);
  click_square(kC3);
  settle();
  click_square(kD4);
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(shown_board[kD4], kWhiteMan);
}

// After e3xc5 Black has no piece left to move, so the game ends, with game_result 2 and the
// White-wins caption.
TEST_F(MoveEntryCaptures, LastGameOfTwoPeopleEndsWhenTheOpponentIsBlocked) {
  set_position({{kE3, kWhiteMan}, {kD4, kBlackMan}}, kWhite);
  click_square(kE3);  // the only capture is played at once
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_TRUE(Form1->fin_de_parties->Visible());
  EXPECT_EQ(Form1->qui_gagne->Caption(), "Gain des blancs");
  EXPECT_EQ(game_result, 2);
}

}  // namespace
