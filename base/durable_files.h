// Saving a whole file so that a crash or a full disk never leaves a damaged one under its name,
// and file names matched without regard to case.
#pragma once

#include <string>
#include <string_view>

// The existing file or folder that path names: each component is taken as
// written when it exists, else the one entry of its folder that matches it
// without regard to case. When a component has no match, or more than one,
// the rest is kept as written. Backslashes count as separators.
std::string resolve_path(const std::string& path);
// Equal but for the case of ASCII letters, as file names are matched.
bool same_ignoring_case(const std::string& a, const std::string& b);

// The steps of a durable write, as the failure seam names them.
enum class FileStep { Create, Write, Sync, Rename, Remove };
// Tests only: called before each step with the file it acts on. Returning false makes the step
// fail as the system would; throwing stops the write there, as a crash would. nullptr: none.
using FileStepSeam = bool (*)(FileStep step, const std::string& path);
void set_file_step_seam(FileStepSeam seam);

// The one temporary a durable write of target goes through.
std::string temporary_path_for(const std::string& target);
// Creates path afresh (any old file of that name removed), writes data, syncs it to the disk
// and closes it. On failure the file is removed.
bool write_synced_file(const std::string& path, std::string_view data);
// Renames from over to and syncs their folder.
bool rename_synced(const std::string& from, const std::string& to);
// Removes path (true when it is not there), then syncs its folder.
bool remove_synced(const std::string& path);

// The path a file is created at: its folders resolved, its own name as written.
std::string path_for_writing(const std::string& path);

// Every save of the program. Writes data through the temporary of path (a stale one removed
// first), synced before it is renamed over path; the folders of path are resolved and the file
// takes exactly the name path gives it: a file whose name differs only in case is another file
// and stays. False when any step fails: the old file is then as it was and the temporary is
// gone.
bool write_file_atomically(const std::string& path, std::string_view data);
