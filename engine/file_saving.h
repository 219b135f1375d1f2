// Saving a whole file so that a crash or a full disk never leaves a damaged one under its name.
#pragma once

#include <cstddef>
#include <string>

// Writes the bytes to "<path>.tmp" (a stale one removed first), syncs it to the disk and
// renames it over path. False when any step fails: the old file is then as it was, the
// temporary is gone and the error box says write_failure_text(path) (engine/file_messages.h).
bool save_file_durably(const std::string& path, const void* bytes, size_t size);
