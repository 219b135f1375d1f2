// Escape closes the help window and the text window, as it closes the program's other windows;
// other keys leave them up, and the next document brings the same window back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/test_seams.h"
#include "platform/text_files.h"
#include "platform/viewers.h"
#include "support/test_folder.h"

namespace {

// One viewer under test: open shows its document, and window returns the viewer's widget so it can
// be checked after each key.
struct Viewer {
  const char* name;
  std::function<void()> open;
  std::function<QWidget*()> window;
};

TEST(ViewerKeys, EscapeClosesTheHelpAndTheTextWindow) {
  platform_test::reset();
  const std::string commentary = test_path("lecon.damt");
  ASSERT_TRUE(write_text_lines(commentary, {"Leçon 1", "Les pions avancent."}));
  // The help viewer is opened here without a board control to open beside.
  const Viewer viewers[] = {
      {"help", [] { show_help_document(program_path("RKelvoro_f.hlp")); }, help_window},
      {"text", [&] { open_text_file(commentary); }, text_window},
  };
  for (const Viewer& v : viewers) {
    SCOPED_TRACE(v.name);
    v.open();
    QWidget* window = v.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(
        window->grab().save(QString::fromStdString(test_path(std::string(v.name) + ".png"))));
    // Moving keys and Return must leave the window up, and so must Shift+Escape: only plain Escape
    // closes it.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Return})
      QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Opening again shows the same widget, not a new one, and the last Escape leaves it closed for
    // any later test.
    v.open();
    EXPECT_EQ(v.window(), window);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
  }
}

}  // namespace
