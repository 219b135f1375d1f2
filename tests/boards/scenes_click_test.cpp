// The click on the 3D picture: which cell it hits, the point it stores for the move entry.
#include <gtest/gtest.h>

#include <QTest>

#include "boards/board_3d_cells.h"
#include "boards/board_geometry.h"
#include "boards/scenes_3d.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "support/main_window.h"

namespace {

TEST(ScenesHitTest, PointsOnEdgesOverlapsAndScenery) {
  struct Case {
    int x, y, cell;
  } cases[] = {
      {198, 100, 5},                  // in the cells of 1 and 5: the lower row wins
      {250, 100, 6},                  // in the cells of 1 and 6
      {220, 100, 1},                  // in cell 1 only
      {197, 80, 0},                   // on the left edge of cell 1
      {198, 80, 1},  {257, 80, 0},    // on its right edge
      {256, 80, 1},  {220, 57, 0},    // on its top edge
      {220, 58, 1},  {220, 117, 0},   // on its bottom edge, clear of row 2
      {220, 116, 1}, {91, 429, 29},   // the corner of the lowest row
      {90, 400, 0},  {470, 320, 27},  // in the cells of 24 and 27
      {20, 20, 0},                    // scenery
      {700, 300, 0}, {-5, 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(hit_cell_3d(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(ScenesHitTest, EveryCellCentreAndInnerCornersHitTheirCell) {
  for (int cell = 1; cell <= 32; ++cell) {
    const int x0 = square_x_3d[cell], y0 = square_y_3d[cell];
    EXPECT_EQ(hit_cell_3d(x0 + 30, y0 + 30), cell) << cell;
    // The bottom inner row is the cell's own, or a lower row's where they overlap.
    EXPECT_GE(hit_cell_3d(x0 + 30, y0 + 59), cell) << cell;
    // The top inner row is shared with the row above at most, which loses.
    EXPECT_EQ(hit_cell_3d(x0 + 30, y0 + 1), cell) << cell;
  }
}

TEST(ScenesHitTest, StoredPointMapsBackToTheCellNormalAndFlipped) {
  for (int cell = 1; cell <= 32; ++cell) {
    const BoardPoint p = click_point_of_cell(cell);
    EXPECT_EQ(point_to_square(p.x, p.y, false), cell) << cell;
    EXPECT_EQ(point_to_square(p.x, p.y, true), 33 - cell) << cell;
    // The move entry's reading: column and row by (v - 20) / 60.
    const int column = (p.x - 20) / 60, row = (p.y - 20) / 60;
    EXPECT_EQ(column / 2 + 4 * row + 1, cell) << cell;
  }
  struct Example {
    int cell, x, y;
  } examples[] = {{1, 115, 58}, {5, 57, 116}, {32, 402, 464}};
  for (const Example& e : examples) {
    EXPECT_EQ(click_point_of_cell(e.cell).x, e.x) << e.cell;
    EXPECT_EQ(click_point_of_cell(e.cell).y, e.y) << e.cell;
  }
  const BoardPoint none = click_point_of_cell(0);
  EXPECT_EQ(point_to_square(none.x, none.y, false), 0);
  EXPECT_EQ(point_to_square(none.x, none.y, true), 0);
  const int s = (none.x - 20) / 60 / 2 + 4 * ((none.y - 20) / 60) + 1;
  EXPECT_LT(s, 1);
}

class ScenesClick : public ::testing::Test {
 protected:
  void SetUp() override {
    f = &started_main_window();
    f->Panel10->SetVisible(true);
    click_pending = 0;
    click_x = click_y = 0;
    stop_search = false;
    computer_to_move = 0;
    match_state = 0;
  }
  void TearDown() override {
    f->Panel10->SetVisible(false);
    f->Arretrflexionparclicsouris1->SetChecked(true);
    computer_to_move = 0;
    match_state = 0;
    click_pending = 0;
    stop_search = false;
  }
  void click(int x, int y) { QTest::mouseClick(f->Image5->widget(), Qt::LeftButton, {}, {x, y}); }
  TForm1* f;
};

TEST_F(ScenesClick, MouseDownStoresTheCellsPointAndStopsTheSearch) {
  click(198, 100);
  EXPECT_EQ(click_pending, 1);
  EXPECT_TRUE(stop_search);
  EXPECT_EQ(click_x, 57);
  EXPECT_EQ(click_y, 116);
  // A click on the scenery replaces the last point by one on no square.
  click(20, 20);
  EXPECT_EQ(click_pending, 1);
  EXPECT_EQ(point_to_square(click_x, click_y, false), 0);
  EXPECT_EQ(point_to_square(click_x, click_y, true), 0);
}

TEST_F(ScenesClick, WhileTheComputerMovesAClickCountsOnlyWhenClicksMayStopIt) {
  struct Case {
    int match;
    bool stop_by_click;
    bool taken;
  } cases[] = {{0, true, true}, {1, true, false}, {5, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    computer_to_move = 1;
    match_state = static_cast<uint8_t>(c.match);
    f->Arretrflexionparclicsouris1->SetChecked(c.stop_by_click);
    click_pending = 0;
    stop_search = false;
    click(220, 100);
    EXPECT_EQ(click_pending, c.taken ? 1 : 0) << c.match << c.stop_by_click;
    EXPECT_EQ(stop_search, c.taken) << c.match << c.stop_by_click;
  }
  // On the human's turn the menu item does not matter.
  computer_to_move = 0;
  click_pending = 0;
  click(220, 100);
  EXPECT_EQ(click_pending, 1);
  EXPECT_EQ(click_x, 115);
  EXPECT_EQ(click_y, 58);
}

}  // namespace
