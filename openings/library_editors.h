// The two opening-library windows' work, shared by the editor of each colour (0 White,
// 1 Black) and the main window's library commands.
#pragma once

#include <string>
#include <vector>

class OpeningLibraryForm;

OpeningLibraryForm& library_editor(int side);
// The active library of a colour in the program folder, as written and as found.
std::string active_library_path(int side);
// Replaces the editor's list by the active library of its colour. A library that cannot be
// read, or is not one, is reported and the list stays as it was.
bool reload_active_library(int side);
// Replaces the editor's list by the lines.
void set_library_lines(int side, const std::vector<std::string>& lines);
// Writes lines to path, each followed by CR LF, through a temporary file; a failure is
// reported with the path.
bool write_library_file(const std::string& path, const std::vector<std::string>& lines);
