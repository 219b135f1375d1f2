// The editors of the opening libraries: "Ajouter", "Effacer", a click on a line, Cancel and
// "Enregistrer", the same in the window of each colour.
#include "openings/library_editors.h"

#include <algorithm>
#include <optional>

#include "base/durable_files.h"
#include "base/file_groups.h"
#include "base/file_messages.h"
#include "engine/board.h"
#include "openings/opening_lines.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "windows/error_box.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

// kWhite gets Form2 and any other side gets Form3, so every handler below reaches its window
// through this one choice.
OpeningLibraryForm& library_editor(int side) {
  if (side == kWhite) return *Form2;
  return *Form3;
}

// This one path both keys the GroupLock and names the journal that finish_group_journal completes
// or sets aside. A read and a save that use it therefore exclude each other.
std::string library_journal() {
  return program_save_path(kLibraryJournal);
}

std::string active_library_path(int side) {
  return program_folder() + "/" + (side == kWhite ? kWhiteLibraryFile : kBlackLibraryFile);
}

// The list is cleared first, so afterwards it holds exactly lines, in their order.
void set_library_lines(int side, const std::vector<std::string>& lines) {
  TStrings& items = library_editor(side).Liste_Ouvertures->Items();
  items.Clear();
  for (const std::string& line : lines) items.Add(line);
}

// Boxes are shown one after another in the order they were pushed. Callers call this only once
// their lock's scope has ended.
void show_library_boxes(const LibraryBoxes& boxes) {
  for (const std::string& box : boxes) show_error_box(box);
}

std::string active_libraries_text() {
  return std::string("les bibliothèques d'ouvertures (") + kWhiteLibraryFile + " et " +
         kBlackLibraryFile + ")";
}

namespace {

// The files a journal of the libraries may name: the two active libraries, or a set of the
// folder "Parametres" (its set file and its two libraries) with the active library of the
// colour it was saved from.
std::optional<std::vector<GroupFile>> library_group(const std::vector<std::string>& files) {
  // Each named file is sorted by folder, first the program folder and then Parametres. A single
  // file in neither folder rejects the whole journal.
  const std::string sets_folder = program_path("Parametres");
  std::vector<GroupFile> found;
  std::vector<std::string> active, set;
  for (const std::string& file : files) {
    if (std::optional<GroupFile> in_program = file_in_folder(file, program_folder())) {
      active.push_back(in_program->name);
      found.push_back(*in_program);
    } else if (std::optional<GroupFile> in_sets = file_in_folder(file, sets_folder)) {
      set.push_back(in_sets->name);
      found.push_back(*in_sets);
    } else {
      return std::nullopt;
    }
  }
  // Sorting lets the comparisons ignore the order in which the journal named the files.
  std::sort(active.begin(), active.end());
  if (set.empty()) {
    // Without set files, only the two active libraries, each once, are accepted. One of them
    // alone, or one named twice, fails here.
    if (active == std::vector<std::string>{kWhiteLibraryFile, kBlackLibraryFile}) return found;
    return std::nullopt;
  }
  // A set save names one active library and three files in Parametres, nothing more.
  if (active.size() != 1 || (active[0] != kWhiteLibraryFile && active[0] != kBlackLibraryFile) ||
      set.size() != 3)
    return std::nullopt;
  // The set file is found by its extension in any case of letters, and its base fixes the other
  // two names. For "a.ovv" they must be "a_b.ouv" and "a_n.ouv", compared after sorting.
  const auto set_file = std::find_if(set.begin(), set.end(), ends_with_set_extension);
  if (set_file == set.end()) return std::nullopt;
  const std::string base = library_set_base(*set_file);
  set.erase(set_file);
  std::sort(set.begin(), set.end());
  if (set !=
      std::vector<std::string>{library_set_member(base, kWhite), library_set_member(base, kBlack)})
    return std::nullopt;
  return found;
}

}  // namespace

bool library_files_ready(const GroupLock& lock, const std::string& outcome, LibraryBoxes* boxes) {
  // When the lock is busy, nothing is read and the journal is left alone.
  if (lock.busy()) {
    boxes->push_back(group_busy_text(active_libraries_text(), outcome));
    return false;
  }
  // The journal is looked at on every call. library_group decides whether what it names may be
  // completed.
  const GroupJournalResult finished = finish_group_journal(library_journal(), library_group);
  // An empty text means there is nothing to tell, and then no box is added.
  if (const std::string text =
          group_finish_text(finished, library_journal(), "de bibliothèques d'ouvertures");
      !text.empty())
    boxes->push_back(text);
  return group_files_readable(finished);
}

bool finish_library_saves() {
  LibraryBoxes boxes;
  bool ready = false;
  {
    const GroupLock lock(library_journal());
    ready = library_files_ready(lock, "elles ne sont pas lues", &boxes);
  }
  show_library_boxes(boxes);
  return ready;
}

// Every library becomes one file text, and all of them go to save_files_as_one under the one
// journal. Saved gives true with no box. Pending gives a box and still true. Any other outcome
// gives a box and false.
bool save_libraries(const std::vector<LibraryToSave>& libraries, LibraryBoxes* boxes) {
  std::vector<FileToSave> files;
  for (const LibraryToSave& library : libraries)
    files.push_back({library.path, text_of_lines(library.lines)});
  const GroupSaveResult saved = save_files_as_one(library_journal(), files);
  if (saved.outcome == GroupSaveOutcome::Saved) return true;
  boxes->push_back(group_save_failure_text(saved, "des bibliothèques d'ouvertures"));
  return saved.outcome == GroupSaveOutcome::Pending;
}

