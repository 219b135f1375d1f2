/*
 * Converts between squares 1..32 and 60-pixel cells of the 2D board. square_cell and
 * point_to_square undo each other under the same flip flag, while light squares keep their place
 * whatever the orientation.
 */
#include "boards/board_geometry.h"

#include <cassert>

CellCorner square_cell(int square, bool flipped) {
  assert(square >= 1 && square <= 32);
  const int t = flipped ? 33 - square : square;
  // Each row holds four dark squares, in odd columns on even rows. Square 1 gives row 0, column 1
  // and corner (79, 25); square 5 gives row 1, column 0.
  const int row = (t - 1) / 4;
  const int column = 2 * ((t - 1) % 4) + (row % 2 == 0 ? 1 : 0);
  return {BOARD_LEFT + SQUARE_PIXELS * column, BOARD_TOP + SQUARE_PIXELS * row};
}

CellCorner light_square_cell(int index) {
  assert(index >= 1 && index <= 32);
  const int i = index - 1;
  // Light squares fill the columns that dark squares skip; index 1 gives (19, 25), and index 5
  // gives (79, 85).
  return {120 * (i % 4) + 60 * ((i / 4) % 2) + BOARD_LEFT, 60 * (i / 4) + BOARD_TOP};
}

bool point_to_cell(int x, int y, int* column, int* row) {
  const int dx = x - BOARD_LEFT;
  const int dy = y - BOARD_TOP;
  if (dx < 0 || dy < 0 || dx >= BOARD_PIXELS || dy >= BOARD_PIXELS) return false;
  *column = dx / SQUARE_PIXELS;
  *row = dy / SQUARE_PIXELS;
  return true;
}

int point_to_square(int x, int y, bool flipped) {
  int column, row;
  if (!point_to_cell(x, y, &column, &row)) return 0;
  // A cell is dark when column + row is odd. Column 1, row 0 gives s = 0 + 0 + 1 = 1.
  if ((column + row) % 2 == 0) return 0;  // a light square
  const int s = column / 2 + 4 * row + 1;
  return flipped ? 33 - s : s;
}

const CoordinateLabels& coordinate_labels(bool flipped) {
  static const CoordinateLabels normal = {{"A", "B", "C", "D", "E", "F", "G", "H"},
                                          {"8", "7", "6", "5", "4", "3", "2", "1"},
                                          {"8", "7", "6", "5", "4", "3", "2", "1"}};
  static const CoordinateLabels turned = {{"H", "G", "F", "E", "D", "C", "B", "A"},
                                          {"1", "2", "3", "4", "5", "6", "7", "8"},
                                          {"1", "2", "3", "4", "5", "6", "7", "8"}};
  return flipped ? turned : normal;
}
