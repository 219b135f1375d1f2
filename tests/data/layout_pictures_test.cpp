// The 2D board pictures, the set-up palette and the layout pictures.
#include "windows/layout_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <iterator>
#include <string>

#include "picture_files.h"

namespace {

// One shipped picture: its path below the game folder and the width and height that bmp_fault must
// find in its header.
struct Expected {
  const char* name;
  int width, height;
};

// The names keep their mixed-case extensions because the second test compares them byte for byte
// with the layout's own table, so "1pba.BMP" and "1pba.bmp" count as different files.
const Expected kPictures[] = {
    {"Images1/1pba.BMP", 60, 60}, {"Images1/1pna.bmp", 60, 60}, {"Images1/1dba.bmp", 60, 60},
    {"Images1/1dna.bmp", 60, 60}, {"Images1/1pva.bmp", 60, 60}, {"Images1/1cache.BMP", 60, 60},
    {"Images1/b48.Bmp", 48, 48},  {"Images1/bd48.Bmp", 48, 48}, {"Images1/n48.Bmp", 48, 48},
    {"Images1/nd48.Bmp", 48, 48}, {"Images1/v48.Bmp", 48, 48},  {"intro1.bmp", 131, 91},
    {"intro2.bmp", 131, 91},      {"intro3.bmp", 131, 91},      {"intro4.bmp", 131, 91},
    {"intro5.bmp", 131, 91},      {"intro6.bmp", 131, 91},      {"intro7.bmp", 131, 91},
    {"intro8.bmp", 131, 91},      {"intro2d.bmp", 131, 91},     {"nav_back.bmp", 32, 32},
    {"nav_forward.bmp", 32, 32},  {"nav_start.bmp", 32, 32},    {"nav_end.bmp", 32, 32},
    {"nav_flip.bmp", 32, 32},     {"clock.bmp", 48, 48},        {"about.bmp", 33, 33},
    {"kelvoro_icon.bmp", 64, 64}};

// bmp_fault returns an empty string for a good file; otherwise its message names the path and the
// fault, so a failure shows both.
TEST(LayoutPictures, EveryPictureIsA24BitBitmapOfItsSize) {
  for (const auto& f : kPictures) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(bmp_fault(game_path(f.name), f.width, f.height), "");
  }
}

// Every picture the layout reads is among them, under the name the program gives it.
TEST(LayoutPictures, EveryPictureTheLayoutReadsHasItsSizeChecked) {
  // Each file the layout reads must appear in kPictures under exactly the same string; a different
  // case or folder prefix fails here even when the file exists on disk.
  for (const LayoutPictureFile& row : kLayoutPictureFiles) {
    SCOPED_TRACE(row.file);
    EXPECT_TRUE(std::any_of(std::begin(kPictures), std::end(kPictures),
                            [&](const Expected& f) { return std::string(f.name) == row.file; }));
  }
}

// Weighted sum of the three channels on a 0..255 scale, with green weighted most: white
// (255,255,255) gives 255 and black gives 0.
float luminance(const QImage& img, int x, int y) {
  const QColor c = img.pixelColor(x, y);
  return 0.3f * c.red() + 0.59f * c.green() + 0.11f * c.blue();
}

// The pieces read as what they are: white lighter than black, the empty
// squares plain, a king's centre unlike its man's (the crown).
TEST(LayoutPictures, PiecesAreTellableApart) {
  // The five file names of one Images1 set, plus the side of its square pictures in pixels.
  struct Set {
    const char *empty, *white_man, *white_king, *black_man, *black_king;
    int size;
  };
  const Set sets[] = {{"1pva.bmp", "1pba.BMP", "1dba.bmp", "1pna.bmp", "1dna.bmp", 60},
                      {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp", 48}};
  for (const Set& s : sets) {
    auto load = [](const char* n) { return load_rgb(game_path(std::string("Images1/") + n)); };
    const QImage empty = load(s.empty), wm = load(s.white_man), wk = load(s.white_king);
    const QImage bm = load(s.black_man), bk = load(s.black_king);
    // c is the centre and q a quarter of the side. For the 60-pixel set the man checks sample
    // (30,15), above the centre, and the king checks sample (30,30); for the 48-pixel set they
    // sample (24,12) and (24,24).
    const int c = s.size / 2, q = s.size / 4;
    // The white man must be more than 40 brighter than the empty square at that point, and the
    // black man more than 40 darker.
    EXPECT_GT(luminance(wm, c, c - q), luminance(empty, c, c - q) + 40) << s.white_man;
    EXPECT_LT(luminance(bm, c, c - q), luminance(empty, c, c - q) - 40) << s.black_man;
    // The crown shows at the centre: the king differs from its man by more than 20 there, in
    // either direction.
    EXPECT_GT(std::abs(luminance(wk, c, c) - luminance(wm, c, c)), 20) << s.white_king;
    EXPECT_GT(std::abs(luminance(bk, c, c) - luminance(bm, c, c)), 20) << s.black_king;
    // An empty square is plain when two opposite corners, (2,2) and (57,57) for the 60-pixel set,
    // differ by less than 25.
    EXPECT_LT(std::abs(luminance(empty, 2, 2) - luminance(empty, s.size - 3, s.size - 3)), 25)
        << s.empty;
  }
  // At (30,30), 1cache.BMP must be more than 40 brighter than the empty square 1pva.bmp.
  EXPECT_GT(luminance(load_rgb(game_path("Images1/1cache.BMP")), 30, 30),
            luminance(load_rgb(game_path("Images1/1pva.bmp")), 30, 30) + 40);
}

}  // namespace
