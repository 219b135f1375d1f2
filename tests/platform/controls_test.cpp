/*
 * Exercises the platform's control wrappers over Qt widgets. The shared Window fixture builds a
 * form with a menu, two panels holding edits and bitmap buttons, a radio button, a list and a page
 * control. Every event handler appends a name to `clicked`. Each test drives the widgets through
 * QTest input, actions or setters, then compares that log with the events it expects. The Controls
 * fixture shows and activates the window before each test so that key clicks and focus changes
 * reach it. Free-standing tests cover the string list, how bitmap buttons are drawn and how label
 * captions are shown.
 */
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>

#include "platform/menus.h"
#include "support/test_folder.h"
#include "support/typing.h"

namespace {

// A small window with one of everything that has events.
class Window : public TForm {
 public:
  // Builds the whole control tree here, passing each control its parent as owner, which is how
  // FindComponent later reaches nested controls and menu items.
  Window() : TForm("Window") {
    SetClientSize(400, 300);
    menu = new TMainMenu(this, "Menu");
    // The third argument is the caption (ADashCaptionIsABareSeparator reads it back through
    // Caption()); the optional fourth is the shortcut text.
    file = new TMenuItem(menu, "File", "Fichier");
    option = new TMenuItem(file, "Option", "Option", "Ctrl+K");
    option->SetChecked(true);
    copy = new TMenuItem(file, "Copy", "Ordinateur", "Ctrl+C");
    hidden_menu = new TMenuItem(menu, "Hidden", "Caché");
    // The menu is hidden so that its item's Ctrl+N shortcut can be shown to fire nothing.
    hidden_menu->SetVisible(false);
    hidden_item = new TMenuItem(hidden_menu, "HiddenItem", "Nouveau", "Ctrl+N");
    for (TMenuItem* item : {option, copy, hidden_item}) {
      // Each lambda captures its own item and logs Name() rather than the caption, so caption
      // changes made by a test do not alter what is logged.
      item->OnClick = [this, item] { clicked.push_back(item->Name()); };
    }
    panel = new TPanel(this, "Panel");
    panel->SetBounds(10, 10, 200, 100);
    edit = new TEdit(panel, "Edit");
    edit->SetBounds(8, 8, 100, 21);
    ok = new TBitBtn(panel, "Ok");
    ok->SetBounds(8, 40, 80, 25);
    // Kind bkOK makes this the button that Enter presses for its panel, and bkCancel below is the
    // one Escape presses, as EnterAndEscapeAnswerThePanelHoldingTheFocus checks.
    ok->SetKind(TBitBtnKind::bkOK);
    cancel = new TBitBtn(panel, "Cancel");
    cancel->SetBounds(100, 40, 80, 25);
    cancel->SetKind(TBitBtnKind::bkCancel);
    // The second panel has an OK button but no cancel button, so Escape there must click nothing.
    other = new TPanel(this, "Other");
    other->SetBounds(220, 10, 150, 100);
    other_edit = new TEdit(other, "OtherEdit");
    other_edit->SetBounds(8, 8, 100, 21);
    other_ok = new TBitBtn(other, "OtherOk");
    other_ok->SetBounds(8, 40, 80, 25);
    other_ok->SetKind(TBitBtnKind::bkOK);
    radio = new TRadioButton(this, "Radio");
    radio->SetBounds(10, 120, 100, 20);
    list = new TListBox(this, "List");
    list->SetBounds(10, 150, 100, 100);
    tabs = new TPageControl(this, "Tabs");
    tabs->SetBounds(200, 150, 190, 140);
    first = new TTabSheet(tabs, "First");
    first->SetCaption("Un");
    second = new TTabSheet(tabs, "Second");
    second->SetCaption("Deux");
    ok->OnClick = [this] { clicked.push_back("Ok"); };
    cancel->OnClick = [this] { clicked.push_back("Cancel"); };
    other_ok->OnClick = [this] { clicked.push_back("OtherOk"); };
    radio->OnClick = [this] { clicked.push_back("Radio"); };
    list->OnClick = [this] { clicked.push_back("List"); };
    // OnChanging runs before the switch, so ActivePage() still names the old page; setting allow
    // from allow_change lets a test veto the change.
    tabs->OnChanging = [this](bool& allow) {
      clicked.push_back("Changing:" + tabs->ActivePage()->Name());
      allow = allow_change;
    };
    tabs->OnChange = [this] { clicked.push_back("Change:" + tabs->ActivePage()->Name()); };
  }
  TMainMenu* menu;
  TMenuItem *file, *option, *copy, *hidden_menu, *hidden_item;
  TPanel *panel, *other;
  TEdit *edit, *other_edit;
  TBitBtn *ok, *cancel, *other_ok;
  TRadioButton* radio;
  TListBox* list;
  TPageControl* tabs;
  TTabSheet *first, *second;
  // Tab changes go through unless a test clears this.
  bool allow_change = true;
  // This is an ordered log of every handler that fired. Tests compare the whole vector, so order
  // and duplicates both count.
  std::vector<std::string> clicked;
};

class Controls : public ::testing::Test {
 protected:
  // gtest builds a fresh fixture, and so a fresh Window, for each test; SetUp only has to show and
  // activate it.
  void SetUp() override {
    window.Show();
    QApplication::setActiveWindow(window.window());
    // Waits up to 60 s for activation; if activation fails, the assertion ends SetUp and the test
    // does not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window(), 60000));
  }
  Window window;
};

// Setters called from code must fire no handler. processEvents flushes queued signals, so a
// deferred emission would still land in `clicked` before the check.
TEST_F(Controls, PropertiesSetFromCodeFireNoEvent) {
  window.option->SetChecked(false);
  window.option->SetCaption("Autre");
  window.radio->SetChecked(true);
  window.radio->SetCaption("Radio");
  window.edit->SetText("texte");
  window.list->Items().Add("a");
  window.list->Items().Add("b");
  // Index 1 selects "b", the second item added.
  window.list->SetItemIndex(1);
  window.tabs->SetActivePage(window.second);
  window.panel->SetCaption("Titre");
  QApplication::processEvents();
  EXPECT_TRUE(window.clicked.empty());
  EXPECT_EQ(window.tabs->ActivePage(), window.second);
  EXPECT_EQ(window.list->ItemIndex(), 1);
}

TEST_F(Controls, TheUsersActionsFireTheirEvents) {
  QTest::mouseClick(window.ok->widget(), Qt::LeftButton);
  // Clicks at (6,10), near the left edge of the 100 x 20 radio control.
  QTest::mouseClick(window.radio->widget(), Qt::LeftButton, {}, QPoint(6, 10));
  window.list->Items().Add("ligne");
  // The raw QListWidget gives the item's on-screen rectangle; the click goes to the viewport,
  // which is the widget that receives an item view's mouse events.
  auto* list = static_cast<QListWidget*>(window.list->widget());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(window.clicked, (std::vector<std::string>{"Ok", "Radio", "List"}));
  EXPECT_EQ(window.list->ItemIndex(), 0);
}

// Triggering a checkable item runs its handler but leaves the check state as the code set it, both
// when checked and when unchecked, so the log ends up as two "Option" entries.
TEST_F(Controls, ChoosingAMenuItemNeverTogglesItsCheckMark) {
  window.option->action()->trigger();
  EXPECT_TRUE(window.option->Checked());
  EXPECT_TRUE(window.option->action()->isChecked());
  window.option->SetChecked(false);
  window.option->action()->trigger();
  EXPECT_FALSE(window.option->Checked());
  EXPECT_EQ(window.clicked, (std::vector<std::string>{"Option", "Option"}));
}

TEST_F(Controls, ADashCaptionIsABareSeparator) {
  // A separator with a text would be drawn as a titled section.
  TMenuItem* line = new TMenuItem(window.file, "Line", "-");
  EXPECT_TRUE(line->action()->isSeparator());
  EXPECT_TRUE(line->action()->text().isEmpty());
  EXPECT_EQ(line->Caption(), "-");
  // Giving a separator a real caption turns it back into an ordinary action carrying that text.
  line->SetCaption("Copier");
  EXPECT_FALSE(line->action()->isSeparator());
  EXPECT_EQ(line->action()->text(), "Copier");
}

// Of the four Ctrl+K and Ctrl+N presses, only the first reaches an item. The later ones hit a
// disabled item, an item under a disabled menu, and an item under a hidden menu.
TEST_F(Controls, ShortcutsFireOnlyForUsableItems) {
  QWidget* target = window.client();
  QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
  window.option->SetEnabled(false);
  QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
  window.option->SetEnabled(true);
  window.file->SetEnabled(false);
  QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
  window.file->SetEnabled(true);
  QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);  // its menu is hidden
  EXPECT_EQ(window.clicked, std::vector<std::string>{"Option"});
}

