// Save, Open and Quit, and the last game resumed at start.
#include <filesystem>
#include <string>

#include "engine/think.h"
#include "files/game_files.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "playing/game_loop.h"
#include "playing/levels.h"
#include "playing/move_entry.h"
#include "record/clocks.h"
#include "record/game_record.h"
#include "windows/main_form.h"

namespace {

constexpr const char* kGameFilter = "Fichiers Kelvoro (*.dam)|*.DAM| ";
// load_game_file sets language to the file's own. The value kept here lets keep_language put back
// the language that was in force before the read.
uint8_t remembered_language = kFrench;

// The menu items in language-code order. l serves as an index directly, so callers pass 0 to
// kLanguages - 1.
TMenuItem* language_item(int l) {
  TForm1& f = *Form1;
  TMenuItem* items[kLanguages] = {f.Franais1,   f.English1, f.Nederlands1,
                                  f.Portugues1, f.Espanol1, f.Italiano1};
  return items[l];
}

// Runs the click handler of the language's menu item. A code outside the six does nothing.
void apply_menu_language(int l) {
  TForm1& f = *Form1;
  switch (l) {
    case kFrench:
      return f.Franais1Click();
    case kEnglish:
      return f.English1Click();
    case kDutch:
      return f.Nederlands1Click();
    case kPortuguese:
      return f.Portugues1Click();
    case kSpanish:
      return f.Espanol1Click();
    case kItalian:
      return f.Italiano1Click();
    default:
      return;
  }
}

// Minutes and language as the window shows them, then the game into path.
bool save_shown_game(const std::string& path) {
  // A count that does not parse or is below 1 is replaced in save_game_file by the level's own
  // minutes.
  minutes_per_30_moves = static_cast<int32_t>(leading_integer(Form1->Nbminutes->Text()));
  language = static_cast<uint8_t>(checked_language_item());
  return save_game_file(path);
}

}  // namespace

// The error-code overload does not throw, so an existing folder or a failed creation still returns
// the path.
std::string saved_games_folder() {
  const std::string folder = program_path("Sauve");
  std::error_code ec;
  std::filesystem::create_directory(folder, ec);
  return folder;
}

// The last checked item wins when several are checked. With none checked, language is returned
// unchanged.
int checked_language_item() {
  int l = language;
  for (int i = 0; i < kLanguages; ++i)
    if (language_item(i)->Checked()) l = i;
  return l;
}

void remember_language() {
  remembered_language = language;
}

// Unchecks every item, then restores the remembered language and runs its handler, so a read never
// changes the language in force.
void keep_language() {
  for (int i = 0; i < kLanguages; ++i) language_item(i)->SetChecked(false);
  language = remembered_language;
  apply_menu_language(language);
}

// Move entry is reset before the record state is rebuilt. The names go to both name captions on
// each side.
void finish_game_read() {
  TForm1& f = *Form1;
  reset_move_entry();
  finish_game_read_state();
  f.placer_pions();
  rebuild_move_list();
  f.Nom_noir->SetCaption(player_name(black_name));
  f.N3D->SetCaption(player_name(black_name));
  f.Nom_blanc->SetCaption(player_name(white_name));
  f.B3D->SetCaption(player_name(white_name));
  show_clocks();
}

// The language is remembered before the load, because a successful load overwrites it. A refused
// file changes nothing, and the start-up game stays.
void resume_last_game() {
  remember_language();
  stop_search = true;
  if (!load_game_file(program_path(kLastGameFile))) return;
  keep_language();
  check_level_item(level_code, minutes_per_30_moves);
  finish_game_read();
}

// placer_pions runs whether the dialog was confirmed or cancelled.
void TForm1::save() {
  SaveDialog1->DefaultExt = "dam";
  SaveDialog1->Filter = kGameFilter;
  SaveDialog1->FileName = "*.dam";
  SaveDialog1->InitialDir = saved_games_folder();
  if (SaveDialog1->Execute()) save_shown_game(SaveDialog1->FileName);
  placer_pions();
}

void TForm1::ouvre() {
  stop_search = true;
  run_game_command([] {
    TForm1& f = *Form1;
    remember_language();
    f.OpenDialog1->Filter = kGameFilter;
    f.OpenDialog1->FileName = "*.dam";
    f.OpenDialog1->DefaultExt = "";
    f.OpenDialog1->InitialDir = saved_games_folder();
    if (!f.OpenDialog1->Execute() || !load_game_file(f.OpenDialog1->FileName)) return;
    keep_language();
    check_level_item(level_code, minutes_per_30_moves);
    finish_game_read();
  });
}

// The game is written to "last32.dam" through program_save_path, then the program ends whether the
// write succeeded or not.
void TForm1::quitter() {
  stop_search = true;
  run_game_command([] {
    save_shown_game(program_save_path(kLastGameFile));
    end_program(0);
  });
}