bool reload_active_library(int side) {
  LibraryBoxes boxes;
  std::vector<std::string> lines;
  bool read = false;
  {
    const GroupLock lock(library_journal());
    if (library_files_ready(lock, "elles ne sont pas lues, la liste reste telle qu'elle était",
                            &boxes)) {
      std::string fault;
      // resolve_path is used only for the read. A fault from reading is queued like the lock's
      // boxes.
      read = read_library(resolve_path(active_library_path(side)), lines, fault);
      if (!read) boxes.push_back(fault);
    }
  }
  show_library_boxes(boxes);
  // The list changes only after a good read, so a failure leaves the edited list in place.
  if (read) set_library_lines(side, lines);
  return read;
}

namespace {

void add_line(OpeningLibraryForm& editor) {
  std::string line, fault;
  // The edit keeps its text on success too. The new line goes to the end of the list, unsorted.
  if (!parse_opening_line(editor.Nouvelle_Ouverture->Text(), line, fault)) {
    show_error_box(fault);  // the text stays in the edit
    return;
  }
  editor.Liste_Ouvertures->Items().Add(line);
}

void delete_line(OpeningLibraryForm& editor) {
  // The edit is emptied even when nothing is selected. ItemIndex -1 then deletes nothing, thanks
  // to the bounds test.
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

// Form1 is shown before the editor is hidden. Its panels, lists, tab and all nine menus are then
// shown, and XSpecial1 is enabled again.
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
  // Edits are thrown away by reading the file back. If that read fails, the window still goes back
  // to the main one with the edited list kept.
  reload_active_library(side);
  Form1->BitBtn2Click();
  bring_main_window_back(library_editor(side));
}

// The set of the chosen name, saved as one: the short analysis list as the set file, the edited
// list and the other colour's active library beside it, and the edited list as the active
// library of its colour. Nothing is written before the other colour's library has been read.
bool save_library_set(int side, const std::string& chosen, LibraryBoxes* boxes) {
  const std::string set_file = library_set_file(chosen);
  // A set outside Parametres is refused before the lock is taken, so nothing is read or written.
  if (name_in_folder(path_for_writing(set_file), program_path("Parametres")).empty()) {
    boxes->push_back(
        "Un jeu de bibliothèques d'ouvertures s'enregistre dans le dossier Parametres : " +
        file_name_of(set_file) + " n'est pas enregistré");
    return false;
  }
  // The lock stays held until the return, through the reading of the other colour and through
  // save_libraries.
  const GroupLock lock(library_journal());
  const std::string active = side == kWhite ? kWhiteLibraryFile : kBlackLibraryFile;
  if (!library_files_ready(lock,
                           "le jeu " + file_name_of(set_file) + " n'est pas enregistré et " +
                               active + " n'est pas modifié",
                           boxes))
    return false;
  // Indexed by colour: lines[side] is the edited list and lines[1 - side] comes from the other
  // colour's file.
  std::vector<std::string> lines[2];
  lines[side] = library_editor(side).Liste_Ouvertures->Items().lines();
  std::string fault;
  if (!read_library(resolve_path(active_library_path(1 - side)), lines[1 - side], fault)) {
    boxes->push_back(fault);
    return false;
  }
  const std::string base = library_set_base(chosen);
  // For White and the choice "Parametres/x", this writes "x.ovv" from ListBox6 and "x_b.ouv" from
  // the edited list. It also writes "x_n.ouv" from the active Black library and overwrites
  // ouvert_b.ouv with the edited list.
  return save_libraries({{set_file, Form1->ListBox6->Items().lines()},
                         {library_set_member(base, kWhite), lines[kWhite]},
                         {library_set_member(base, kBlack), lines[kBlack]},
                         {active_library_path(side), lines[side]}},
                        boxes);
}

void save_editing(int side) {
  OpeningLibraryForm& editor = library_editor(side);
  // The editor's form is hidden while the dialog runs and shown again only when a save fails.
  editor.Fiche_Ouvertures->Hide();
  TSaveDialog& dialog = *Form1->SaveDialog1;
  // With an empty DefaultExt, library_set_file adds the ".ovv" that the set needs.
  dialog.DefaultExt = "";
  dialog.Filter = kLibrarySetFilter;
  dialog.FileName = "*.ovv";
  dialog.InitialDir = program_path("Parametres");
  // When the dialog is cancelled, the code still falls through to BitBtn1Click and the main
  // window, without saving.
  if (dialog.Execute()) {
    LibraryBoxes boxes;
    const bool saved = save_library_set(side, dialog.FileName, &boxes);
    show_library_boxes(boxes);
    if (!saved) {
      editor.Fiche_Ouvertures->Show();  // the editor stays open with its list
      return;
    }
  }
  Form1->BitBtn1Click();
  bring_main_window_back(editor);
}

}  // namespace

// The TForm2 handlers pass kWhite, and the TForm3 handlers below pass kBlack. Otherwise they are
// the same.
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
