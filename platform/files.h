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

// The steps of a durable write, as the failure seam and the callers' messages name them.
enum class FileStep { None, Create, Write, Sync, Rename, Remove };
// Tests only: called before each step with the file it acts on. Returning false makes the step
// fail as the system would; throwing stops the write there, as a crash would. nullptr: none.
using FileStepSeam = bool (*)(FileStep step, const std::string& path);
void set_file_step_seam(FileStepSeam seam);

// The one temporary a durable write of target goes through.
std::string temporary_path_for(const std::string& target);
// Creates path afresh (any old file of that name removed), writes data, syncs it to the disk
// and closes it. On failure the file is removed and failed says which step failed.
bool write_synced_file(const std::string& path, const std::string& data, FileStep* failed);
// Renames from over to, then syncs their folder.
bool rename_synced(const std::string& from, const std::string& to);
// Removes path (true when it is not there), then syncs its folder.
bool remove_synced(const std::string& path);

// Writes data to path through its temporary (a stale one removed first), synced before it is
// renamed over path; the other spellings of the name are then removed. False when any step
// fails: the old file is then as it was, the temporary is gone and failed, when given, says
// which step failed (FileStep::Create when the file could not be made).
bool write_file_atomically(const std::string& path, const std::string& data,
                           FileStep* failed = nullptr);
// Reads a whole file (name resolved); false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& data);
