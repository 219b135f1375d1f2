/*
 * Drives the main window's 2D board drawing through the globals and form methods it shares with
 * the game code. square_cell and light_square_cell give a square's 60-pixel cell, and tests
 * compare those cells of the board image to check what draw_square, outline_square, placer_pions
 * and Inverser paint. Fixtures start the window and reset it with remplir. TearDown undoes flips,
 * name display and numeric names so later tests start from the unflipped algebraic board. A second
 * fixture swaps test bitmaps into the 3D square pictures and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "boards/board_2d.h"
#include "boards/board_3d_cells.h"
#include "boards/board_geometry.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "game_state/game_state.h"
#include "record/game_record.h"
#include "support/main_window.h"

namespace {

// A 60 by 60 copy of the board image with its top-left corner at (x, y); two cells compare equal
// only when every pixel matches.
QImage cell_image(int x, int y) {
  return board_of(*Form1).copy(x, y, 60, 60);
}
// Reads board_flipped at call time, so the cell follows the board after Inverser.
QImage square_image(int square) {
  const CellCorner c = square_cell(square, board_flipped != 0);
  return cell_image(c.x, c.y);
}

class Board2d : public ::testing::Test {
 protected:
  // numerotation toggles name display, so it is called only when names are on, and every test
  // starts without them.
  void SetUp() override {
    f = &started_main_window();
    if (show_square_names) f->numerotation();
    f->remplir();
  }
  // Each step undoes one setting a test may leave: a flipped board, shown names, and numeric
  // names, the last by restoring the algebraic table and the menu check.
  void TearDown() override {
    if (board_flipped) f->Inverser();
    if (show_square_names) f->numerotation();
    use_square_names(square_names_algebraic);
    f->Alphabeticalnumber1->SetChecked(true);
  }
  TForm1* f;
};

// In the start position codes 1 to 12 hold black men, 13 to 20 are empty and 21 to 32 hold white
// men, so every square in a group must match the group's first square pixel for pixel.
TEST_F(Board2d, StartPositionDrawsEachCodeWithItsPicture) {
  f->placer_pions();
  save_grab(*f, "board_2d_start");
  const QImage black_man = square_image(1);
  const QImage empty = square_image(13);
  const QImage white_man = square_image(32);
  for (int s = 1; s <= 12; ++s) EXPECT_EQ(square_image(s), black_man) << s;
  for (int s = 13; s <= 20; ++s) EXPECT_EQ(square_image(s), empty) << s;
  for (int s = 21; s <= 32; ++s) EXPECT_EQ(square_image(s), white_man) << s;
  EXPECT_NE(black_man, white_man);
  EXPECT_NE(black_man, empty);
  // Shows that an empty dark square is drawn unlike a light cell, so the empty squares compared
  // above are really painted.
  const CellCorner light = light_square_cell(1);
  EXPECT_NE(cell_image(light.x, light.y), empty);
  EXPECT_EQ(board_of(*f).pixelColor(7, 300), QColor(255, 255, 255));  // the white frame
  EXPECT_EQ(board_of(*f).pixelColor(6, 300), QColor(128, 128, 128));  // the grey frame
}

TEST_F(Board2d, FlippedBoardDrawsSquareOneWhereSquareThirtyTwoWas) {
  f->placer_pions();
  // (379, 445) is square 32's cell unflipped. After one flip it holds square 1, and square 32
  // moves to (79, 25), the corner where square 1 was.
  const QImage white_man_at_g1 = cell_image(379, 445);
  f->Inverser();
  save_grab(*f, "board_2d_start_flipped");
  EXPECT_EQ(board_flipped, 1);
  EXPECT_NE(cell_image(379, 445), white_man_at_g1);  // square 1, a black man
  EXPECT_EQ(cell_image(79, 25), white_man_at_g1);    // square 32
  // A second flip restores the first layout.
  f->Inverser();
  EXPECT_EQ(cell_image(379, 445), white_man_at_g1);
}

TEST_F(Board2d, FlippingTwiceBringsTheClockPanelsBack) {
  struct Case {
    int black_2d, white_2d, black_3d, white_3d;
  } after_one[] = {{8, 428, 56, 448}, {300, 428, 100, 448}};
  for (const Case& start : after_one) {
    SCOPED_TRACE(::testing::Message() << "black panel at " << start.black_2d);
    f->Panel6->SetTop(start.black_2d);
    f->Panel7->SetTop(start.white_2d);
    f->Horlogenoir3d->SetTop(start.black_3d);
    f->Horlogeblanc3d->SetTop(start.white_3d);
    f->Inverser();
    EXPECT_EQ(f->Panel6->Top(), 428);
    EXPECT_EQ(f->Panel7->Top(), 8);
    EXPECT_EQ(f->Horlogenoir3d->Top(), 448);
    EXPECT_EQ(f->Horlogeblanc3d->Top(), 56);
    f->Inverser();
    EXPECT_EQ(f->Panel6->Top(), 8);
    EXPECT_EQ(f->Panel7->Top(), 428);
  }
}

// The outline covers the cell's two outer pixel rings: offsets 0 and 59 on the edge, 1 and 58 just
// inside, and offset 2 is left alone.
TEST_F(Board2d, OutlineIsATwoPixelFrameAndRedrawingRemovesIt) {
  f->placer_pions();
  const QImage before = square_image(22);
  outline_square(22, 0xFF00FF);
  const CellCorner c = square_cell(22, false);
  const QImage& board = board_of(*f);
  for (auto [dx, dy] :
       {std::pair{0, 0}, {59, 0}, {59, 59}, {0, 59}, {1, 1}, {58, 58}, {30, 1}, {1, 30}})
    EXPECT_EQ(board.pixelColor(c.x + dx, c.y + dy), QColor(255, 0, 255)) << dx << "," << dy;
  EXPECT_NE(board.pixelColor(c.x + 2, c.y + 2), QColor(255, 0, 255));
  // Redrawing the square from its shown_board code paints over the outline and brings back the
  // picture taken before it.
  draw_square(22, shown_board[22]);
  EXPECT_EQ(square_image(22), before);
}

TEST_F(Board2d, CodesOutsideTheTableDrawAnEmptySquare) {
  f->placer_pions();
  const QImage empty = square_image(16);
  // Code 15 has no picture of its own, so square 22 is drawn as an empty dark square, the same as
  // square 16, which is empty in the start position.
  draw_square(22, 15);
  EXPECT_EQ(square_image(22), empty);
  draw_square(0, 1);  // draws nothing
}

// Numroterlescase1 toggles show_square_names and shows the Alphabeticalnumber1 item. Clicking
// Alphabeticalnumber1 switches square_names between the algebraic name c3 and the numeric name 11
// for square 22, and the drawn cell changes with it.
TEST_F(Board2d, SquareNamesShowAndGoAndNumericNamesComeBackToAlgebraic) {
  f->placer_pions();
  const QImage plain = square_image(22);
  f->Numroterlescase1->Click();
  EXPECT_EQ(show_square_names, 1);
  EXPECT_TRUE(f->Numroterlescase1->Checked());
  EXPECT_TRUE(f->Alphabeticalnumber1->Visible());
  const QImage named = square_image(22);
  EXPECT_NE(named, plain);
  f->placer_pions();  // a repaint keeps the names
  EXPECT_EQ(square_image(22), named);
  f->Alphabeticalnumber1->Click();
  EXPECT_STREQ(square_names[22], "11");
  EXPECT_NE(square_image(22), named);
  save_grab(*f, "board_2d_numeric_names");
  f->Alphabeticalnumber1->Click();
  EXPECT_STREQ(square_names[22], "c3");
  EXPECT_EQ(square_image(22), named);
  f->Numroterlescase1->Click();
  EXPECT_EQ(show_square_names, 0);
  EXPECT_FALSE(f->Alphabeticalnumber1->Visible());
  // With names off the cell returns to its plain picture.
  EXPECT_EQ(square_image(22), plain);
}

TEST_F(Board2d, GameAfterAFewMovesNormalAndFlipped) {
  // After c3-d4 f6-e5 d4xf6 g7xe5, with a white king on a5 and a black king on h4; the
  // computer's last move g7xe5 outlined.
  const Board position = {10, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 0, 3, 2, 0, 3, 0,
                          0,  0, 0, 4, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::memcpy(shown_board, position, sizeof position);
  std::memcpy(search_board, position, sizeof position);
  const int moves[4][3] = {{22, 18, 0}, {11, 15, 0}, {18, 11, 1}, {8, 15, 1}};
  // Each pass records one half-move. trim_move_list runs only when game_ply lags game_length. The
  // last move's squares and capture count are set, game_ply advances with game_length kept equal,
  // a snapshot is stored, and the move is written to the list.
  for (const auto& m : moves) {
    if (game_ply < game_length) trim_move_list();
    last_move_from = static_cast<uint8_t>(m[0]);
    last_move_to = static_cast<uint8_t>(m[1]);
    capture_count = static_cast<uint8_t>(m[2]);
    ++game_ply;
    game_length = game_ply;
    store_history_snapshot();
    write_move_line(last_move_to);
  }
  // Two half-moves share a numbered line, so four give two lines, and the selection sits on the
  // second, index 1.
  EXPECT_EQ(f->ListBox1->Items().lines(),
            (std::vector<std::string>{" 1.c3-d4 f6-e5", " 2.d4xf6 g7xe5"}));
  EXPECT_EQ(f->ListBox1->ItemIndex(), 1);
  f->placer_pions();
  // Outlines the last move's squares: its destination, 15, in yellow and its origin, 8, in grey.
  outline_square(15, 0xFFFF00);
  outline_square(8, 0xC0C0C0);
  save_grab(*f, "board_2d_after_moves");
  f->Inverser();
  // Inverser repaints the board, so the outline of square 15 is drawn again on the flipped board.
  outline_square(15, 0xFFFF00);
  f->Numroterlescase1->Click();
  save_grab(*f, "board_2d_after_moves_flipped_named");
  EXPECT_EQ(f->Nbpionsblancs->Caption(), " 12");
  EXPECT_EQ(f->Nbpionsnoirs->Caption(), " 12");
}

}  // namespace

namespace {

// The fixture saves square_images, empties it so that only pictures a test puts in are drawn,
// clears Image5 to white and fills a 60 by 60 bitmap with red.
class Board3dHalf : public ::testing::Test {
 protected:
  void SetUp() override {
    f = &started_main_window();
    f->remplir();
    // saved has the same 5 by 33 shape as square_images, so one memcpy copies the whole table and
    // TearDown's memcpy puts it back.
    std::memcpy(saved, square_images, sizeof saved);
    for (auto& row : square_images)
      for (auto& p : row) p = nullptr;
    clear_picture();
    red.SetSize(60, 60);
    red.Canvas().Pen.Color = clRed;
    red.Canvas().Brush.Color = clRed;
    red.Canvas().Rectangle(0, 0, 60, 60);
  }
  // Restores the picture table and the two settings the marker test changes, and unflips the
  // board.
  void TearDown() override {
    std::memcpy(square_images, saved, sizeof saved);
    f->Indicationdesmouvements1->SetChecked(true);
    computer_to_move = 0;
    if (board_flipped) f->Inverser();
  }
  void clear_picture() {
    f->Image5->Picture().Bitmap().SetSize(785, 521);
    TCanvas& canvas = f->Image5->Canvas();
    canvas.Pen.Color = clWhite;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 785, 521);
  }
  QColor image5(int x, int y) { return f->Image5->Picture().Bitmap().image().pixelColor(x, y); }
  TForm1* f;
  TBitmap red;
  TBitmap* saved[5][33];
};

// Only the white-man picture for index 32 is red. Drawing square 1 on the flipped board paints red
// at cell 32's place and leaves cell 1 white, so square s goes to cell 33 - s.
TEST_F(Board3dHalf, FlippedSquareGoesToTheMirroredCellOfThePicture) {
  square_images[kWhiteMan][32] = &red;
  f->Inverser();
  draw_square(1, kWhiteMan);
  EXPECT_EQ(image5(square_x_3d[32] + 30, square_y_3d[32] + 30), QColor(255, 0, 0));
  EXPECT_EQ(image5(square_x_3d[1] + 30, square_y_3d[1] + 30), QColor(255, 255, 255));
}

// Pen and brush are set black before each outline, so a marker shows black 27 pixels into the
// cell. It is missing only with move indication off and the computer to move, while the 2D outline
// at the cell corner is drawn in all four cases.
TEST_F(Board3dHalf, MarkerIsLeftOutOnlyForTheComputerWithMoveIndicationOff) {
  struct Case {
    bool indication;
    int computer;
    bool marked;
  } cases[] = {{true, 0, true}, {true, 1, true}, {false, 0, true}, {false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "indication " << c.indication << ", computer " << c.computer);
    clear_picture();
    f->Indicationdesmouvements1->SetChecked(c.indication);
    computer_to_move = static_cast<uint8_t>(c.computer);
    f->Image5->Canvas().Pen.Color = clBlack;
    f->Image5->Canvas().Brush.Color = clBlack;
    outline_square(22, clFuchsia);
    EXPECT_EQ(image5(square_x_3d[22] + 27, square_y_3d[22] + 27) == QColor(0, 0, 0), c.marked)
        << c.indication << c.computer;
    const CellCorner cell = square_cell(22, false);
    EXPECT_EQ(board_of(*f).pixelColor(cell.x, cell.y), QColor(255, 0, 255));
  }
}

}  // namespace

namespace {

// With Fichier1 hidden, placer_pions paints only the squares over the green fill. The last call,
// made after the menu shows again, repaints the full board for the tests that follow.
TEST(Board2dBeforeStartUp, RepaintDrawsTheSquaresButNoFrameNorCoordinates) {
  TForm1& f = started_main_window();
  f.remplir();
  f.Fichier1->SetVisible(false);
  TCanvas& canvas = f.Canvas();
  canvas.Pen.Color = clGreen;
  canvas.Brush.Color = clGreen;
  canvas.Rectangle(0, 0, 520, 520);
  f.placer_pions();
  f.Fichier1->SetVisible(true);
  EXPECT_EQ(board_of(f).pixelColor(7, 300), QColor(0, 128, 0));  // no frame
  EXPECT_EQ(board_of(f).pixelColor(53, 15), QColor(0, 128, 0));  // no letter patch
  EXPECT_NE(board_of(f).pixelColor(49, 55), QColor(0, 128, 0));  // the squares are drawn
  f.placer_pions();
}

}  // namespace
