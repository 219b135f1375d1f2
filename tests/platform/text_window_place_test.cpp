// The program's own text and help windows open beside the board, on the board's screen, clear of
// the board and of its window's title and menu bar, and keep their place when they open again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMargins>
#include <QMenuBar>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/test_seams.h"
#include "platform/text_files.h"
#include "platform/viewers.h"
#include "support/test_folder.h"

namespace {

// Each case gives the screen's available area and the board's and window top's rectangles in
// screen coordinates, with the place expected for a 568×512 window; an 8-pixel gap is kept, e.g.
// wide: x 804 = board right 795 + 1 + 8, y 64 = 56 + 8.
TEST(TextWindowPlace, BesideTheBoardWhereverTheScreenHasRoom) {
  const QSize wanted(568, 512);
  const QRect board_at_left(6, 56, 790, 521);
  const QRect top_of_full_screen(0, 0, 1920, 56);
  const struct {
    const char* screen;
    QRect available, board, window_top, place;
    bool whole = false;
  } cases[] = {
      {"wide", QRect(0, 0, 1920, 1040), board_at_left, top_of_full_screen,
       QRect(804, 64, 568, 512)},
      {"1024 wide: a narrow column at the right", QRect(0, 0, 1024, 740), board_at_left,
       QRect(0, 0, 1024, 56), QRect(804, 64, 220, 512)},
      {"second screen", QRect(1920, 0, 1280, 1024), board_at_left.translated(1920, 0),
       QRect(1920, 0, 1280, 56), QRect(2724, 64, 476, 512)},
      {"no room at the right: below", QRect(0, 0, 900, 1200), QRect(6, 56, 790, 521),
       QRect(0, 0, 900, 56), QRect(6, 585, 568, 512)},
      {"a window at the screen's right: left of it", QRect(0, 0, 1920, 1040),
       QRect(1126, 56, 790, 1000), QRect(1120, 0, 800, 56), QRect(0, 64, 568, 512)},
      {"a window low on the screen: above it", QRect(0, 0, 1000, 1200), QRect(6, 656, 990, 521),
       QRect(0, 600, 1000, 56), QRect(0, 0, 568, 512)},
      {"no room anywhere: the right-hand side", QRect(0, 0, 800, 600), board_at_left,
       QRect(0, 0, 800, 56), QRect(232, 64, 568, 512)},
      // A window of fixed controls: a narrow column is no room for it.
      {"whole: no room at the right, below", QRect(0, 0, 1280, 1200), board_at_left,
       QRect(0, 0, 1280, 56), QRect(6, 585, 568, 512), true},
      {"whole: room at the right", QRect(0, 0, 1400, 1040), board_at_left,
       QRect(0, 0, 1400, 56), QRect(804, 64, 568, 512), true},
      {"whole: no room anywhere, the right-hand side", QRect(0, 0, 1280, 1024), board_at_left,
       QRect(0, 0, 1280, 56), QRect(712, 64, 568, 512), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // Without whole, a narrow column is cut to the room left: 1024 − 804 = 220, or 3200 − 2724 =
    // 476 on the second screen; with whole a 476 column is refused, so the window goes below at
    // 585 = 56 + 521 + 8, or to the right edge at 1280 − 568 = 712 when 1024 high leaves no room
    // below.
    const QRect place = place_beside(c.available, c.board, c.window_top, wanted, c.whole);
    EXPECT_EQ(place, c.place);
    EXPECT_TRUE(c.available.contains(place));
    // With no room on any side the window is pushed to the screen's right edge (800 − 568 = 232)
    // and lies over the board, so those cases only check that the place stays on the screen.
    if (std::string(c.screen).find("no room anywhere") == std::string::npos) {
      EXPECT_FALSE(place.intersects(c.board));
      EXPECT_FALSE(place.intersects(c.window_top));
    }
  }
}

// A window with a menu bar and a panel standing for the board, small enough for the offscreen
// screen to leave room beside it.
class BoardWindow : public TForm {
 public:
  BoardWindow() : TForm("BoardWindow") {
    SetClientSize(360, 260);
    auto* menu = new TMainMenu(this, "Menu");
    new TMenuItem(menu, "File", "Fichier");
    board = new TPanel(this, "Board");
    board->SetBounds(6, 0, 300, 250);
  }
  TPanel* board;
};

// Gives the widget's rectangle in screen coordinates, comparable with a top-level window's
// frameGeometry; the size is the widget's own, without any frame.
QRect global_rect(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Runs the same checks for the text viewer and the help viewer, each opened with the board panel
// as the control to open beside.
TEST(TextWindowPlace, EachViewerOpensBesideTheBoardAndKeepsItsPlace) {
  const std::string commentary = test_path("lecon.damt");
  ASSERT_TRUE(write_text_lines(commentary, {"Leçon 3", "Les dames volent."}));
  const std::string rules = std::string(KELVORO_GAME_DIR) + "/RKelvoro_f.hlp";
  const struct {
    const char* viewer;
    std::function<void(const TControl*)> open;
    QWidget* (*window)();
  } viewers[] = {
      {"text", [&](const TControl* board) { open_text_file(commentary, board); }, text_window},
      {"help", [&](const TControl* board) { show_help_document(rules, board); }, help_window},
  };
  for (const auto& v : viewers) {
    SCOPED_TRACE(v.viewer);
    platform_test::reset();
    // Each pass starts with no viewer left open by an earlier pass or test.
    close_viewer_windows();
    BoardWindow main;
    // At the screen's corner the offscreen screen has room at the board's right; the wait below
    // lets the board's window settle before the viewer is placed.
    main.window()->move(0, 0);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));

    v.open(main.board);
    QWidget* viewer = v.window();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // frameGeometry includes the window's decoration, so the checks cover the whole window, not
    // only its client area.
    const QRect frame = viewer->frameGeometry();
    const QRect board = global_rect(main.board->widget());
    const QRect menu_bar = global_rect(main.window()->menuBar());
    EXPECT_FALSE(frame.intersects(board)) << frame.x() << "," << frame.y();
    EXPECT_FALSE(frame.intersects(menu_bar));
    // Strictly right of the board and below the menu bar: the place beside the board, not one
    // below or above it.
    EXPECT_GT(frame.left(), board.right());
    EXPECT_GT(frame.top(), menu_bar.bottom());
    EXPECT_TRUE(main.window()->screen()->availableGeometry().contains(frame));
    EXPECT_EQ(viewer->screen(), main.window()->screen());
    // A window of its own that stays above the board's window.
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_EQ(viewer->parentWidget(), main.window());
    EXPECT_GE(viewer->width(), 160);
    EXPECT_GE(viewer->height(), 120);
    // The screenshots go to the test folder for inspection; whether they are saved is not checked.
    main.window()->grab().save(
        QString::fromStdString(test_path(std::string(v.viewer) + "_main.png")));
    viewer->grab().save(QString::fromStdString(test_path(std::string(v.viewer) + "_viewer.png")));

    // Closed and opened again, it comes back where it was; moved, it comes back where it was put.
    QTest::keyClick(viewer, Qt::Key_Escape);
    ASSERT_FALSE(viewer->isVisible());
    v.open(main.board);
    // Escape only hides the viewer: opening again gives the same widget at the same frame.
    EXPECT_EQ(v.window(), viewer);
    EXPECT_EQ(viewer->frameGeometry(), frame);
    // Moved by 10, 20 so that a kept place can be told from a freshly computed one on the next
    // opening.
    viewer->move(frame.topLeft() + QPoint(10, 20));
    const QRect moved = viewer->frameGeometry();
    QTest::keyClick(viewer, Qt::Key_Escape);
    v.open(main.board);
    EXPECT_EQ(viewer->frameGeometry(), moved);
    // Closed while the board's window of this pass still exists.
    close_viewer_windows();
  }
}

}  // namespace
