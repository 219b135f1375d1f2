// The main window's opening-library commands: making a set the active libraries, opening the
// editor of a colour, and the editors' ends.
#include <vector>

#include "base/file_groups.h"
#include "engine/board.h"
#include "openings/library_editors.h"
#include "openings/opening_lines.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "windows/error_box.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace {

void open_library_editor(int side) {
  if (!Form2 || !Form3) return;
  Form1->Nouvelle_ouv();
  OpeningLibraryForm& editor = library_editor(side);
  editor.Fiche_Ouvertures->Show();
  reload_active_library(side);
  editor.Show();
}

}  // namespace

// Both libraries of the set are read before anything is written, and both active libraries are
// saved as one.
void TForm1::Changerbibliothqueouvertures1Click() {
  if (!Form2 || !Form3) return;
  OpenDialog1->Filter = kLibrarySetFilter;
  OpenDialog1->FileName = "*.ovv";
  OpenDialog1->DefaultExt = "";
  OpenDialog1->InitialDir = program_path("Parametres");
  if (!OpenDialog1->Execute()) return;
  const GroupLock lock(program_path(kLibraryJournal));
  if (!library_files_locked(lock) || !finish_library_saves()) return;
  const std::string base = library_set_base(OpenDialog1->FileName);
  std::vector<std::string> lines[2];
  for (int side : {kWhite, kBlack}) {
    std::string fault;
    if (!read_library(resolve_path(library_set_member(base, side)), lines[side], fault)) {
      show_error_box(fault);
      return;
    }
  }
  if (!save_libraries({{active_library_path(kWhite), lines[kWhite]},
                       {active_library_path(kBlack), lines[kBlack]}}))
    return;
  set_library_lines(kWhite, lines[kWhite]);
  set_library_lines(kBlack, lines[kBlack]);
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
  placer_pions();
  if (Form2) Form2->Hide();
  if (Form3) Form3->Hide();
}
