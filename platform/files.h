// The program folder, and whole files read with their names matched without regard to case.
#pragma once

#include <string>

// resolve_path and the durable writes every save goes through.
#include "base/durable_files.h"

// Fixes the program folder; the program does it once at start (the
// executable's folder), tests point it at the game folder.
void set_program_folder(const std::string& folder);
// The program folder, without a trailing separator.
const std::string& program_folder();
// A path below the program folder; the parts may use '\' or '/' and any case
// ("\\parametres\\defaut.par"). Existing components are found by
// resolve_path; the result never ends in a separator.
std::string program_path(const std::string& relative);
// The path a save writes below the program folder: its folders found as program_path finds
// them, its own name exactly as written, never another file's of another case.
std::string program_save_path(const std::string& relative);

// Reads a whole regular file (name resolved); false when it cannot be read or is no file (a
// folder, a device, a pipe).
bool read_whole_file(const std::string& path, std::string& data);