// With focus in an edit that has a selection, Ctrl+C copies the text and the Copy item stays
// silent. With focus on the client area, the same keys fire Copy.
TEST_F(Controls, CtrlCCopiesInAnEditAndIsTheMenusElsewhere) {
  window.edit->SetText("a copier");
  auto* line = static_cast<QLineEdit*>(window.edit->widget());
  line->setFocus();
  line->selectAll();
  // The clipboard is cleared first so that the text checked afterwards can only come from this
  // copy.
  QApplication::clipboard()->clear();
  QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a copier"));
  EXPECT_TRUE(window.clicked.empty());
  window.client()->setFocus();
  QTest::keyClick(window.client(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(window.clicked, std::vector<std::string>{"Copy"});
}

// An edit's length counts characters, a character outside the 16-bit range being one: what
// goes past it is cut from what was put in, typed, pasted or set.
TEST_F(Controls, AnEditsLengthCountsCharacters) {
  auto* line = static_cast<QLineEdit*>(window.edit->widget());
  // The limit is 5 characters. For example, typing "ab🎲🐉c🎲" (6 characters, 8 UTF-16 units) keeps
  // "ab🎲🐉c", which is 5 characters even though it is 7 units long.
  window.edit->SetMaxLength(5);
  line->setFocus();
  // Each case gives the text before, a cursor position counted within `before`, the action that
  // puts text in, and the expected text.
  const struct {
    const char* what;
    std::string before;
    int cursor;  // where the text goes in
    std::function<void()> put_in;
    std::string after;
  } cases[] = {
      {"typed", "", 0, [&] { type_characters(line, "ab🎲🐉c🎲"); }, "ab🎲🐉c"},
      {"typed in the middle", "ab🎲🐉c", 2, [&] { type_characters(line, "x"); }, "ab🎲🐉c"},
      {"pasted", "a", 1,
       [&] {
         // Six dice pasted after "a": only four fit, giving 1 + 4 = 5 characters.
         QApplication::clipboard()->setText(QString::fromUtf8("🎲🎲🎲🎲🎲🎲"));
         QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
       },
       "a🎲🎲🎲🎲"},
      {"pasted in the middle", "ab", 1,
       [&] {
         // Four dragons pasted between "a" and "b": the text already holds 2 characters, so three
         // fit.
         QApplication::clipboard()->setText(QString::fromUtf8("🐉🐉🐉🐉"));
         QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
       },
       "a🐉🐉🐉b"},
      {"set", "", 0, [&] { window.edit->SetText("🎲🎲🎲🎲🎲🎲🎲"); }, "🎲🎲🎲🎲🎲"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts again from its own text, so no case depends on the one before it.
    window.edit->SetText(c.before);
    // Converts the cursor to UTF-16 units through QString; left() clamps it to the length of
    // `before`, so "a" with cursor 1 gives position 1.
    line->setCursorPosition(QString::fromStdString(c.before).left(c.cursor).size());
    c.put_in();
    EXPECT_EQ(window.edit->Text(), c.after);
  }
  EXPECT_TRUE(window.clicked.empty());
}

// Enter in the first panel's edit clicks its Ok and Escape clicks its Cancel. Keypad Enter in the
// other panel clicks OtherOk, and Escape there has no cancel button to click.
TEST_F(Controls, EnterAndEscapeAnswerThePanelHoldingTheFocus) {
  window.edit->widget()->setFocus();
  QTest::keyClick(window.edit->widget(), Qt::Key_Return);
  QTest::keyClick(window.edit->widget(), Qt::Key_Escape);
  window.other_edit->widget()->setFocus();
  QTest::keyClick(window.other_edit->widget(), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(window.other_edit->widget(), Qt::Key_Escape);  // no cancel button there
  EXPECT_EQ(window.clicked, (std::vector<std::string>{"Ok", "Cancel", "OtherOk"}));
}

// Focus sits on the client area, outside both panels. With Other hidden, Return reaches Panel's
// Ok. Once Panel is hidden too, Return and Escape click nothing, which leaves only "Ok" in the
// log.
TEST_F(Controls, AHiddenPanelsButtonsNeverAnswer) {
  window.other->Hide();
  window.client()->setFocus();
  QTest::keyClick(window.client(), Qt::Key_Return);
  window.panel->Hide();
  QTest::keyClick(window.client(), Qt::Key_Return);
  QTest::keyClick(window.client(), Qt::Key_Escape);
  EXPECT_EQ(window.clicked, std::vector<std::string>{"Ok"});
}

// On the first click the veto logs "Changing:First" and the page stays First, with no Change
// event. On the second click the log gets "Changing:First" again and then "Change:Second".
TEST_F(Controls, ATabChangeAsksFirstWithTheOldPageStillActive) {
  auto* bar = static_cast<QTabWidget*>(window.tabs->widget())->tabBar();
  window.allow_change = false;
  // The centre of tab 1 is the "Deux" tab, that is, the Second sheet.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(window.tabs->ActivePage(), window.first);
  window.allow_change = true;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(window.tabs->ActivePage(), window.second);
  EXPECT_EQ(window.clicked,
            (std::vector<std::string>{"Changing:First", "Changing:First", "Change:Second"}));
}

// The lookup goes through panels, menus (even a hidden one) and tab sheets, and gives nullptr for
// an unknown name. It returns the object itself, so setting a caption through it changes `copy`.
TEST_F(Controls, FindComponentReachesNestedControlsAndMenuItems) {
  EXPECT_EQ(window.FindComponent("Edit"), window.edit);
  EXPECT_EQ(window.FindComponent("HiddenItem"), window.hidden_item);
  EXPECT_EQ(window.FindComponent("Second"), window.second);
  EXPECT_EQ(window.FindComponent("Absent"), nullptr);
  window.FindComponent("Copy")->SetCaption("Copier");
  EXPECT_EQ(window.copy->Caption(), "Copier");
}

TEST_F(Controls, ReleasingAPanelReleasesWhatItHolds) {
  // Deleting a panel takes its children out of the form's lookup too, while the other panel's
  // children stay reachable.
  delete window.other;
  EXPECT_EQ(window.FindComponent("Other"), nullptr);
  EXPECT_EQ(window.FindComponent("OtherEdit"), nullptr);
  EXPECT_EQ(window.FindComponent("Edit"), window.edit);
}

// A sorted list inserts each line in order and keeps duplicates. Add returns the insertion index:
// "10-14 " lands at 2, because a leading space sorts before a digit. Set and Delete do not
// re-sort: after 5 lines and one Delete the count is 4, and "autre" stays at index 0.
TEST(StringList, KeepsASortedListInOrder) {
  TStrings lines;
  lines.SetSorted(true);
  for (const char* line : {"21-17 ", " 9-13 ", "22-18 ", " 9-13 "}) lines.Add(line);
  EXPECT_EQ(lines.lines(), (std::vector<std::string>{" 9-13 ", " 9-13 ", "21-17 ", "22-18 "}));
  EXPECT_EQ(lines.Add("10-14 "), 2);
  lines.Set(0, "autre");
  lines.Delete(1);
  EXPECT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines[0], "autre");
}

// A failed load leaves the old lines in place; a save followed by a load into a fresh list gives
// back the same lines.
TEST(StringList, AFileThatCannotBeReadChangesNothing) {
  TStrings lines;
  lines.Add("garde");
  EXPECT_FALSE(lines.LoadFromFile(test_path("absent.ouv")));
  EXPECT_EQ(lines.lines(), std::vector<std::string>{"garde"});
  std::string path = test_path("lines.ouv");
  ASSERT_TRUE(lines.SaveToFile(path));
  TStrings again;
  ASSERT_TRUE(again.LoadFromFile(path));
  EXPECT_EQ(again.lines(), lines.lines());
}

// The mean row of the reddish pixels (the cancel picture's cross) and of the dark ones (the
// caption) of a button as drawn.
struct Ink {
  // Holds sums of coordinates while pixels are counted, then the means once ink_of divides them.
  double picture_y = 0, caption_y = 0, picture_x = 0, caption_x = 0;
};
// Grabs the widget as drawn and sorts its pixels. A pixel is "picture" when red exceeds both green
// and blue by more than 60, for example (200,40,40). It is "caption" when all three channels are
// under 80, for example (60,60,60). Every other pixel is ignored.
Ink ink_of(TBitBtn& button) {
  const QImage image = button.widget()->grab().toImage();
  Ink ink;
  int pictures = 0, captions = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > c.green() + 60 && c.red() > c.blue() + 60) {
        ink.picture_y += y, ink.picture_x += x, ++pictures;
      } else if (c.red() < 80 && c.green() < 80 && c.blue() < 80) {
        ink.caption_y += y, ink.caption_x += x, ++captions;
      }
    }
  }
  // If a class is empty its mean becomes 0/0, NaN, which makes the callers' comparisons fail as
  // well as these checks.
  EXPECT_GT(pictures, 0);
  EXPECT_GT(captions, 0);
  ink.picture_y /= pictures, ink.picture_x /= pictures;
  ink.caption_y /= captions, ink.caption_x /= captions;
  return ink;
}

