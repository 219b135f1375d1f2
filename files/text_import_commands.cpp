// "Ouvrir un fichier texte": the file read whole, its games listed on Panel2, the chosen one
// replayed from its start. Each step runs as a top-level game command; the choice is
// waited for between events, never inside a command.
#include <string>

#include "engine/board.h"
#include "base/file_messages.h"
#include "engine/think.h"
#include "files/text_import.h"
#include "game_state/game_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "playing/game_loop.h"
#include "playing/move_entry.h"
#include "record/clocks.h"
#include "record/game_record.h"
#include "windows/error_box.h"
#include "windows/main_form.h"

namespace {

constexpr int kChoiceWaiting = 256;
constexpr int kChoiceCancelled = 255;
constexpr const char* kTextFilter =
    "Fichiers texte (*.txt)|*.TXT|Fichiers doc (*.doc)|*.DOC|Fichiers Morvel (*.pdn)|*.PDN|";
constexpr const char* kImportCaption = "Ouvrir un fichier texte";

std::string listed_path;  // the file whose games Panel2 lists
std::string listed_text;  // its normalised text

// A message about the file of path, its name first.
void say(const std::string& path, const std::string& text) {
  BusyScope modal;  // a pass reached inside the box only marks itself wanted
  MessageBox(file_name_of(path) + " : " + text, kImportCaption, MB_OK | MB_ICONWARNING);
}

void end_choice() {
  Form1->Panel2->Hide();
  listed_path.clear();
  listed_text.clear();
}

// Replaces the game by game index of the text of path, replayed against the legal moves; a game
// that cannot start keeps the game on show.
void import_game(const std::string& path, const std::string& text, int index) {
  TForm1& f = *Form1;
  const ImportedGame game = parse_text_game(text, index);
  if (const std::string refusal = game_refusal_text(game); !refusal.empty()) {
    say(path, refusal);
    return;
  }
  set_import_lists(game);
  f.Nom_noir->SetCaption(game.black);
  f.N3D->SetCaption(game.black);
  f.Nom_blanc->SetCaption(game.white);
  f.B3D->SetCaption(game.white);
  reset_move_entry();
  f.remplir();
  start_imported_game(game);
  const ReplayResult result = replay_imported_game(game, *window_move_lines());
  f.placer_pions();
  show_clocks();
  if (result.failed >= 0) say(path, result.message);
  if (const std::string notice = replay_notice_text(game, result); !notice.empty())
    say(path, notice);
}

// Reads and lists the file; imports at once when it holds one game.
void read_text_file(const std::string& path) {
  TForm1& f = *Form1;
  import_choice = 0;
  f.ListBox16->Items().Clear();
  std::string bytes;
  if (!read_whole_file(path, bytes)) {
    BusyScope modal;
    show_error_box(read_failure_text(resolve_path(path)));
    return;
  }
  if (const std::string refusal = unreadable_text_refusal(bytes); !refusal.empty()) {
    say(path, refusal);
    return;
  }
  const std::string text = normalised_text(bytes);
  const TextGameListing listing = list_text_games(text);
  if (listing.outside.fault != LayoutFault::kNone) {
    say(path, layout_refusal_text(listing.outside));
    return;
  }
  if (listing.game_count == 0) {
    say(path, "Ce fichier ne contient aucune partie.");
    return;
  }
  if (!text_has_a_start_or_move(text)) {
    say(path, "Aucune partie de ce fichier ne contient de coup : la partie en cours est gardée.");
    return;
  }
  for (int i = 0; i < static_cast<int>(listing.white_names.size()); ++i)
    f.ListBox16->Items().Add(listing_line(i, listing.white_names[i]));
  if (listing.game_count > kMaxListedGames)
    say(path, "Ce fichier contient " + std::to_string(listing.game_count) +
                  " parties : seules les " + std::to_string(kMaxListedGames) +
                  " premières sont listées.");
  if (listing.white_names.size() == 1) return import_game(path, text, 0);
  listed_path = path;
  listed_text = text;
  import_choice = kChoiceWaiting;
  f.Panel2->BringToFront();
  f.Panel2->Show();
}

}  // namespace

void TForm1::Ouvrirunfichiertexte1Click() {
  if (import_choice == kChoiceWaiting) return;  // the list of an earlier file waits
  stop_search = true;
  run_game_command([] {
    if (import_choice == kChoiceWaiting) return;
    TForm1& f = *Form1;
    f.OpenDialog1->Filter = kTextFilter;
    f.OpenDialog1->FileName = "*.txt";
    f.OpenDialog1->DefaultExt = "";
    f.OpenDialog1->InitialDir = program_folder();
    bool chosen;
    {
      BusyScope modal;
      chosen = f.OpenDialog1->Execute();
    }
    if (chosen) read_text_file(f.OpenDialog1->FileName);
  });
}

void TForm1::ListBox16Click() {
  if (import_choice != kChoiceWaiting) return;
  import_choice = ListBox16->ItemIndex();
  const std::string path = listed_path;
  const std::string text = listed_text;
  end_choice();
  if (import_choice < 0) return;
  stop_search = true;
  run_game_command([path, text, index = import_choice] { import_game(path, text, index); });
}

void TForm1::ListeCancelClick() {
  if (import_choice != kChoiceWaiting) return;
  import_choice = kChoiceCancelled;
  end_choice();
}
