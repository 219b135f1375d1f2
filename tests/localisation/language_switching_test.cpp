// The language applies over the program's real windows.
#include "localisation/language_switching.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPixmap>
#include <QTextBrowser>
#include <QWidget>
#include <map>
#include <string>
#include <utility>

#include "localisation/caption_table.h"
#include "platform/application.h"
#include "platform/test_seams.h"
#include "platform/viewers.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace {

// The four captioned windows in form-number order: main, white library, black library and
// analysis. The by_number table below relies on this order.
CaptionedForms forms() {
  return {Form1, Form2, Form3, Form4};
}

// Returns a named component's caption, or records a failure and returns an empty string when the
// window has no such component.
std::string caption(TForm* form, const char* name) {
  TComponent* c = form->FindComponent(name);
  EXPECT_NE(c, nullptr) << name;
  return c ? c->Caption() : std::string();
}

TMenuItem* item(const char* name) {
  return dynamic_cast<TMenuItem*>(Form1->FindComponent(name));
}

// Adds each language item's Checked flag as 0 or 1, so a result of 1 means exactly one language is
// checked.
int checked_items() {
  int n = 0;
  for (const char* name : language_item_names) n += item(name)->Checked();
  return n;
}

void save_grab(QWidget* widget, const std::string& name) {
  QString path = QString::fromStdString(test_path(name));
  EXPECT_TRUE(widget->grab().save(path)) << name;
}

class LanguageSwitching : public ::testing::Test {
 protected:
  // With Tag 0 the intro labels follow the language, as AfterTheBoardChoiceTheIntroIsLeftAlone
  // shows.
  void SetUp() override {
    Form1->SetTag(0);
    platform_test::reset();
  }
  // Every test ends back in French with the intro following the language, whatever language it
  // chose last.
  void TearDown() override {
    Form1->SetTag(0);
    full_apply(kFrench, forms());
  }
};

}  // namespace

// Index 0 of by_number is empty because windows are numbered from 1. Window-caption rows name the
// window itself and are skipped.
TEST_F(LanguageSwitching, EveryCaptionRowNamesAComponentOfItsWindow) {
  const CaptionedForms f = forms();
  TForm* by_number[] = {nullptr, f.main, f.white_library, f.black_library, f.analysis};
  for (const CaptionRow& row : caption_table()) {
    if (row.kind == CaptionKind::Window) continue;
    TComponent* c = by_number[row.form]->FindComponent(row.component);
    ASSERT_NE(c, nullptr) << row.form << " " << row.component;
    // A row's kind must agree with the component's real type: MenuItem rows name TMenuItem
    // objects, and control rows name anything else.
    EXPECT_EQ(dynamic_cast<TMenuItem*>(c) != nullptr, row.kind == CaptionKind::MenuItem)
        << row.component;
  }
}

// Clicking a language's menu item must set the global language and leave that item as the only one
// checked. It must also rewrite captions on all four windows from that language's column of the
// table.
TEST_F(LanguageSwitching, EachLanguageItemAppliesItsLanguageWithOneCheckMark) {
  for (int l = 0; l < kLanguages; ++l) {
    SCOPED_TRACE(l);
    item(language_item_names[l])->Click();
    EXPECT_EQ(language, l);
    EXPECT_EQ(checked_items(), 1);
    EXPECT_TRUE(item(language_item_names[l])->Checked());
    EXPECT_EQ(checked_language(*Form1), l);
    EXPECT_EQ(Form1->Caption(), find_caption_row(1, "")->texts[l]);
    for (const char* name : {"Fichier1", "Joue", "Label31", "Zut", "Niveau081", "K1700"})
      EXPECT_EQ(caption(Form1, name), find_caption_row(1, name)->texts[l]) << name;
    EXPECT_EQ(caption(Form2, "Fiche_Ouvertures"),
              find_caption_row(2, "Fiche_Ouvertures")->texts[l]);
    EXPECT_EQ(caption(Form3, "Fiche_Ouvertures"),
              find_caption_row(3, "Fiche_Ouvertures")->texts[l]);
    EXPECT_EQ(caption(Form4, "BitBtn3"), find_caption_row(4, "BitBtn3")->texts[l]);
    // Left alone by every language.
    EXPECT_EQ(caption(Form1, "Langue1"), "Idioma/Langue/Language/Taal");
    EXPECT_EQ(caption(Form1, "Espanol1"), "Español");
    EXPECT_EQ(caption(Form1, "Chargerdesleons1"), "Charger des leçons");
    EXPECT_EQ(caption(Form1, "Damier3D4"), "Karakumi");
    EXPECT_EQ(caption(Form1, "Label72"), "Petrograd");
    EXPECT_EQ(caption(Form1, "Label3"), "KELVORO 3D");
  }
}