// The default layout puts the picture left of the caption, on about the same row (within 4 px).
// blGlyphBottom puts it more than 8 px lower, on about the same column (within 6 px). Kind
// bkCancel also supplies the caption "Annuler".
TEST(BitmapButton, PutsItsPictureLeftOfTheCaptionOrUnderIt) {
  TForm form("Buttons");
  form.SetClientSize(200, 100);
  auto* left = new TBitBtn(&form, "Left");
  left->SetBounds(8, 8, 97, 41);
  left->SetKind(TBitBtnKind::bkCancel);
  auto* under = new TBitBtn(&form, "Under");
  under->SetBounds(112, 8, 65, 41);
  under->SetKind(TBitBtnKind::bkCancel);
  under->SetLayout(TButtonLayout::blGlyphBottom);
  EXPECT_EQ(left->Layout(), TButtonLayout::blGlyphLeft);
  form.Show();
  QApplication::processEvents();
  const Ink beside = ink_of(*left);
  EXPECT_LT(beside.picture_x, beside.caption_x);
  EXPECT_NEAR(beside.picture_y, beside.caption_y, 4);
  const Ink below = ink_of(*under);
  EXPECT_GT(below.picture_y, below.caption_y + 8);
  EXPECT_NEAR(below.picture_x, below.caption_x, 6);
  EXPECT_EQ(under->Caption(), "Annuler");
  form.Hide();
}

// A label's caption may be a player's name: markup in it is shown as typed, never applied.
TEST(Label, ShowsMarkupInItsCaptionAsText) {
  TForm form("Labels");
  form.SetClientSize(300, 60);
  auto* label = new TLabel(&form, "Name");
  label->SetBounds(8, 8, 280, 20);
  label->SetCaption("<b>Ana</b>");
  auto* shown = static_cast<QLabel*>(label->widget());
  // Plain-text format keeps the tags as characters instead of applying them.
  EXPECT_EQ(shown->textFormat(), Qt::PlainText);
  EXPECT_EQ(shown->text(), QString("<b>Ana</b>"));
  // The size hint, less the margins, equals the width of the literal string, so the tags are laid
  // out as visible text.
  EXPECT_EQ(shown->sizeHint().width() - shown->contentsMargins().left() -
                shown->contentsMargins().right(),
            shown->fontMetrics().horizontalAdvance("<b>Ana</b>"));
}

}  // namespace
