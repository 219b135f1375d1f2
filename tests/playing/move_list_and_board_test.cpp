// The move list's highlighted line and the position on the board agree at every moment: keys and
// clicks in the list leave the highlight where it is, a double click shows the line's position,
// an analysis ends on the game as it was; a move played then keeps the record up to the position
// on the board.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <vector>

#include "analysis/game_analysis.h"
#include "record/game_record.h"
#include "support/move_clicks.h"
#include "windows/analysis_form.h"

namespace {

class MoveListAndBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_quick_game());
    use_opening_library = false;
    max_search_depth = 3;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(play_first_move_by_clicks()) << i;
    ASSERT_EQ(game_ply, 8);
    record.assign(game_history, game_history + 9);
  }
  void TearDown() override {
    max_search_depth = kMaxIterationDepth;
    use_opening_library = true;
  }

  QListWidget& list() const { return *static_cast<QListWidget*>(Form1->ListBox1->widget()); }

  // The list shows the line of the half-move on the board, and the board that half-move.
  void expect_they_agree(const char* what) const {
    EXPECT_EQ(Form1->ListBox1->ItemIndex(), line_of_ply(game_ply)) << what;
    EXPECT_EQ(std::memcmp(shown_board + 1, game_history[game_ply].squares, kSquares), 0) << what;
  }

  // A move played now keeps the record up to the position on the board.
  void expect_a_move_cuts_the_record_on_the_board() const {
    const int ply = game_ply;
    ASSERT_TRUE(play_first_move_by_clicks());
    EXPECT_GT(game_length, ply);
    for (int k = 0; k <= ply; ++k)
      EXPECT_EQ(std::memcmp(game_history[k].squares, record[k].squares, kSquares), 0) << k;
    EXPECT_EQ(Form1->ListBox1->Items().Count(), (game_length + 1) / 2);
    expect_they_agree("after the move");
  }

  std::vector<HistorySnapshot> record;
};

TEST_F(MoveListAndBoard, KeysAndClicksInTheListLeaveTheHighlightOnTheBoardsLine) {
  double_click_line(*Form1->ListBox1, 0);  // the start position, at an even half-move
  ASSERT_TRUE(settle());
  ASSERT_EQ(game_ply, 0);
  expect_they_agree("the double click");
  for (Qt::Key k : {Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Up,
                    Qt::Key_PageUp, Qt::Key_Right, Qt::Key_3}) {
    QTest::keyClick(&list(), k);
    ASSERT_TRUE(settle());
    expect_they_agree("a key");
  }
  const QPoint line2 = list().visualItemRect(list().item(2)).center();
  QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, line2);
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, 0);
  expect_they_agree("a click");
  save_window_grab("move_list_after_keys");
  expect_a_move_cuts_the_record_on_the_board();
}

TEST_F(MoveListAndBoard, TheDoubleClickedLineIsHighlightedWithItsPosition) {
  Form1->SpeedButton1->Click();  // an odd half-move: the line's White half on show
  ASSERT_TRUE(settle());
  double_click_line(*Form1->ListBox1, 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, 3);
  expect_they_agree("line 2 at an odd half-move");
  double_click_line(*Form1->ListBox1, 3);
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, 7);
  expect_they_agree("line 4 at an odd half-move");
  expect_a_move_cuts_the_record_on_the_board();
}

TEST_F(MoveListAndBoard, AnAnalysisEndsOnTheGameAsItWas) {
  Form1->Dbuteruneanalyse1->Click();
  ASSERT_TRUE(settle());
  EXPECT_EQ(report_line_count, 8);
  EXPECT_EQ(game_ply, 8);
  EXPECT_EQ(game_length, 8);
  expect_they_agree("the walk over");
  Form4->BitBtn4->Click();  // "Fin analyse"
  ASSERT_TRUE(settle());
  Form1->Learn_no->Click();
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, 8);
  EXPECT_EQ(side_to_move, kWhite);
  expect_they_agree("after the analysis");
  save_window_grab("move_list_after_analysis");
  expect_a_move_cuts_the_record_on_the_board();
}

// The analysis window opens beside the board, below the main window's menu bar on its screen,
// and keeps its place when it opens again.
TEST_F(MoveListAndBoard, TheAnalysisWindowOpensBesideTheBoard) {
  auto global_rect = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->window()));
  Form1->Dbuteruneanalyse1->Click();
  ASSERT_TRUE(settle());
  QWidget* window = Form4->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect frame = window->frameGeometry();
  const QRect bar = global_rect(Form1->window()->menuBar());
  const QRect board = global_rect(Form1->Panel10->widget());
  const QRect available = Form1->window()->screen()->availableGeometry();
  EXPECT_GT(frame.top(), bar.bottom());
  EXPECT_TRUE(available.contains(frame));
  // All of it: no button is cut off.
  EXPECT_EQ(Form4->widget()->size(), QSize(633, 313));
  if (available.right() - board.right() >= 160 + 8 + 8) {
    EXPECT_FALSE(frame.intersects(board));
  }
  Form1->window()->grab().save(QString::fromStdString(test_path("main_window.png")));
  Form4->BitBtn4->Click();
  ASSERT_TRUE(settle());
  Form1->Learn_no->Click();
  Form1->SpeedButton1->Click();
  ASSERT_TRUE(settle());
  Form1->Dbuteruneanalyse1->Click();
  ASSERT_TRUE(settle());
  EXPECT_EQ(window->frameGeometry(), frame);
  Form4->BitBtn4->Click();
  ASSERT_TRUE(settle());
  Form1->Learn_no->Click();
}

}  // namespace
