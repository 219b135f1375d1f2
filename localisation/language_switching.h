// Switching the interface language: the menu-level and full applies, the
// scene names, the apply of each activation and the help files by language.
#pragma once

#include <string>

#include "localisation/languages.h"
#include "localisation/state_captions.h"

class TForm;

// The four windows whose captions follow the language.
struct CaptionedForms {
  TForm* main;           // Form1
  TForm* white_library;  // Form2
  TForm* black_library;  // Form3
  TForm* analysis;       // Form4
};

// The items of the language submenu, by language.
extern const char* const language_item_names[kLanguages];

// Qt's catalogue for each language (platform/qt_translations.h). Qt's Portuguese
// is Brazil's, as is that of the caption sets.
extern const char* const qt_catalogue_codes[kLanguages];

// The language whose item is checked, or -1 when none is.
int checked_language(const TForm& main);

// The text of a state panel's state in the interface language (the checked
// item's; French before any apply).
const char* interface_state_caption(const TForm& main, StatePanel panel, int state);

// Translates one state panel of the main window to `target`.
void translate_state_caption(TForm& main, StatePanel panel, int target);

// One language's caption set: every row of the caption table, then the three
// state panels.
void apply_caption_set(int target, const CaptionedForms& forms);

// Checks the language's item alone, writes its caption set, stores it in
// `language` and gives Qt's own texts that language.
void menu_level_apply(int target, const CaptionedForms& forms);

// Stores the language, names the scenes, sets the title, captions the intro
// screen while it exists, then runs the menu-level apply.
void full_apply(int target, const CaptionedForms& forms);

// The scene names of the intro screen (while it exists), the menu and the About box.
void set_scene_names(TForm& main);

// What every activation of the main window does after reading the last game:
// unchecks the six items, runs the menu-level apply of `language` (none when
// it is out of range), then the full apply of the checked language, English
// when none is.
void apply_language_on_activation(const CaptionedForms& forms);

// Sets the application's help file to the documentation of the checked
// language and shows its contents.
void show_help_contents(const TForm& main);

// Sets the application's help file to the rules of the checked language and
// shows its contents.
void show_rules(const TForm& main);
