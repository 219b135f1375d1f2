// The two opening-library windows' work, shared by the editor of each colour (0 White,
// 1 Black) and the main window's library commands.
#pragma once

#include <string>
#include <vector>

constexpr const char* kLibraryJournal = "ouvert.jnl";

class GroupLock;
class OpeningLibraryForm;

OpeningLibraryForm& library_editor(int side);
// The active library of a colour in the program folder, as written and as found.
std::string active_library_path(int side);
// Replaces the editor's list by the active library of its colour. A library that cannot be
// read, or is not one, is reported and the list stays as it was.
bool reload_active_library(int side);
// Replaces the editor's list by the lines.
void set_library_lines(int side, const std::vector<std::string>& lines);
// Before any library is read: completes or discards a save of libraries left pending in the
// program folder's journal "ouvert.jnl"; a journal that names anything but the libraries' own
// groups is set aside. What it tells is shown. False when it cannot be finished: the libraries
// are then not to be read.
bool finish_library_saves();
// Whether the caller holds the lock of the libraries' saves; when another copy of the program
// holds it, that is shown and false returned.
bool library_files_locked(const GroupLock& lock);

struct LibraryToSave {
  std::string path;
  std::vector<std::string> lines;
};
// Writes the libraries as one, each line followed by CR LF: all of them are new, or none is and
// the file that could not be written is reported. True also when a failed save is to be
// finished at the next read, as reported: the files then read as saved.
bool save_libraries(const std::vector<LibraryToSave>& libraries);
