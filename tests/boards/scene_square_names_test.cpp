// Square names on the 3D scenes stay whole whatever is drawn after them: the cells overlap the
// corners of their neighbours, where the names stand.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "boards/board_2d.h"
#include "boards/board_3d_cells.h"
#include "boards/scenes_3d.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "support/main_window.h"

namespace {

::testing::AssertionResult same_pixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (differing++ == 0) first_x = x, first_y = y;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at (" << first_x << ", " << first_y << ")";
}

class SceneSquareNames : public ::testing::Test {
 protected:
  void SetUp() override {
    f = &started_main_window();
    set_program_folder(KELVORO_GAME_DIR);
    f->remplir();
    if (!show_square_names) f->numerotation();
    if (f->Alphabeticalnumber1->Checked()) f->Alphabeticalnumber1Click();
  }
  void TearDown() override {
    if (board_flipped) f->Inverser();
    if (!f->Alphabeticalnumber1->Checked()) f->Alphabeticalnumber1Click();
    if (show_square_names) f->numerotation();
    f->Panel10->SetVisible(false);
    f->remplir();
  }

  // A half-move as the move entry draws it: the piece leaves, the taken pieces go, it lands.
  void play(int from, int to, std::initializer_list<int> taken = {}) {
    const int piece = shown_board[from];
    shown_board[from] = kEmpty;
    draw_square(from, kEmpty);
    for (int t : taken) {
      shown_board[t] = kEmpty;
      draw_square(t, kEmpty);
    }
    shown_board[to] = static_cast<uint8_t>(piece);
    draw_square(to, piece);
    outline_square(to, 0xFFFF00);
  }

  QImage shown() const { return f->Image5->Picture().Bitmap().image(); }

  // The picture with every name written once more on top: the same picture when every name
  // already shows whole.
  QImage with_names_written_again() const {
    TBitmap copy;
    copy.Assign(f->Image5->Picture().Bitmap());
    TCanvas& canvas = copy.Canvas();
    canvas.Font = f->Image5->Canvas().Font;
    canvas.Brush = f->Image5->Canvas().Brush;
    for (int cell = 1; cell <= 32; ++cell)
      canvas.TextOut(square_x_3d[cell], square_y_3d[cell],
                     square_names[board_flipped ? 33 - cell : cell]);
    return copy.image();
  }

  // Compares the names of the picture on show with those of a fresh drawing of the same position:
  // the pixels where a fresh drawing with names differs from one without.
  void expect_names_of_a_fresh_drawing(const std::string& grab) {
    const QImage after = shown();
    after.save(QString::fromStdString(test_path(grab + ".png")));
    EXPECT_TRUE(same_pixels(after, with_names_written_again()));
    f->placer_pions();
    const QImage fresh = shown();
    fresh.save(QString::fromStdString(test_path(grab + "_fresh.png")));
    EXPECT_TRUE(same_pixels(fresh, with_names_written_again()));
    show_square_names = 0;
    f->placer_pions();
    const QImage plain = shown();
    show_square_names = 1;
    f->placer_pions();
    int differing = 0;
    bool named[33] = {};
    for (int y = 0; y < fresh.height(); ++y) {
      for (int x = 0; x < fresh.width(); ++x) {
        if (fresh.pixel(x, y) == plain.pixel(x, y)) continue;
        if (after.pixel(x, y) != fresh.pixel(x, y)) ++differing;
        for (int cell = 1; cell <= 32; ++cell)
          if (x - square_x_3d[cell] >= 0 && x - square_x_3d[cell] < 20 &&
              y - square_y_3d[cell] >= 0 && y - square_y_3d[cell] < 14)
            named[cell] = true;
      }
    }
    EXPECT_EQ(differing, 0) << "name pixels unlike a fresh drawing's";
    for (int cell = 1; cell <= 32; ++cell) EXPECT_TRUE(named[cell]) << "no name on cell " << cell;
  }

  TForm1* f;
};

TEST_F(SceneSquareNames, FlippedAndNumberedNamesStayWholeThroughMovesAndSceneChanges) {
  ASSERT_TRUE(show_scene(1));
  f->Inverser();
  ASSERT_EQ(board_flipped, 1);
  ASSERT_STREQ(square_names[1], "32");
  play(22, 18);
  play(11, 15);
  play(18, 11, {15});
  play(8, 15, {11});
  expect_names_of_a_fresh_drawing("scene_names_flipped_after_moves");
  ASSERT_TRUE(show_scene(5));
  play(21, 17);
  play(12, 16);
  play(17, 14);
  expect_names_of_a_fresh_drawing("scene_names_flipped_scene_5");
}

TEST_F(SceneSquareNames, UnflippedNamesBesideARedrawnSquareStayWhole) {
  ASSERT_TRUE(show_scene(3));
  if (!f->Alphabeticalnumber1->Checked()) f->Alphabeticalnumber1Click();
  ASSERT_STREQ(square_names[15], "e5");
  play(23, 19);  // e3-f4
  play(10, 15);  // d6-e5
  play(19, 10, {15});
  play(6, 15, {10});
  expect_names_of_a_fresh_drawing("scene_names_after_moves");
}

}  // namespace
