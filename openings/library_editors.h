// The two opening-library windows' work, shared by the editor of each colour (0 White,
// 1 Black) and the main window's library commands.
#pragma once

#include <string>
#include <vector>

constexpr const char* kLibraryJournal = "ouvert.jnl";

class GroupLock;
class OpeningLibraryForm;

// The libraries' journal in the program folder, under exactly that name.
std::string library_journal();
OpeningLibraryForm& library_editor(int side);
// The active library of a colour in the program folder, as written and as found.
std::string active_library_path(int side);
// Replaces the editor's list by the active library of its colour, read under the lock of the
// libraries' saves. A library that cannot be read, or is not one, is reported and the list stays
// as it was.
bool reload_active_library(int side);
// Replaces the editor's list by the lines.
void set_library_lines(int side, const std::vector<std::string>& lines);

// What a command has to tell the player, shown once it has let the lock go, so that no box
// keeps another copy of the program waiting.
using LibraryBoxes = std::vector<std::string>;
void show_library_boxes(const LibraryBoxes& boxes);
// "les bibliothèques d'ouvertures (ouvert_b.ouv et ouvert_n.ouv)", as the boxes name them.
std::string active_libraries_text();

// Before any library is read, with lock, the lock of the libraries' saves, taken: false, and
// in boxes "Une autre copie du programme enregistre <the libraries> : <outcome>", when another
// copy of the program holds it. Else completes or discards a save of libraries left pending in
// the program folder's journal "ouvert.jnl"; a journal that names anything but the libraries'
// own groups is set aside. What that tells goes into boxes. False when the libraries are then
// not to be read.
bool library_files_ready(const GroupLock& lock, const std::string& outcome, LibraryBoxes* boxes);
// The same with a lock of its own, let go before its boxes are shown.
bool finish_library_saves();

struct LibraryToSave {
  std::string path;
  std::vector<std::string> lines;
};
// Writes the libraries as one, each line followed by CR LF: all of them are new, or none is and
// the file that could not be written goes into boxes. True also when a failed save is to be
// finished at the next read, as boxes say: the files then read as saved.
bool save_libraries(const std::vector<LibraryToSave>& libraries, LibraryBoxes* boxes);
