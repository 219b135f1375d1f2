/*
 * Tests the main window's menu commands through the one shared Form1: the about panel, which help
 * file each checked language opens, where the shared help window opens and that it keeps its
 * place, the independent check-mark toggles, and the close handler. Since every test drives the
 * same form, each one puts back what it changes (French checked again, viewer windows closed,
 * quit_requested reset to 0) so the next test starts from the defaults.
 */
#include "program/window_commands.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "game_state/game_state.h"
#include "localisation/language_switching.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/test_seams.h"
#include "platform/viewers.h"
#include "support/program_folder.h"
#include "windows/main_form.h"

namespace {

// Maps a language index to its menu item: 0 Franais1, 1 English1, 2 Nederlands1, 3 Portugues1, 4
// Espanol1, 5 Italiano1. There is no range check, so l must be 0 to 5.
TMenuItem* language_item(TForm1& f, int l) {
  TMenuItem* items[] = {f.Franais1,   f.English1, f.Nederlands1,
                        f.Portugues1, f.Espanol1, f.Italiano1};
  return items[l];
}

TEST(WindowCommands, AboutPanelShowsAndItsButtonHidesIt) {
  TForm1& f = *Form1;
  f.Apropos1Click();
  EXPECT_TRUE(f.Panel8->Visible());
  f.Panel8->widget()->grab().save(QString::fromStdString(test_path("about_panel.png")));
  f.BitBtn6->Click();
  EXPECT_FALSE(f.Panel8->Visible());
}

TEST(WindowCommands, RulesFileFollowsTheCheckedLanguage) {
  TForm1& f = *Form1;
  // Only French (index 0) and Portuguese (index 3) expect their own rules file; every other
  // language expects the "_e" file.
  const char* expected[] = {"RKelvoro_f.hlp", "RKelvoro_e.hlp", "RKelvoro_e.hlp",
                            "RKelvoro_p.hlp", "RKelvoro_e.hlp", "RKelvoro_e.hlp"};
  for (int l = 0; l < 6; ++l) {
    // Checks exactly one language item, the one under test, so Rgles1Click has a single checked
    // language to follow.
    for (int i = 0; i < 6; ++i) language_item(f, i)->SetChecked(i == l);
    f.Rgles1Click();
    EXPECT_EQ(Application->HelpFile(), expected[l]) << l;
    ASSERT_FALSE(platform_test::shown_help_files().empty());
    EXPECT_NE(platform_test::shown_help_files().back().find(expected[l]), std::string::npos);
  }
  // Leaves French checked again for the tests that follow.
  for (int i = 0; i < 6; ++i) language_item(f, i)->SetChecked(i == 0);
}

// Gives the widget's rectangle in screen coordinates, so it can be compared with the help window's
// frameGeometry, which is also global.
QRect global_rect(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// "Documentation" and "Règles" share one help window: it opens where the lesson's commentary
// opens, beside the board and below the menu bar on the main window's screen, and stays there.
TEST(WindowCommands, HelpOpensBesideTheBoardBelowTheMenuBarAndKeepsItsPlace) {
  TForm1& f = *Form1;
  close_viewer_windows();
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
  f.Guide1Click();
  QWidget* help = help_window();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  const QRect frame = help->frameGeometry();
  const QRect bar = global_rect(f.window()->menuBar());
  const QRect board = global_rect(f.Panel10->widget());
  const QRect available = f.window()->screen()->availableGeometry();
  EXPECT_GT(frame.top(), bar.bottom());
  EXPECT_TRUE(available.contains(frame));
  EXPECT_EQ(help->screen(), f.window()->screen());
  EXPECT_EQ(help->parentWidget(), f.window());
  // Beside the board wherever the screen leaves room for it there.
  if (available.right() - board.right() >= 160 + 8 + 8) {
    EXPECT_FALSE(frame.intersects(board));
  }
  f.window()->grab().save(QString::fromStdString(test_path("main_window.png")));
  help->grab().save(QString::fromStdString(test_path("help_window.png")));

  // Closing hides the window without destroying it: the next command must bring back the same
  // widget with the same frame.
  help->close();
  f.Rgles1Click();
  EXPECT_EQ(help_window(), help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->frameGeometry(), frame);
  // A language switch followed by reopening the help must not move the window.
  f.English1Click();
  f.Guide1Click();
  EXPECT_EQ(help->frameGeometry(), frame);
  f.Franais1Click();
  close_viewer_windows();
}

TEST(WindowCommands, EachToggleChangesOnlyItsOwnCheckMark) {
  TForm1& f = *Form1;
  TMenuItem* items[3] = {f.Bipchaquecoup2, f.Commentaires1, f.Dcomposerlesprises1};
  auto click = [&f](int t) {
    if (t == 0) f.Bipchaquecoup2Click();
    if (t == 1) f.Commentaires1Click();
    if (t == 2) f.Dcomposerlesprises1Click();
  };
  // Every item starts checked, so one click must clear only its own mark and a second click must
  // restore it.
  for (TMenuItem* item : items) item->SetChecked(true);
  for (int t = 0; t < 3; ++t) {
    click(t);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->Checked(), i != t) << t << " " << i;
    click(t);
    EXPECT_TRUE(items[t]->Checked());
  }
}

TEST(WindowCommands, ClosingIsRefusedDuringARatedMatchAndNeverSaves) {
  TForm1& f = *Form1;
  // The saved last-game file; its modification time is compared at the end to show exiter never
  // writes it.
  const std::string last = private_program_folder("program", {"last32.dam"}) + "/last32.dam";
  const auto before = std::filesystem::last_write_time(last);
  // With match_state 1, exiter must refuse by setting caNone and must leave quit_requested at 0.
  match_state = 1;
  TCloseAction action = TCloseAction::caFree;
  f.exiter(action);
  EXPECT_EQ(action, TCloseAction::caNone);
  EXPECT_EQ(quit_requested, 0);
  match_state = 0;
  action = TCloseAction::caFree;
  f.exiter(action);
  EXPECT_NE(action, TCloseAction::caNone);
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(std::filesystem::last_write_time(last), before);
  quit_requested = 0;
}

}  // namespace
