// Geometry of the 2D board painted on the main window, in its client coordinates.
#pragma once

constexpr int SQUARE_PIXELS = 60;
constexpr int BOARD_LEFT = 19;  // x of the left edge of column 0
constexpr int BOARD_TOP = 25;   // y of the top edge of row 0
constexpr int BOARD_PIXELS = 8 * SQUARE_PIXELS;

// The board as the window shows it, frame and edge texts included.
constexpr int BOARD_PICTURE_LEFT = 6;
constexpr int BOARD_PICTURE_TOP = 6;
constexpr int BOARD_PICTURE_PIXELS = 504;

struct CellCorner {
  int x;
  int y;
};

// Top-left corner of the cell that shows square 1..32.
CellCorner square_cell(int square, bool flipped);
// Top-left corner of light square 1..32; light squares do not move with flipping.
CellCorner light_square_cell(int index);
// Column and row 0..7 of a point on the board; false for a point off the 480 x 480 board.
bool point_to_cell(int x, int y, int* column, int* row);
// The dark square under a point, flipping applied; 0 on a light square or off the board.
int point_to_square(int x, int y, bool flipped);

// Tops of the clock panels in each orientation.
struct ClockPanelTops {
  int black_2d;  // Panel6
  int white_2d;  // Panel7
  int black_3d;  // Horlogenoir3d
  int white_3d;  // Horlogeblanc3d
};
constexpr ClockPanelTops kNormalClockTops = {8, 428, 56, 448};
constexpr ClockPanelTops kFlippedClockTops = {428, 8, 448, 56};

// The edge texts: letters along the top, digits along the right and the left edge.
struct CoordinateLabels {
  const char* top[8];
  const char* right[8];
  const char* left[8];
};
const CoordinateLabels& coordinate_labels(bool flipped);
