// Drawing the board: one square, one outline, the whole board, on the 2D board and the 3D picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics.h"

// The 2D board's pictures in image set 1's folder: the square with piece code 0..4, then the
// light square.
constexpr int k2dPictureCount = 6;
std::string picture_2d_path(int picture);
// Loads the six 2D pictures; false with the missing file's name otherwise.
bool load_2d_pictures(std::string* missing);

// Draws square 1..32 with piece code 0..4 on both boards (another code draws it empty);
// square 0 draws nothing.
void draw_square(int square, int code);
// Frames square 1..32 on the 2D board in colour (0x00BBGGRR) and marks it on the 3D picture.
void outline_square(int square, TColor colour);

// Runs at the end of every repaint of the whole board (`TForm1::placer_pions`), when set.
extern void (*after_board_repaint)();

// The 2D board as the window shows it, frame and edge texts included.
void copy_2d_board(TBitmap& picture);

// The first checked language item in the order French, English, Dutch, Portuguese, Spanish,
// Italian; -1 when none is checked.
int first_checked_language();
// The language of the texts the program writes: the first checked language item, else
// `language`.
int interface_language();
