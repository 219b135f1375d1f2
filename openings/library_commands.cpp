// The main window's opening-library commands: making a set the active libraries, opening the
// editor of a colour, and the editors' ends.
#include <vector>

#include "base/file_groups.h"
#include "base/file_reading.h"
#include "engine/board.h"
#include "openings/library_editors.h"
#include "openings/opening_lines.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace {

// Does nothing unless both editors exist. It copies the record's opening line into both editors,
// shows the chosen side's opening sheet, reloads that side's active library and then shows the
// editor.
void open_library_editor(int side) {
  if (!Form2 || !Form3) return;
  Form1->Nouvelle_ouv();
  OpeningLibraryForm& editor = library_editor(side);
  editor.Fiche_Ouvertures->Show();
  reload_active_library(side);
  editor.Show();
}

// Both libraries of the set are read before anything is written, and both active libraries are
// saved as one, under the lock of the libraries' saves.
bool switch_to_set(const std::string& chosen, LibraryBoxes* boxes) {
  // The lock is held for the whole switch, so the readiness check, both reads and the save all
  // happen under it.
  const GroupLock lock(library_journal());
  const std::string base = library_set_base(chosen);
  // When this returns false, nothing has been read or written and both active libraries stay as
  // they were.
  if (!library_files_ready(lock,
                           "le jeu " + file_name_of(base) + " n'est pas chargé, " +
                               kWhiteLibraryFile + " et " + kBlackLibraryFile +
                               " ne sont pas modifiés",
                           boxes))
    return false;
  // Indexed by kWhite and kBlack, which must therefore lie in 0 to 1.
  std::vector<std::string> lines[2];
  for (int side : {kWhite, kBlack}) {
    std::string fault;
    // A failed read of either member reports its fault and returns before anything is saved or
    // loaded into memory.
    if (!read_library(resolve_path(library_set_member(base, side)), lines[side], fault)) {
      boxes->push_back(fault);
      return false;
    }
  }
  // The in-memory lines are replaced only after both files are saved, so a failed save leaves them
  // unchanged.
  if (!save_libraries({{active_library_path(kWhite), lines[kWhite]},
                       {active_library_path(kBlack), lines[kBlack]}},
                      boxes))
    return false;
  set_library_lines(kWhite, lines[kWhite]);
  set_library_lines(kBlack, lines[kBlack]);
  return true;
}

}  // namespace

void TForm1::Changerbibliothqueouvertures1Click() {
  if (!Form2 || !Form3) return;
  OpenDialog1->Filter = kLibrarySetFilter;
  OpenDialog1->FileName = "*.ovv";
  OpenDialog1->DefaultExt = "";
  OpenDialog1->InitialDir = program_path("Parametres");
  // Cancelling the dialog leaves the libraries untouched.
  if (!OpenDialog1->Execute()) return;
  LibraryBoxes boxes;
  // The result is ignored; any fault reaches the user through boxes on the next line.
  switch_to_set(OpenDialog1->FileName, &boxes);
  show_library_boxes(boxes);
}

void TForm1::Ouverturespourlesblancs1Click() {
  open_library_editor(kWhite);
}

void TForm1::Ouverturespourlesnoirs1Click() {
  open_library_editor(kBlack);
}

void TForm1::Nouvelle_ouv() {
  if (!Form2 || !Form3) return;
  const std::string line = record_opening_line();
  Form2->Nouvelle_Ouverture->SetText(line);
  Form3->Nouvelle_Ouverture->SetText(line);
}

void TForm1::BitBtn1Click() {
  if (Form2) Form2->Hide();
  if (Form3) Form3->Hide();
}

void TForm1::BitBtn2Click() {
  // Does what BitBtn1Click does, but calls placer_pions before hiding the editors.
  placer_pions();
  if (Form2) Form2->Hide();
  if (Form3) Form3->Hide();
}
