// Every caption of every window is the one of the language shown and fits its control, in each
// of the six languages: the main window in each board state with its pop-up panels, the
// new-game pages, the library editors, the analysis window and the parameter dialog. A grab of
// each is saved per language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "boards/scenes_3d.h"
#include "engine/parameters.h"
#include "localisation/caption_table.h"
#include "localisation/intro_texts.h"
#include "localisation/language_switching.h"
#include "localisation/state_captions.h"
#include "paramedit/parameter_dialog.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "playing/game_end.h"
#include "support/main_window.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

namespace {

const char* const kCodes[kLanguages] = {"fr", "en", "nl", "pt", "es", "it"};

// Places where the layout itself puts a control past its parent or a text past its control, by
// name, with the reason. Each must still be met, so the list cannot go stale.
const std::map<std::string, std::string> kByDesign = {
    {"Form1.Panel10.Image5 outside its parent",
     "the layout places the scene picture 8 pixels above the top of the 3D view"},
};

// Caption rows, as "form.component", of controls no state of the program shows.
const std::set<std::string> kNeverShown = {
    "1.Ouverturespourlesblancs1",
    "1.Ouverturespourlesnoirs1",  // hidden menu items
    "1.Button10",
    "1.Button11",
    "1.Button12",
    "1.Button13",  // on Panel17
};

QString text_of(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

std::string name_of(const TControl* c) {
  std::string name = c->Name();
  for (const TControl* p = c->Parent(); p; p = p->Parent()) name = p->Name() + "." + name;
  return name;
}

// The rectangle a text needs at the top left of `width`, wrapped or on one line.
QRect text_box(const QFontMetrics& fm, const QString& text, int width, bool wrap) {
  if (!wrap) return QRect(0, 0, fm.horizontalAdvance(text), fm.height());
  return fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
}

// The caption sets' texts of a window's controls, by name; 0 for a window that has none.
int form_number(const TControl* c) {
  while (c->Parent()) c = c->Parent();
  const TControl* const forms[] = {Form1, Form2, Form3, Form4};
  for (int n = 1; n <= 4; ++n)
    if (c == forms[n - 1]) return n;
  return 0;
}

const char* const kStatePanelNames[kStatePanels] = {"Bas_Haut", "Couleurjoue", "Couleurordi"};

// The text a control shows, as the user reads it.
QString shown_text(TControl* c) {
  QWidget* w = c->widget();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  if (auto* panel = dynamic_cast<TPanel*>(c); panel && panel->CaptionWidth() > 0)
    return text_of(panel->ElideText(panel->Caption(), panel->CaptionWidth()));
  return text_of(c->Caption());
}

class CaptionFit {
 public:
  CaptionFit(std::string where, int language) : where_(std::move(where)), language_(language) {}

  // Walks every control seen inside root; a window's own title and menus too.
  void walk(TControl* root) {
    QApplication::processEvents();
    if (auto* form = dynamic_cast<TForm*>(root)) check_window(form);
    visit(root);
  }

  std::vector<std::string>& faults() { return faults_; }
  std::set<std::string>& met_by_design() { return met_; }
  // The caption rows whose text was seen, as "form.component".
  const std::set<std::string>& rows_seen() const { return rows_seen_; }

 private:
  void fault(const std::string& what, const std::string& detail) {
    if (kByDesign.count(what)) {
      met_.insert(what);
      return;
    }
    faults_.push_back(where_ + ": " + what + " (" + detail + ")");
  }

  static bool seen(const TControl* c) {
    QWidget* w = c->widget();
    return w->isVisibleTo(w->window());
  }

  void visit(TComponent* component) {
    for (int i = 0; i < component->ComponentCount(); ++i) {
      auto* child = dynamic_cast<TControl*>(component->Components(i));
      if (!child || !seen(child)) continue;
      check_inside_parent(child);
      check_caption(child);
      check_language(child);
      visit(child);
    }
  }

  // A text shown where the language's text was expected.
  void check_text(const std::string& what, const QString& shown, const char* expected) {
    if (shown != QString::fromUtf8(expected))
      faults_.push_back(where_ + ": " + what + " shows \"" + shown.toStdString() + "\", not \"" +
                        expected + "\"");
  }

  // A captioned text in the language: the row of its caption set, or of the intro.
  void check_row_text(int form, const std::string& name, const QString& shown) {
    const std::string where = std::to_string(form) + "." + name;
    if (const CaptionRow* row = find_caption_row(form, name)) {
      rows_seen_.insert(where);
      return check_text(where, shown, row->texts[language_]);
    }
    if (form != 1 || Form1->Tag() != 0) return;
    for (const IntroTextRow& row : intro_texts())
      if (name == row.component) return check_text(where, shown, row.texts[language_]);
  }

  // A state panel shows its state in the language.
  void check_state_panel(int panel, const QString& shown) {
    const std::string text = shown.toStdString();
    const std::optional<int> state = state_of_caption(static_cast<StatePanel>(panel), text);
    if (state)
      check_text(std::string("1.") + kStatePanelNames[panel], shown,
                 state_caption(static_cast<StatePanel>(panel), *state, language_));
  }

  void check_language(TControl* c) {
    const int form = form_number(c);
    if (form == 0) return;
    if (auto* pages = dynamic_cast<TPageControl*>(c)) {
      auto* tabs = qobject_cast<QTabWidget*>(pages->widget());
      for (int i = 0; i < pages->PageCount(); ++i) {
        TTabSheet* page = pages->Pages(i);
        check_row_text(form, page->Name(), tabs->tabText(tabs->indexOf(page->widget())));
      }
      return;
    }
    if (dynamic_cast<TTabSheet*>(c)) return;  // its text is its tab's
    const QString shown = shown_text(c);
    for (int p = 0; p < kStatePanels; ++p)
      if (form == 1 && c->Name() == kStatePanelNames[p]) return check_state_panel(p, shown);
    check_row_text(form, c->Name(), shown);
  }

  // The window's title and the items of its menus.
  void check_window(TForm* form) {
    const int n = form_number(form);
    if (n == 0) return;
    if (const CaptionRow* row = find_caption_row(n, "")) {
      rows_seen_.insert(std::to_string(n) + ".");
      check_text(std::to_string(n) + " title", form->window()->windowTitle(),
                 row->texts[language_]);
    }
    if (TMainMenu* menu = form->Menu())
      for (int i = 0; i < menu->Count(); ++i) check_menu(n, menu->Items(i));
  }

  // An item seen in the menu bar or in an open menu, and the items of its submenu.
  void check_menu(int form, TMenuItem* item) {
    if (!item->Visible() || item->IsSeparator()) return;
    check_row_text(form, item->Name(), item->action()->text());
    for (int i = 0; i < item->Count(); ++i) check_menu(form, item->Items(i));
  }

  void check_inside_parent(TControl* c) {
    if (dynamic_cast<TTabSheet*>(c)) return;  // placed by its page control
    QWidget* w = c->widget();
    QWidget* parent = w->parentWidget();
    if (!parent || parent->rect().contains(w->geometry())) return;
    QRect g = w->geometry(), p = parent->rect();
    fault(name_of(c) + " outside its parent",
          "at " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
              std::to_string(g.width()) + "x" + std::to_string(g.height()) + " in " +
              std::to_string(p.width()) + "x" + std::to_string(p.height()));
  }

  // The box the caption needs, in the control's coordinates; an empty box when it has none.
  // `room` gets the part of the control the text may use.
  QRect caption_need(TControl* c, QRect& room, bool& wrapped) {
    QWidget* w = c->widget();
    const QFontMetrics fm(w->font());
    QStyle* style = w->style();
    wrapped = false;
    room = w->rect();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // Blanks at the end of a label take no room on the screen.
      const QString text = label->text().trimmed();
      if (text.isEmpty()) return {};
      wrapped = label->wordWrap();
      return text_box(fm, text, w->width(), wrapped);
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      if (button->text().isEmpty()) return {};
      const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
      room = w->rect().adjusted(frame + 1, 1, -frame - 1, -1);
      int width = fm.horizontalAdvance(button->text()), height = fm.height();
      auto* bitbtn = dynamic_cast<TBitBtn*>(c);
      if (!button->icon().isNull()) {
        const QSize glyph = button->iconSize();
        if (bitbtn && bitbtn->Layout() == TButtonLayout::blGlyphBottom) {
          width = std::max(width, glyph.width());
          height += 4 + glyph.height();
        } else {
          width += glyph.width() + 4;
        }
      }
      return QRect(0, 0, width, height);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      if (radio->text().isEmpty()) return {};
      QStyleOptionButton option;
      option.initFrom(radio);
      option.text = radio->text();
      room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, w);
      return QRect(0, 0, fm.horizontalAdvance(radio->text()), fm.height());
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (group->title().isEmpty()) return {};
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      option.textAlignment = group->alignment();
      option.lineWidth = 1;
      const QRect label =
          style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w);
      room = w->rect().adjusted(1, 0, -1, 0);
      return QRect(label.x(), label.y(), fm.horizontalAdvance(group->title()), label.height());
    }
    if (dynamic_cast<TPanel*>(c) && !c->Caption().empty()) {
      wrapped = true;
      room = w->rect().adjusted(2, 2, -2, -2);
      return text_box(fm, text_of(c->Caption()), room.width(), true);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      if (edit->text().isEmpty()) return {};
      QStyleOptionFrame option;
      option.initFrom(edit);
      option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
      option.midLineWidth = 0;
      option.state |= QStyle::State_Sunken;
      // The line edit keeps two more pixels on either side of its text.
      room = style->subElementRect(QStyle::SE_LineEditContents, &option, w)
                 .marginsRemoved(edit->textMargins())
                 .adjusted(2, 0, -2, 0);
      return QRect(0, 0, fm.horizontalAdvance(edit->text()), fm.ascent() + fm.descent());
    }
    return {};
  }

  void check_caption(TControl* c) {
    QWidget* w = c->widget();
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return check_tabs(c, tabs);
    QRect room;
    bool wrapped = false;
    const QRect need = caption_need(c, room, wrapped);
    if (need.isEmpty()) return;
    const std::string text = c->Caption().empty() && qobject_cast<QLineEdit*>(w)
                                 ? static_cast<TEdit*>(c)->Text()
                                 : c->Caption();
    if (need.width() > room.width() || need.height() > room.height()) {
      fault(name_of(c) + " \"" + text + "\" cut",
            "needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) +
                ", has " + std::to_string(room.width()) + "x" + std::to_string(room.height()) +
                (wrapped ? " wrapped" : ""));
    }
    // The part of the control the text covers, in its parent's coordinates.
    QRect text_area = need;
    if (dynamic_cast<TPanel*>(c)) {
      text_area.moveCenter(room.center());
    } else if (qobject_cast<QLabel*>(w)) {
      text_area = text_area.intersected(w->rect());
    } else if (!qobject_cast<QGroupBox*>(w)) {
      text_area = room;
    }
    check_not_covered(c, text_area, text);
  }

  // Neither a sibling above the control (other than a panel laid over it) nor one of its own
  // children may lie over its text.
  void check_not_covered(TControl* c, const QRect& text_area, const std::string& text) {
    QWidget* w = c->widget();
    for (QObject* o : w->children()) {
      auto* child = qobject_cast<QWidget*>(o);
      TControl* control = TControl::of(child);
      if (!control || !seen(control)) continue;
      if (child->geometry().intersects(text_area)) {
        fault(name_of(c) + " \"" + text + "\" covered", "by its control " + control->Name());
      }
    }
    QWidget* parent = w->parentWidget();
    if (!parent) return;
    const QRect area = text_area.translated(w->pos());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* sibling = qobject_cast<QWidget*>(siblings[i]);
      TControl* control = TControl::of(sibling);
      if (!control || !seen(control) || dynamic_cast<TPanel*>(control)) continue;
      if (sibling->geometry().intersects(area)) {
        fault(name_of(c) + " \"" + text + "\" covered", "by " + control->Name());
      }
    }
  }

  // Every tab shows its whole text in the width of the page control, without scroll arrows.
  void check_tabs(TControl* c, QTabWidget* tabs) {
    QTabBar* bar = tabs->tabBar();
    for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
      if (arrow->isVisibleTo(bar)) {
        fault(name_of(c) + " tabs overflow", "the tab bar shows scroll arrows");
        break;
      }
    }
    for (int i = 0; i < bar->count(); ++i) {
      const QRect tab = bar->tabRect(i);
      const int need = QFontMetrics(bar->font()).horizontalAdvance(bar->tabText(i)) +
                       bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
      if (tab.width() < need || !bar->rect().contains(tab) ||
          bar->mapTo(tabs, tab.topRight()).x() >= tabs->width()) {
        fault(name_of(c) + " tab \"" + bar->tabText(i).toStdString() + "\" cut",
              "needs " + std::to_string(need) + ", has " + std::to_string(tab.width()));
      }
    }
  }

  std::string where_;
  int language_;
  std::vector<std::string> faults_;
  std::set<std::string> met_;
  std::set<std::string> rows_seen_;
};

