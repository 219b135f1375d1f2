// The cells of the 3D picture Image5: where each square's picture goes, and the image set.
#pragma once

#include <cstdint>

class TBitmap;

// Top-left corner in Image5 of the 60 x 60 cell of square 1..32 (entry 0 unused).
extern const int32_t square_x_3d[33];
extern const int32_t square_y_3d[33];
// The image set in use, by piece code 0..4 and cell 1..32; nullptr until a set is loaded.
extern TBitmap* square_images[5][33];
