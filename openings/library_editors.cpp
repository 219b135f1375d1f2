// The editors of the opening libraries: "Ajouter", "Effacer", a click on a line, Cancel and
// "Enregistrer", the same in the window of each colour.
#include "openings/library_editors.h"

#include <filesystem>
#include <system_error>

#include "base/durable_files.h"
#include "base/file_groups.h"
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

namespace {

bool ends_with_lowered(const std::string& name, const std::string& end) {
  return name.size() >= end.size() &&
         same_ignoring_case(name.substr(name.size() - end.size()), end);
}

// The files a save of libraries writes: sets and the libraries of a colour.
bool is_library_file(const std::string& path) {
  const std::string name = file_name_of(path);
  return ends_with_lowered(name, "_b.ouv") || ends_with_lowered(name, "_n.ouv") ||
         ends_with_lowered(name, ".ovv");
}

// The active libraries, and the sets of the folder "Parametres" that a save stopped before its
// journal may have left a temporary or a previous copy of.
std::vector<std::string> own_library_files() {
  std::vector<std::string> files = {active_library_path(kWhite), active_library_path(kBlack)};
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(resolve_path(program_path("Parametres")), ec)) {
    const std::string path = entry.path().string();
    for (const std::string& left : {temporary_path_for(""), previous_path_for("")}) {
      const size_t stem = path.size() - left.size();
      if (path.size() > left.size() && path.compare(stem, left.size(), left) == 0 &&
          is_library_file(path.substr(0, stem)))
        files.push_back(path.substr(0, stem));
    }
  }
  return files;
}

}  // namespace

bool finish_library_saves() {
  const std::string journal = program_path(kLibraryJournal);
  std::string failed;
  switch (finish_group_journal(journal, own_library_files(), is_library_file, &failed)) {
    case GroupJournalOutcome::Finished:
      return true;
    case GroupJournalOutcome::Refused:
      show_error_box(std::string(kLibraryJournal) + " ne nomme pas de bibliothèques d'ouvertures");
      return false;
    case GroupJournalOutcome::Failed:
      show_error_box(write_failure_text(failed));
      return false;
  }
  return false;
}

bool save_libraries(const std::vector<LibraryToSave>& libraries) {
  std::vector<FileToSave> files;
  for (const LibraryToSave& library : libraries)
    files.push_back({library.path, text_of_lines(library.lines)});
  const GroupSaveResult saved = save_files_as_one(program_path(kLibraryJournal), files);
  if (saved.outcome == GroupSaveOutcome::Saved) return true;
  show_error_box(group_save_failure_text(saved, "des bibliothèques d'ouvertures"));
  return saved.outcome == GroupSaveOutcome::Pending;
}

bool reload_active_library(int side) {
  if (!finish_library_saves()) return false;
  std::vector<std::string> lines;
  std::string fault;
  if (!read_library(resolve_path(active_library_path(side)), lines, fault)) {
    show_error_box(fault);
    return false;
  }
  set_library_lines(side, lines);
  return true;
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

// The set of the chosen name, saved as one: the short analysis list as the set file, the edited
// list and the other colour's active library beside it, and the edited list as the active
// library of its colour. Nothing is written before the other colour's library has been read.
bool save_library_set(int side, const std::string& chosen) {
  if (!finish_library_saves()) return false;
  std::vector<std::string> lines[2];
  lines[side] = library_editor(side).Liste_Ouvertures->Items().lines();
  std::string fault;
  if (!read_library(resolve_path(active_library_path(1 - side)), lines[1 - side], fault)) {
    show_error_box(fault);
    return false;
  }
  const std::string base = library_set_base(chosen);
  return save_libraries({{library_set_file(chosen), Form1->ListBox6->Items().lines()},
                         {library_set_member(base, kWhite), lines[kWhite]},
                         {library_set_member(base, kBlack), lines[kBlack]},
                         {active_library_path(side), lines[side]}});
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
