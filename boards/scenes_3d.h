// The 3D scenes: their image sets and backgrounds, the click on the 3D picture, blind play.
#pragma once

#include <cstdint>
#include <string>

// The scene whose pictures are loaded: 0 before the first scene, then 1..8.
extern uint8_t board_style;

constexpr int kSceneCount = 8;
constexpr int kCellPixels = 60;

// The image set of scene 1..8: scenes 1 and 2 share set 1.
int scene_image_set(int style);
// The background of scene 1..8 in the program folder: "damier1.bmp" .. "damier8.bmp".
std::string scene_background_file(int style);
// The folder of image set 1, 3..8: "Images1" .. "Images8".
std::string image_set_folder(int set);
// The picture of piece code 0..4 on cell 1..32 in its set's folder, e.g. "pb3_17.bmp".
std::string image_set_file(int set, int code, int cell);
// That picture's path in the program folder.
std::string image_set_path(int set, int code, int cell);

// Loads image set 1, 3..8 into square_images, replacing the set in use. When a file is
// missing or unreadable nothing changes and missing names it.
bool load_image_set(int set, std::string* missing);
// Loads scene 1..8's background as the whole picture of Image5; same failure rule.
bool load_board_picture(int style, std::string* missing);
// The background of the scene whose menu item is checked (blind play shows it bare).
void load_checked_board_picture();
// Unchecks the 2D board item and the eight scene items.
void uncheck_board_items();

// Shows scene 1..8 as its command does. When a picture it needs cannot be read the scene on
// show stays as it was, the error box names the file, and the result is false.
bool show_scene(int style);
// The board choice of an intro button: scene 1..8, or 0 for the 2D board. Image set 1 goes
// first for scenes 1, 2 and the 2D board; a scene whose item is disabled or whose pictures
// cannot be read gives the classic scene, and the 2D board when even that fails.
void show_start_board(int style);

// The cell 1..32 under a point of Image5, 0 off every cell. Edges are outside their cell;
// where cells overlap the lower row wins.
int hit_cell_3d(int x, int y);
// A point of the 2D board that the move entry reads back as cell 1..32; cell 0 gives a point
// off the board.
struct BoardPoint {
  int x;
  int y;
};
BoardPoint click_point_of_cell(int cell);
