// The editors of the opening libraries: "Ajouter", "Effacer", a click on a line, Cancel and
// "Enregistrer", the same in the window of each colour.
#include "openings/library_editors.h"

#include "engine/board.h"
#include "engine/file_messages.h"
#include "openings/opening_lines.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "windows/error_box.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

OpeningLibraryForm& library_editor(int side) {
  if (side == kWhite) return *Form2;
  return *Form3;
}

std::string active_library_path(int side) {
  return program_folder() + "/" + (side == kWhite ? kWhiteLibraryFile : kBlackLibraryFile);
}

void set_library_lines(int side, const std::vector<std::string>& lines) {
  TStrings& items = library_editor(side).Liste_Ouvertures->Items();
  items.Clear();
  for (const std::string& line : lines) items.Add(line);
}

bool reload_active_library(int side) {
  std::vector<std::string> lines;
  std::string fault;
  if (!read_library(resolve_path(active_library_path(side)), lines, fault)) {
    show_error_box(fault);
    return false;
  }
  set_library_lines(side, lines);
  return true;
}

bool write_library_file(const std::string& path, const std::vector<std::string>& lines) {
  if (write_text_lines(path, lines)) return true;
  show_error_box(write_failure_text(path));
  return false;
}

namespace {

void add_line(OpeningLibraryForm& editor) {
  std::string line, fault;
  if (!parse_opening_line(editor.Nouvelle_Ouverture->Text(), line, fault)) {
    show_error_box(fault);  // the text stays in the edit
    return;
  }
  editor.Liste_Ouvertures->Items().Add(line);
}

void delete_line(OpeningLibraryForm& editor) {
  editor.Nouvelle_Ouverture->SetText("");
  TListBox& list = *editor.Liste_Ouvertures;
  const int i = list.ItemIndex();
  if (i >= 0 && i < list.Items().Count()) list.Items().Delete(i);
}

void copy_clicked_line(OpeningLibraryForm& editor) {
  TListBox& list = *editor.Liste_Ouvertures;
  const int i = list.ItemIndex();
  if (i >= 0 && i < list.Items().Count()) editor.Nouvelle_Ouverture->SetText(list.Items()[i]);
}

void bring_main_window_back(OpeningLibraryForm& editor) {
  TForm1& f = *Form1;
  f.Show();
  editor.Hide();
  f.Panel6->Show();
  f.Panel7->Show();
  f.ListBox1->Show();
  f.ListBox2->Show();
  f.Joue->Show();
  f.Onglet->Show();
  for (TMenuItem* menu : {f.Fichier1, f.Edition1, f.Affichage1, f.Joueurs1, f.Niveau1,
                          f.Ouvertures1, f.Analyse2, f.Apprentissage1, f.Options1})
    menu->SetVisible(true);
  f.XSpecial1->SetEnabled(true);
}

void cancel_editing(int side) {
  reload_active_library(side);
  Form1->BitBtn2Click();
  bring_main_window_back(library_editor(side));
}

// The set of the chosen name: the short analysis list as the set file, the edited list and
// the other colour's active library beside it, then the edited list as the active library of
// its colour. Nothing is written before the other colour's library has been read, and the
// active library is written last.
bool save_library_set(int side, const std::string& chosen) {
  std::vector<std::string> lines[2];
  lines[side] = library_editor(side).Liste_Ouvertures->Items().lines();
  std::string fault;
  if (!read_library(resolve_path(active_library_path(1 - side)), lines[1 - side], fault)) {
    show_error_box(fault);
    return false;
  }
  const std::string base = library_set_base(chosen);
  return write_library_file(library_set_file(chosen), Form1->ListBox6->Items().lines()) &&
         write_library_file(library_set_member(base, kWhite), lines[kWhite]) &&
         write_library_file(library_set_member(base, kBlack), lines[kBlack]) &&
         write_library_file(active_library_path(side), lines[side]);
}

void save_editing(int side) {
  OpeningLibraryForm& editor = library_editor(side);
  editor.Fiche_Ouvertures->Hide();
  TSaveDialog& dialog = *Form1->SaveDialog1;
  dialog.DefaultExt = "";
  dialog.Filter = kLibrarySetFilter;
  dialog.FileName = "*.ovv";
  dialog.InitialDir = program_path("Parametres");
  if (dialog.Execute() && !save_library_set(side, dialog.FileName)) {
    editor.Fiche_Ouvertures->Show();  // the editor stays open with its list
    return;
  }
  Form1->BitBtn1Click();
  bring_main_window_back(editor);
}

}  // namespace

void TForm2::Valide_OuvertureClick() {
  add_line(*this);
}
void TForm2::EffacerClick() {
  delete_line(*this);
}
void TForm2::Liste_OuverturesClick() {
  copy_clicked_line(*this);
}
void TForm2::BitBtn2Click() {
  cancel_editing(kWhite);
}
void TForm2::BitBtn1Click() {
  save_editing(kWhite);
}

void TForm3::Valide_OuvertureClick() {
  add_line(*this);
}
void TForm3::EffacerClick() {
  delete_line(*this);
}
void TForm3::Liste_OuverturesClick() {
  copy_clicked_line(*this);
}
void TForm3::BitBtn2Click() {
  cancel_editing(kBlack);
}
void TForm3::BitBtn1Click() {
  save_editing(kBlack);
}
