// The steps that reads and saves of files take, and the failure seam tests plan them through.
#pragma once

#include <string>

// The steps, as the failure seam names them: a file created, written, synced, renamed or
// removed by a save; a file opened, then read, by a read; and the two calls a rename to a free
// name asks of the file system, the rename that never replaces (RENAME_NOREPLACE) and a second
// link.
enum class FileStep { Create, Write, Sync, Rename, Remove, Open, Read, RenameNoReplace, Link };

// Tests only: called before each step with the file it acts on. Returning false makes the step
// fail as the system would, with the errno the seam set (EIO when it set none); throwing stops
// the work there, as a crash would. nullptr: none.
using FileStepSeam = bool (*)(FileStep step, const std::string& path);
void set_file_step_seam(FileStepSeam seam);

// Whether the step goes on: always without a seam; false, errno set, when the seam fails it.
bool file_step_allowed(FileStep step, const std::string& path);