CaptionedForms captioned_forms() {
  return {Form1, Form2, Form3, Form4};
}

class FormWalk {
 public:
  void check(TControl* root, const std::string& state, int language, QWidget* grab = nullptr) {
    CaptionFit fit(std::string(kCodes[language]) + " " + state, language);
    fit.walk(root);
    for (std::string& f : fit.faults()) faults_.push_back(std::move(f));
    met_.insert(fit.met_by_design().begin(), fit.met_by_design().end());
    rows_seen_.insert(fit.rows_seen().begin(), fit.rows_seen().end());
    QWidget* widget = grab ? grab : root->widget();
    const QString path = QString::fromStdString(
        (test_folder("caption_fit") / (std::string(kCodes[language]) + "_" + state + ".png"))
            .string());
    EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
  }
  std::vector<std::string> faults_;
  std::set<std::string> met_;
  std::set<std::string> rows_seen_;
};

void show_form(TForm* form) {
  form->Show();
  QApplication::processEvents();
}

TEST(CaptionFit, EveryCaptionShownIsTheLanguagesAndFitsItsControl) {
  test_folder("caption_fit");
  TForm1& f = *Form1;
  FormWalk walk;

  // The layout's fonts resolve to metric-compatible families.
  const std::pair<const char*, const char*> families[] = {
      {"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
      {"Small Fonts", "Liberation Sans"},      {"MS Serif", "Liberation Serif"},
      {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
  for (const auto& [design, installed] : families) {
    QFont font(design);
    font.setPixelSize(11);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), installed) << design;
  }

  ASSERT_TRUE(load_parameter_file(program_path("Parametres/defaut.par")));
  show_form(&f);
  for (int l = 0; l < kLanguages; ++l) {
    // The intro screen.
    f.SetTag(0);
    f.Intro->Show();
    full_apply(l, captioned_forms());
    walk.check(&f, "intro", l, f.window());
  }
  TForm1& g = started_main_window();  // the start-up's state for the 2D board
  g.SetTag(1);
  g.ListBox2->Show();
  g.Joue->Show();
  // The panels the game shows over the board, one at a time, with the tabs of the new-game
  // dialog. Panel17 and Patientez are never shown.
  TControl* const popups[] = {g.Zut,       g.Panel8, g.Nouveau_joueur, g.Efface_j, g.fin_de_parties,
                              g.Match_nul, g.Panel9, g.Joueurs,        g.Panel2,   g.Learn};
  OpeningLibraryForm* const libraries[] = {Form2, Form3};
  for (int l = 0; l < kLanguages; ++l) {
    full_apply(l, captioned_forms());
    // The 2D board, each page of the page control; the set-up panel on its page. The
    // buttons of a rated match are shown too.
    g.Panel10->Hide();
    g.Abandon1->Show();
    g.Abandon2->Show();
    g.Blancs->SetText("Eval stat blancs:-1234");
    g.Noirs->SetText("Eval stat noirs:-1234");
    for (TTabSheet* page : {g.Liste, g.Calcul, g.Probleme0}) {
      g.Onglet->SetActivePage(page);
      g.Probleme->SetVisible(page == g.Probleme0);
      walk.check(&g, "board2d_" + page->Name(), l, g.window());
    }
    g.Probleme->Hide();
    g.Abandon1->Hide();
    g.Abandon2->Hide();
    g.Onglet->SetActivePage(g.Liste);
    for (TControl* popup : popups) {
      popup->Show();
      walk.check(&g, "popup_" + popup->Name(), l, popup->widget());
      popup->Hide();
    }
    // The end of a game with each announcement and the ratings of a match.
    g.Resultat_blanc->SetCaption(rating_change_text("Mister X", 1800, 1812));
    g.Resultat_noir->SetCaption(rating_change_text("Kelvoro", 2050, 2038));
    g.fin_de_parties->Show();
    for (uint8_t kind : {kEndNoMoveAfterHuman, kEndDraw, kEndNoMoveAfterComputer, kEndHumanTime,
                         kEndComputerTime, kEndResigned}) {
      for (bool two_people : {false, true}) {
        g.qui_gagne->SetCaption(
            announce_end({kind, false, true, 1, true, two_people, true, "Mister X", "Kelvoro"})
                .text);
        walk.check(&g, "game_end_" + std::to_string(kind) + (two_people ? "_people" : ""), l,
                   g.fin_de_parties->widget());
      }
    }
    g.fin_de_parties->Hide();
    g.Nouvelle_partie->Show();
    for (TTabSheet* page : {g.Entrainement, g.Match1, g.Humain}) {
      g.Nouvelle_partie->SetActivePage(page);
      walk.check(&g, "new_game_" + page->Name(), l, g.Nouvelle_partie->widget());
    }
    g.Nouvelle_partie->Hide();

    // A 3D scene with its notices and buttons; the refused draw lies over the draw offer.
    ASSERT_TRUE(show_scene(1));
    for (TControl* c : std::initializer_list<TControl*>{g.Label29, g.Label30, g.Label31, g.Abandon,
                                                        g.Panel13, g.Panel14})
      c->Show();
    walk.check(&g, "board3d", l, g.window());
    g.Nulrefus->Show();
    walk.check(g.Panel10, "board3d_draw_refused", l, g.window());
    for (TControl* c : std::initializer_list<TControl*>{g.Label29, g.Label30, g.Label31, g.Abandon,
                                                        g.Panel13, g.Panel14, g.Nulrefus})
      c->Hide();
    g.Panel10->Hide();

    // The secondary windows.
    for (OpeningLibraryForm* library : libraries) {
      library->Fiche_Ouvertures->Show();
      show_form(library);
      walk.check(library, library->Name(), l);
      library->Hide();
    }
    show_form(Form4);
    walk.check(Form4, "Form4", l);
    Form4->Hide();
    // The parameter dialog with the shipped values.
    fill_parameter_edits();
    show_form(Form5);
    walk.check(Form5, "Form5", l);
    Form5->Hide();
  }
  for (const auto& [what, reason] : kByDesign) {
    EXPECT_TRUE(walk.met_.count(what)) << "no longer met: " << what;
    if (walk.met_.count(what)) std::cout << "by design: " << what << ": " << reason << "\n";
  }
  // Every caption row but those of controls never shown was read off the screen.
  for (const CaptionRow& row : caption_table()) {
    const std::string name = std::to_string(row.form) + "." + row.component;
    EXPECT_NE(walk.rows_seen_.count(name), kNeverShown.count(name)) << name;
  }
  for (const std::string& fault : walk.faults_) ADD_FAILURE() << fault;
}

}  // namespace

