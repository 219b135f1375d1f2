// The 3D scenes: backgrounds, image sets, their cell geometry and what a
// player sees when the cells are drawn over the background.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <string>

#include "data/render/camera.h"
#include "picture_files.h"

namespace {

// Indexed by the picture code used in cell_path and in compose's digit strings, 0 to 4.
const char* const kKinds[5] = {"pv", "pb", "db", "pn", "dn"};
// Scene 2 has no set of its own; compose draws it with set 1.
constexpr int kSets[7] = {1, 3, 4, 5, 6, 7, 8};

// Set 3, code 1, square 17 gives "Images3/pb3_17.bmp" below the game folder.
std::string cell_path(int set, int code, int s) {
  return game_path("Images" + std::to_string(set) + "/" + kKinds[code] + std::to_string(set) + "_" +
                   std::to_string(s) + ".bmp");
}

// Half-open square, kCellSize wide, at square t's corner; the cell tables are indexed 1..32.
bool in_cell(int t, int x, int y) {
  return x >= kCellX[t] && x < kCellX[t] + kCellSize && y >= kCellY[t] && y < kCellY[t] + kCellSize;
}

bool in_other_cell(int s, int x, int y) {
  for (int t = 1; t <= 32; ++t)
    if (t != s && in_cell(t, x, y)) return true;
  return false;
}

// Compares one pixel as three bytes, which relies on load_rgb's 3-byte RGB888 format: pixel x
// starts at byte 3*x of its row.
bool same_pixels(const QImage& a, const QImage& b, int ax, int ay, int bx, int by) {
  return std::equal(a.constScanLine(ay) + 3 * ax, a.constScanLine(ay) + 3 * ax + 3,
                    b.constScanLine(by) + 3 * bx);
}

TEST(ScenePictures, CellTablesFollowTheCameraWithinTwoPixels) {
  for (int s = 1; s <= 32; ++s) {
    const auto c = square_centre(s);
    const auto p = Camera::project(c[0], c[1], 0);
    // A cell is 60 pixels wide, so its corner plus 30 is its centre; the projected square centre
    // at height 0 must lie within 2.01 pixels of it.
    EXPECT_LE(std::hypot(p[0] - (kCellX[s] + 30), p[1] - (kCellY[s] + 30)), 2.01) << "square " << s;
  }
}

TEST(ScenePictures, BackgroundsAre24BitAtTheSizeOfTheView) {
  for (int scene = 1; scene <= 8; ++scene) {
    const std::string path = game_path("damier" + std::to_string(scene) + ".bmp");
    EXPECT_EQ(bmp_fault(path, kSceneWidth, kSceneHeight), "");
  }
}

// Every picture is a 60 x 60 bitmap; "pv" is the background's crop; a piece
// picture changes its cell's own pixels only, never a strip that a
// neighbouring cell also covers, so every drawing order shows the same board.
TEST(ScenePictures, CellPicturesAreCropsPlusOnlyTheirOwnPiece) {
  // For each set and square, the empty picture must equal the background crop. Each piece picture
  // is compared pixel by pixel with that crop, and every pixel it changes must lie outside all the
  // other squares' cells.
  for (int set : kSets) {
    SCOPED_TRACE(::testing::Message() << "set " << set);
    const QImage background = load_rgb(game_path("damier" + std::to_string(set) + ".bmp"));
    ASSERT_FALSE(background.isNull()) << "set " << set;
    for (int s = 1; s <= 32; ++s) {
      std::array<QImage, 5> cell;
      for (int code = 0; code < 5; ++code) {
        ASSERT_EQ(bmp_fault(cell_path(set, code, s), kCellSize, kCellSize), "");
        cell[code] = load_rgb(cell_path(set, code, s));
      }
      // Changed-pixel counts per code; index 0 is never counted.
      int changed[5] = {};
      for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
          const int bx = kCellX[s] + x, by = kCellY[s] + y;
          // ASSERT stops at the first bad pixel, so a wrong crop reports once rather than once for
          // each of its 3600 pixels.
          ASSERT_TRUE(same_pixels(cell[0], background, x, y, bx, by))
              << "pv" << set << "_" << s << " differs from the background at " << x << "," << y;
          for (int code = 1; code < 5; ++code) {
            if (same_pixels(cell[code], cell[0], x, y, x, y)) continue;
            ++changed[code];
            ASSERT_FALSE(in_other_cell(s, bx, by))
                << kKinds[code] << set << "_" << s << " draws into a neighbour's strip at " << x
                << "," << y;
          }
        }
      }
      // Each piece must change more than 300 of the cell's 3600 pixels, and the king more than its
      // man.
      for (int code = 1; code < 5; ++code)
        EXPECT_GT(changed[code], 300) << kKinds[code] << set << "_" << s << " shows no piece";
      EXPECT_GT(changed[2], changed[1])
          << "the king of square " << s << " is no taller than its man";
    }
  }
}

TEST(ScenePictures, NightDiffersFromClassicOnlyOutsideTheCells) {
  const QImage day = load_rgb(game_path("damier1.bmp"));
  const QImage night = load_rgb(game_path("damier2.bmp"));
  ASSERT_EQ(day.size(), night.size());
  long outside_changed = 0;
  for (int y = 0; y < day.height(); ++y) {
    for (int x = 0; x < day.width(); ++x) {
      bool inside = false;
      // Stops scanning squares as soon as one cell holds the pixel.
      for (int s = 1; s <= 32 && !inside; ++s) inside = in_cell(s, x, y);
      const bool same = same_pixels(day, night, x, y, x, y);
      // Both scenes draw with set 1, so inside any cell the two backgrounds must be identical.
      if (inside) {
        ASSERT_TRUE(same) << "at " << x << "," << y;
      }
      if (!same) ++outside_changed;
    }
  }
  // More than a quarter of all pixels must differ outside the cells.
  EXPECT_GT(outside_changed, day.width() * day.height() / 4);
}

// Draws a position from the image set over the background, in the order of
// the repaint, and keeps it for the eye.
QImage compose(int scene, const char* codes) {
  const int set = scene == 2 ? 1 : scene;
  QImage board = load_rgb(game_path("damier" + std::to_string(scene) + ".bmp"));
  QPainter p(&board);
  // Drawn from square 1 to 32, so later cells paint over earlier ones where they overlap; the crop
  // test above makes that order leave the same board.
  for (int s = 1; s <= 32; ++s)
    p.drawImage(kCellX[s], kCellY[s], load_rgb(cell_path(set, codes[s - 1] - '0', s)));
  p.end();
  return board;
}

TEST(ScenePictures, CompositesOfEachSceneAreSavedForViewing) {
  // One digit per square, 32 in all: twelve 3s, eight 0s and twelve 1s.
  const char* start = "33333333333300000000111111111111";
  const char* kings = "03043000300000021002000010002120";
  for (int scene = 1; scene <= 8; ++scene) {
    const QImage a = compose(scene, start), b = compose(scene, kings);
    // A composite of the start position keeps the background between the cells.
    const QImage bg = load_rgb(game_path("damier" + std::to_string(scene) + ".bmp"));
    // The pixel at (5,5) must come through unchanged from the background.
    EXPECT_TRUE(same_pixels(a, bg, 5, 5, 5, 5));
    EXPECT_TRUE(a.save(
        QString::fromStdString(test_output("scene" + std::to_string(scene) + "_start.png"))));
    EXPECT_TRUE(b.save(
        QString::fromStdString(test_output("scene" + std::to_string(scene) + "_kings.png"))));
  }
}

}  // namespace
