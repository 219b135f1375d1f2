/*
 * Switches the interface language across the four captioned windows by finding components by name
 * and writing their captions. menu_level_apply checks one language item, writes the caption table
 * and the three state panels, stores language and switches Qt's catalogue. full_apply first stores
 * the language, names the scenes, sets the title and captions the intro labels while the intro is
 * shown, then runs menu_level_apply. The checked language item serves as the current choice:
 * checked_language reads it back for state captions and help files. A main-window Tag of 0 means
 * the intro is still present.
 */
#include "localisation/language_switching.h"

#include <cassert>

#include "localisation/caption_table.h"
#include "localisation/help_files.h"
#include "localisation/intro_texts.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/qt_translations.h"

const char* const language_item_names[kLanguages] = {"Franais1",   "English1", "Nederlands1",
                                                     "Portugues1", "Espanol1", "Italiano1"};

const char* const qt_catalogue_codes[kLanguages] = {"fr", "en", "nl", "pt_BR", "es", "it"};

namespace {

// Ordered as StatePanel, so the enum's integer value indexes this array.
const char* const state_panel_names[kStatePanels] = {"Bas_Haut", "Couleurjoue", "Couleurordi"};

TMenuItem* menu_item(const TForm& form, const char* name) {
  return dynamic_cast<TMenuItem*>(form.FindComponent(name));
}

// Writes a caption into a named component; the intro's components are gone
// once the board is chosen.
void set_caption(const TForm& form, const char* name, const std::string& text) {
  // A missing component is skipped silently here, unlike the asserted lookups in
  // apply_caption_set.
  if (TComponent* c = form.FindComponent(name)) c->SetCaption(text);
}

bool intro_shown(const TForm& main) {
  return main.Tag() == 0;
}

TForm* form_of_row(const CaptionRow& row, const CaptionedForms& forms) {
  switch (row.form) {
    case 1:
      return forms.main;
    case 2:
      return forms.white_library;
    case 3:
      return forms.black_library;
    default:
      // Any form number other than 1, 2 or 3 goes to the analysis window.
      return forms.analysis;
  }
}

}  // namespace

int checked_language(const TForm& main) {
  for (int l = 0; l < kLanguages; ++l)
    if (TMenuItem* item = menu_item(main, language_item_names[l]); item && item->Checked())
      return l;
  return -1;
}

const char* interface_state_caption(const TForm& main, StatePanel panel, int state) {
  int l = checked_language(main);
  // Falls back to French when no item is checked, for example before the first apply.
  return state_caption(panel, state, l < 0 ? kFrench : l);
}

void translate_state_caption(TForm& main, StatePanel panel, int target) {
  TComponent* c = main.FindComponent(state_panel_names[static_cast<int>(panel)]);
  assert(c);
  if (!c) return;
  std::string now = c->Caption();
  std::string translated = translate_state_caption(panel, now, target);
  // Writes only when the text changes; a caption that no table knows stays as it is.
  if (translated != now) c->SetCaption(translated);
}

void apply_caption_set(int target, const CaptionedForms& forms) {
  assert(is_language(target));
  for (const CaptionRow& row : caption_table()) {
    TForm* form = form_of_row(row, forms);
    const char* text = row.texts[target];
    if (row.kind == CaptionKind::Window) {
      form->SetCaption(text);
      continue;
    }
    TComponent* c = form->FindComponent(row.component);
    assert(c && "a captioned component is missing");
    if (c) c->SetCaption(text);
  }
  // The state panels are not in the caption table because their text is their state. Each panel is
  // translated from whatever language it currently shows.
  for (StatePanel panel : {StatePanel::BasHaut, StatePanel::CouleurJoue, StatePanel::CouleurOrdi})
    translate_state_caption(*forms.main, panel, target);
}

void menu_level_apply(int target, const CaptionedForms& forms) {
  assert(is_language(target));
  for (int l = 0; l < kLanguages; ++l)
    if (TMenuItem* item = menu_item(*forms.main, language_item_names[l]))
      item->SetChecked(l == target);
  apply_caption_set(target, forms);
  language = static_cast<uint8_t>(target);
  use_qt_catalogue(qt_catalogue_codes[target]);
}

void set_scene_names(TForm& main) {
  if (intro_shown(main)) {
    if (auto* picture = dynamic_cast<TControl*>(main.FindComponent("Image7"))) picture->Hide();
    set_caption(main, "Label3", kProgramTitle);
    for (const SceneName& scene : scene_names()) set_caption(main, scene.intro_label, scene.name);
  }
  set_caption(main, "Label5", kProgramTitle);
  for (const SceneName& scene : scene_names())
    if (scene.menu_item) set_caption(main, scene.menu_item, scene.name);
}

void full_apply(int target, const CaptionedForms& forms) {
  assert(is_language(target));
  TForm& main = *forms.main;
  language = static_cast<uint8_t>(target);
  set_scene_names(main);
  // The title comes from the main window's Window row, which is found by its empty component name.
  main.SetCaption(find_caption_row(1, "")->texts[target]);
  if (intro_shown(main)) {
    for (const IntroTextRow& row : intro_texts())
      set_caption(main, row.component, row.texts[target]);
    set_caption(main, "Label4", kVersionText);
    set_caption(main, "Label6", kVersionText);
  }
  menu_level_apply(target, forms);
}

void apply_language_on_activation(const CaptionedForms& forms) {
  TForm& main = *forms.main;
  for (const char* name : language_item_names)
    if (TMenuItem* item = menu_item(main, name)) item->SetChecked(false);
  // A stored language outside 0 to 5 skips this step and leaves every item unchecked.
  if (is_language(language)) menu_level_apply(language, forms);
  // English is left out of the scan. If the menu-level apply checked English, or nothing is
  // checked, the loop finds no item and falls through to the full apply of English. For example, a
  // language of 3 checks Portuguese, so full_apply(3) runs.
  for (int l : {kFrench, kPortuguese, kDutch, kSpanish, kItalian})
    if (TMenuItem* item = menu_item(main, language_item_names[l]); item && item->Checked()) {
      full_apply(l, forms);
      return;
    }
  full_apply(kEnglish, forms);
}

void show_help_contents(const TForm& main) {
  // The help file follows the checked menu item, not the language variable.
  Application->SetHelpFile(documentation_help_file(checked_language(main)));
  Application->HelpCommand(HELP_CONTENTS, 0);
}

void show_rules(const TForm& main) {
  Application->SetHelpFile(rules_help_file(checked_language(main)));
  Application->HelpCommand(HELP_CONTENTS, 0);
}
