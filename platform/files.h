// The program folder and file names matched without regard to case.
#pragma once

#include <string>

// Fixes the program folder; the program does it once at start (the
// executable's folder), tests point it at the game folder.
void set_program_folder(const std::string& folder);
// The program folder, without a trailing separator.
const std::string& program_folder();
// A path below the program folder; the parts may use '\' or '/' and any case
// ("\\parametres\\defaut.par"). Existing components are found by
// resolve_path; the result never ends in a separator.
std::string program_path(const std::string& relative);

// The existing file or folder that path names: each component is taken as
// written when it exists, else the one entry of its folder that matches it
// without regard to case. When a component has no match, or more than one,
// the rest is kept as written. Backslashes count as separators.
std::string resolve_path(const std::string& path);

// The path to create a file at: its folders resolved, its own name as the
// program spells it.
std::string path_for_writing(const std::string& path);
// After a file has been written at path: removes the other spellings of its
// name in its folder, so one file remains.
void remove_case_variants(const std::string& path);

// Writes data to path through a temporary file renamed over it, checking every
// step; the other spellings of the name are then removed. False when any step
// fails, and the old file is left as it was.
bool write_file_atomically(const std::string& path, const std::string& data);
// Reads a whole file (name resolved); false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& data);
