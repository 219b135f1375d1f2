/*
 * Checks the board geometry. square_cell places the 32 playing squares in 60-pixel cells, and on a
 * flipped board square s takes square 33 - s's cell. light_square_cell fills the other half of the
 * 8 by 8 grid, and point_to_square maps any pixel back to a square or to 0. The square name tables
 * are checked against the cells, with use_square_names switching between them, and the coordinate
 * labels are checked in both orientations.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "boards/board_geometry.h"
#include "boards/square_names.h"

namespace {

// Squares run four to a row from the top. Square 1 is at (79, 25) and square 4 at (439, 25), 120
// apart each step. Square 5 starts the next row at (19, 85), one cell further left.
TEST(SquareCell, CornersNormalAndFlipped) {
  struct Case {
    int square;
    bool flipped;
    int x, y;
  } cases[] = {{1, false, 79, 25},    {4, false, 439, 25},  {5, false, 19, 85},
               {32, false, 379, 445}, {29, false, 19, 445}, {32, true, 79, 25},
               {1, true, 379, 445},   {29, true, 439, 25}};
  for (const Case& c : cases) {
    const CellCorner cell = square_cell(c.square, c.flipped);
    EXPECT_EQ(cell.x, c.x) << c.square << " " << c.flipped;
    EXPECT_EQ(cell.y, c.y) << c.square << " " << c.flipped;
  }
}

// Grid indexes come from subtracting BOARD_LEFT or BOARD_TOP and dividing by 60. Each of the 64
// cells must be hit once, and light cells sit where column plus row is even.
TEST(SquareCell, DarkAndLightCellsTileTheBoardOnce) {
  int covered[8][8] = {};
  for (int i = 1; i <= 32; ++i) {
    const CellCorner dark = square_cell(i, false);
    const CellCorner light = light_square_cell(i);
    ++covered[(dark.y - BOARD_TOP) / 60][(dark.x - BOARD_LEFT) / 60];
    ++covered[(light.y - BOARD_TOP) / 60][(light.x - BOARD_LEFT) / 60];
    EXPECT_EQ(((light.x - BOARD_LEFT) / 60 + (light.y - BOARD_TOP) / 60) % 2, 0) << i;
  }
  for (auto& row : covered)
    for (int n : row) EXPECT_EQ(n, 1);
}

// All 3600 pixels of every dark cell, in both orientations, must give back its square; ASSERT
// stops at the first miss instead of logging thousands.
TEST(PointToSquare, EveryPixelOfADarkCellSelectsItsSquare) {
  for (bool flipped : {false, true})
    for (int s = 1; s <= 32; ++s) {
      const CellCorner cell = square_cell(s, flipped);
      for (int dy = 0; dy < 60; ++dy)
        for (int dx = 0; dx < 60; ++dx)
          ASSERT_EQ(point_to_square(cell.x + dx, cell.y + dy, flipped), s)
              << s << " " << flipped << " +" << dx << "+" << dy;
    }
}

// (19, 25) and (78, 84) are opposite corners of the light cell left of square 1. The other points
// lie past the dark cells, which span x 19 to 498 and y 25 to 504.
TEST(PointToSquare, LightSquaresAndPointsOffTheBoardSelectNothing) {
  struct Case {
    int x, y;
  } cases[] = {{19, 25}, {78, 84},  {18, 100}, {100, 24},  {499, 100}, {100, 505},
               {0, 0},   {-40, 50}, {520, 30}, {600, 600}, {79, 505}};
  for (bool flipped : {false, true})
    for (const Case& c : cases)
      EXPECT_EQ(point_to_square(c.x, c.y, flipped), 0) << c.x << "," << c.y;
  EXPECT_EQ(point_to_square(498, 150, false), 12);  // last pixel column of h6
  EXPECT_EQ(point_to_square(79, 504, false), 0);    // b1, light
  EXPECT_EQ(point_to_square(19, 504, false), 29);   // last pixel row of a1
}

// Rebuilds the point the 3D board stores for square h. For h = 1, row 0 and column 0 give (115,
// 58), inside square 1's cell at (79, 25). Odd rows shift 58 pixels left, and the flipped reading
// gives 33 - h.
TEST(PointToSquare, PointsStoredByTheThreeDimensionalBoardMapToTheirCells) {
  for (int h = 1; h <= 32; ++h) {
    const int d = h - 1, row = d / 4, col = d % 4;
    const int x = 115 * (col + 1) - (row % 2 == 1 ? 58 : 0);
    const int y = 58 * (row + 1);
    EXPECT_EQ(point_to_square(x, y, false), h) << h;
    EXPECT_EQ(point_to_square(x, y, true), 33 - h) << h;
  }
}

TEST(SquareNames, TablesAndSwitchingBack) {
  EXPECT_STREQ(square_names_algebraic[1], "b8");
  EXPECT_STREQ(square_names_algebraic[22], "c3");
  EXPECT_STREQ(square_names_algebraic[32], "g1");
  // The numeric table counts the other way, two digits each: 32 for square 1 down to 01 for square
  // 32.
  EXPECT_STREQ(square_names_numeric[1], "32");
  EXPECT_STREQ(square_names_numeric[24], "09");
  EXPECT_STREQ(square_names_numeric[32], "01");
  // Every algebraic name is the name of the cell the square is drawn in.
  for (int s = 1; s <= 32; ++s) {
    // The letter comes from the cell's column and the digit from its row, row 0 being 8: square 1
    // at (79, 25) is column 1 and row 0, so its name is b8.
    const CellCorner cell = square_cell(s, false);
    const char file = static_cast<char>('a' + (cell.x - BOARD_LEFT) / 60);
    const char rank = static_cast<char>('8' - (cell.y - BOARD_TOP) / 60);
    EXPECT_EQ(square_names_algebraic[s][0], file) << s;
    EXPECT_EQ(square_names_algebraic[s][1], rank) << s;
  }
  // After the call square_names holds the given table's entries, entry 0 included, and switching
  // back makes its bytes equal the algebraic table's.
  use_square_names(square_names_numeric);
  EXPECT_STREQ(square_names[22], "11");
  EXPECT_STREQ(square_names[0], "0");
  use_square_names(square_names_algebraic);
  EXPECT_EQ(0, std::memcmp(square_names, square_names_algebraic, sizeof square_names));
}

// Unflipped, the top row starts at A and the right column at 8, with 1 at the bottom of the left
// column; flipped, the letters start at H and the digits run the other way.
TEST(CoordinateLabels, LettersAndDigitsTurnWithTheBoard) {
  EXPECT_STREQ(coordinate_labels(false).top[0], "A");
  EXPECT_STREQ(coordinate_labels(false).right[0], "8");
  EXPECT_STREQ(coordinate_labels(false).left[7], "1");
  EXPECT_STREQ(coordinate_labels(true).top[0], "H");
  EXPECT_STREQ(coordinate_labels(true).left[0], "1");
  EXPECT_STREQ(coordinate_labels(true).right[7], "8");
}

}  // namespace