// Each button is mapped through its own caption, so the test does not rely on which button name
// carries which language.
TEST_F(LanguageSwitching, IntroButtonsRunTheLanguageTheirCaptionNames) {
  const std::map<std::string, int> by_caption = {{"Français", kFrench},  {"English", kEnglish},
                                                 {"Nederlands", kDutch}, {"Portugues", kPortuguese},
                                                 {"Español", kSpanish},  {"Italiano", kItalian}};
  for (const char* name : {"Button5", "Button6", "Button7", "Button8", "Button2", "Button1A"}) {
    auto* button = dynamic_cast<TControl*>(Form1->FindComponent(name));
    ASSERT_NE(button, nullptr) << name;
    int expected = by_caption.at(button->Caption());
    button->Click();
    EXPECT_EQ(language, expected) << name;
    EXPECT_EQ(checked_language(*Form1), expected) << name;
    EXPECT_EQ(checked_items(), 1);
  }
}

// A panel caption that shows a known state is recognised in the current language and rewritten in
// the new one. A caption that is no known state, such as "?", is left unchanged.
TEST_F(LanguageSwitching, StatePanelsKeepTheirStateAcrossLanguages) {
  full_apply(kFrench, forms());
  Form1->FindComponent("Couleurordi")->SetCaption("Ordinateur blanc");
  Form1->FindComponent("Bas_Haut")->SetCaption("Blancs:Haut->Bas");
  Form1->FindComponent("Couleurjoue")->SetCaption("Ordinateur joue");
  item("Espanol1")->Click();
  EXPECT_EQ(caption(Form1, "Couleurordi"), "Ordenador blancas");
  EXPECT_EQ(caption(Form1, "Bas_Haut"), "Bl.:Arriba->Abajo");
  EXPECT_EQ(caption(Form1, "Couleurjoue"), "Ordenador juegue");
  item("Italiano1")->Click();
  EXPECT_EQ(caption(Form1, "Bas_Haut"), "Bianco:Su->Giù");
  // interface_state_caption gives a state's text in the current language without touching the
  // panel.
  EXPECT_STREQ(interface_state_caption(*Form1, StatePanel::CouleurOrdi, kComputerWhite),
               "Calcolatore bianco");
  item("Franais1")->Click();
  EXPECT_EQ(caption(Form1, "Couleurordi"), "Ordinateur blanc");
  EXPECT_EQ(caption(Form1, "Bas_Haut"), "Blancs:Haut->Bas");
  EXPECT_EQ(caption(Form1, "Couleurjoue"), "Ordinateur joue");
  Form1->FindComponent("Couleurjoue")->SetCaption("?");
  item("English1")->Click();
  EXPECT_EQ(caption(Form1, "Couleurjoue"), "?");
  // Puts the panels back into French states, so the full_apply in TearDown meets known captions
  // instead of "?".
  Form1->FindComponent("Couleurordi")->SetCaption("Ordinateur noir");
  Form1->FindComponent("Bas_Haut")->SetCaption("Blancs:Bas->Haut");
  Form1->FindComponent("Couleurjoue")->SetCaption("Joueur joue");
}

// Applying the menu-level captions in any language must leave visibility as it was: the listed
// controls and the Fichier1 item stay hidden, and Aide1 stays shown.
TEST_F(LanguageSwitching, CaptionSetsShowAndHideNothing) {
  const char* hidden[] = {"Zut", "Learn", "Panel13", "Panel14", "Nulrefus", "Nouvelle_partie"};
  for (int l = 0; l < kLanguages; ++l) {
    menu_level_apply(l, forms());
    for (const char* name : hidden) {
      auto* control = dynamic_cast<TControl*>(Form1->FindComponent(name));
      ASSERT_NE(control, nullptr) << name;
      EXPECT_FALSE(control->Visible()) << name;
    }
    EXPECT_FALSE(item("Fichier1")->Visible());
    EXPECT_TRUE(item("Aide1")->Visible());
  }
}

// A stored value outside the known languages, here 6 or 255, falls back to English, while each
// valid value is applied as stored.
TEST_F(LanguageSwitching, ActivationAppliesTheStoredLanguageOrEnglish) {
  struct Case {
    int stored;
    int shown;
  };
  for (Case c : {Case{kPortuguese, kPortuguese}, Case{kSpanish, kSpanish}, Case{kDutch, kDutch},
                 Case{kFrench, kFrench}, Case{6, kEnglish}, Case{255, kEnglish}}) {
    SCOPED_TRACE(c.stored);
    language = static_cast<uint8_t>(c.stored);
    apply_language_on_activation(forms());
    EXPECT_EQ(language, c.shown);
    EXPECT_EQ(checked_language(*Form1), c.shown);
    EXPECT_EQ(checked_items(), 1);
    EXPECT_EQ(Form1->Caption(), find_caption_row(1, "")->texts[c.shown]);
    // The intro is up: its labels follow.
    EXPECT_EQ(caption(Form1, "Label36"), c.shown == kPortuguese ? "Clássico"
                                         : c.shown == kSpanish  ? "Clásico"
                                         : c.shown == kFrench   ? "Classique"
                                                                : "Classic");
  }
}