namespace {

// A control's place in the 3D view's coordinates, wherever it hangs.
QRect place_in_view(TControl* c, QWidget* view) {
  QWidget* w = c->widget();
  return QRect(view->mapFrom(w->window(), w->mapTo(w->window(), QPoint(0, 0))), w->size());
}

// On a 3D scene the notices and buttons beside the board lie on the board picture, in every
// language: the capture notice, the resign, draw and lesson panels, the clocks and the level-0
// notice keep the margin of the right-hand column (its panels end 8 pixels inside the picture);
// the bar along the top lies inside the picture; every text fits its control.
TEST(CaptionFit, EveryNoticeOfA3DSceneLiesOnTheBoardPicture) {
  TForm1& g = started_main_window();
  g.SetTag(1);
  show_form(&g);
  ASSERT_TRUE(show_scene(1));
  QWidget* view = g.Panel10->widget();
  const QRect picture = g.Image5->widget()->geometry().intersected(view->rect());
  constexpr int kColumnMargin = 8;
  const QRect inside_margin = picture.adjusted(0, 0, -kColumnMargin, -kColumnMargin);
  TControl* const beside_board[] = {g.Label29,       g.Label30,        g.Label31, g.Abandon,
                                    g.Proposernul,   g.Nulrefus,       g.Panel13, g.Panel14,
                                    g.Horlogenoir3d, g.Horlogeblanc3d, g.Zut};
  std::vector<std::string> faults;
  for (int l = 0; l < kLanguages; ++l) {
    full_apply(l, captioned_forms());
    for (TControl* c : beside_board) c->Show();
    CaptionFit fit(std::string(kCodes[l]) + " notices", l);
    fit.walk(&g);
    for (std::string& f : fit.faults()) faults.push_back(std::move(f));
    for (int i = 0; i < g.Panel10->ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(g.Panel10->Components(i));
      if (!c || c == g.Image5 || !c->widget()->isVisibleTo(view)) continue;
      const QRect at = place_in_view(c, view);
      if (!picture.contains(at))
        faults.push_back(std::string(kCodes[l]) + ": " + c->Name() + " \"" + c->Caption() +
                         "\" off the board picture, right edge at " +
                         std::to_string(at.right() + 1));
    }
    for (TControl* c : beside_board) {
      const QRect at = place_in_view(c, view);
      if (!inside_margin.contains(at))
        faults.push_back(
            std::string(kCodes[l]) + ": " + c->Name() + " \"" + c->Caption() + "\" within " +
            std::to_string(kColumnMargin) + " pixels of the picture's edge, right edge at " +
            std::to_string(at.right() + 1) + " of " + std::to_string(picture.right() + 1));
    }
    EXPECT_TRUE(g.window()->grab().save(
        QString::fromStdString(test_path(std::string(kCodes[l]) + "_notices.png"))));
    for (TControl* c : beside_board) c->Hide();
  }
  g.Panel10->Hide();
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
