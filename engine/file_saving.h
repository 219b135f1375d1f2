// Saving a whole file so that a crash or a full disk never leaves a damaged one under its name.
#pragma once

#include <cstddef>
#include <string>

enum class SaveFailure { None, Create, Write };

// Writes the bytes to "<path>.tmp" (a stale one removed first), syncs it to the disk and
// renames it over path. On failure the old file is as it was and the temporary is gone;
// Create when the temporary could not be made, Write for any later step. Either way the error
// box says write_failure_text(path) (engine/file_messages.h).
SaveFailure save_file_durably(const std::string& path, const void* bytes, size_t size);