// With Tag 1 the intro labels keep their captions, but the window title still follows the
// language. Setting Tag back to 0 brings the intro under the language again.
TEST_F(LanguageSwitching, AfterTheBoardChoiceTheIntroIsLeftAlone) {
  full_apply(kFrench, forms());
  Form1->SetTag(1);
  Form1->FindComponent("Label6")->SetCaption("Version 6.20L");
  Form1->FindComponent("Label36")->SetCaption("unchanged");
  full_apply(kEnglish, forms());
  EXPECT_EQ(caption(Form1, "Label36"), "unchanged");
  EXPECT_EQ(caption(Form1, "Damier2d"), "Damier 2D");
  EXPECT_EQ(caption(Form1, "Label5"), "KELVORO 3D");
  EXPECT_EQ(caption(Form1, "Damier3D8"), "Volga River");
  EXPECT_EQ(caption(Form1, "Damier3D7"), "De Luxe ++");
  EXPECT_EQ(Form1->Caption(), "Kelvoro 3D, the game");
  Form1->SetTag(0);
  full_apply(kFrench, forms());
  EXPECT_EQ(caption(Form1, "Label36"), "Classique");
}

// rfind('/') + 1 keeps only the file name. With no slash it gives npos + 1, which is 0, so the
// whole string is compared.
TEST_F(LanguageSwitching, DocumentationFollowsTheCheckedLanguage) {
  const char* expected[kLanguages] = {"Kelvoro.hlp",   "Kelvoro_e.hlp",  "Kelvoro_e.hlp",
                                      "Kelvoro_p.hlp", "Kelvoro_es.hlp", "Kelvoro_e.hlp"};
  for (int l = 0; l < kLanguages; ++l) {
    item(language_item_names[l])->Click();
    item("Guide1")->Click();
    EXPECT_EQ(Application->HelpFile(), expected[l]) << l;
    ASSERT_FALSE(platform_test::shown_help_files().empty());
    const std::string& shown = platform_test::shown_help_files().back();
    EXPECT_EQ(shown.substr(shown.rfind('/') + 1), expected[l]) << l;
  }
}

// Opens each help document through HelpCommand, checks the window as it is shown, then saves an
// image of it to the test folder.
TEST_F(LanguageSwitching, HelpWindowShowsEachHelpDocument) {
  // Each window is titled by its document.
  const std::pair<const char*, const char*> documents[] = {
      {"Kelvoro.hlp", "Kelvoro 3D – Documentation"},
      {"Kelvoro_e.hlp", "Kelvoro 3D – Documentation"},
      {"Kelvoro_p.hlp", "Kelvoro 3D – Documentação"},
      {"Kelvoro_es.hlp", "Kelvoro 3D – Documentación"},
      {"RKelvoro_f.hlp", "Kelvoro 3D – Règles du jeu"},
      {"RKelvoro_e.hlp", "Kelvoro 3D – Rules of the game"},
      {"RKelvoro_p.hlp", "Kelvoro 3D – Regras do jogo"}};
  for (const auto& [file, title] : documents) {
    SCOPED_TRACE(file);
    Application->SetHelpFile(file);
    ASSERT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0));
    auto* browser = qobject_cast<QTextBrowser*>(help_window());
    ASSERT_NE(browser, nullptr);
    // Lets pending events run so the window has its title and content before they are read.
    Application->ProcessMessages();
    EXPECT_EQ(browser->windowTitle().toStdString(), title);
    // Equal cache keys show that the help window carries the main window's icon.
    EXPECT_EQ(browser->windowIcon().cacheKey(), Form1->window()->windowIcon().cacheKey());
    QString text = browser->toPlainText();
    EXPECT_TRUE(text.startsWith("Kelvoro 3D") || text.contains("Kelvoro")) << file;
    EXPECT_FALSE(text.contains("Impossible")) << file;
    EXPECT_FALSE(text.contains("<p>")) << file;  // shown as rich text, not as source
    save_grab(browser, std::string("help_") + file + ".png");
  }
}

// Rules are opened through show_rules. Only French and Portuguese have their own rules file, and
// every other language gets the English one.
TEST_F(LanguageSwitching, RulesFollowTheCheckedLanguage) {
  const char* expected[kLanguages] = {"RKelvoro_f.hlp", "RKelvoro_e.hlp", "RKelvoro_e.hlp",
                                      "RKelvoro_p.hlp", "RKelvoro_e.hlp", "RKelvoro_e.hlp"};
  for (int l = 0; l < kLanguages; ++l) {
    item(language_item_names[l])->Click();
    show_rules(*Form1);
    EXPECT_EQ(Application->HelpFile(), expected[l]) << l;
  }
}
