// "Leçons, exercices et problèmes", "Suivant ->" and "Revoir coup": a lesson's commentary opened
// in the text editor, its game read and shown.
#include <string>

#include "engine/board.h"
#include "engine/think.h"
#include "files/game_files.h"
#include "files/lessons.h"
#include "game_state/game_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/viewers.h"
#include "playing/game_loop.h"
#include "playing/levels.h"
#include "windows/main_form.h"

namespace {

constexpr const char* kLessonFilter = "Fichiers Kelvoro (*.dam)|*.DAM| ";

// The commentary in the editor, then the game; a file that cannot be read has shown the error
// box and leaves the game as it was.
void open_lesson(const std::string& path) {
  open_text_file(commentary_path(path), Form1->Panel10);
  remember_language();
  bool read;
  {
    BusyScope modal;  // nor does the error box's
    read = read_lesson_file(path);
  }
  if (!read) return;
  keep_language();
  check_level_item(level_code, minutes_per_30_moves);
  finish_game_read();
}

}  // namespace

void TForm1::Problmes1Click() {
  stop_search = true;
  run_game_command([] {
    TForm1& f = *Form1;
    f.OpenDialog1->Filter = kLessonFilter;
    f.OpenDialog1->FileName = "*.dam";
    f.OpenDialog1->DefaultExt = "";
    f.OpenDialog1->InitialDir = program_path("Problemes");
    bool chosen;
    {
      BusyScope modal;  // the dialog's own event loop runs no pass
      chosen = f.OpenDialog1->Execute();
    }
    if (!chosen) return;
    const std::string path = f.OpenDialog1->FileName;
    start_lesson_walk(path);
    f.Panel13->Show();
    f.Panel14->Show();
    open_lesson(path);
  });
}

void TForm1::Button1Click() {
  stop_search = true;
  run_game_command([replay = replay_current_problem != 0] {
    const std::string path = replay ? current_lesson() : next_lesson();
    if (!path.empty()) open_lesson(path);
  });
}

void TForm1::Panel14Click() {
  replay_current_problem = 1;
  Button1Click();
  replay_current_problem = 0;
}
