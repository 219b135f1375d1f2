/*
 * Keeps the program folder in one file-local string and builds every path below it from folder_ +
 * "/" + relative, read paths through resolve_path and save paths through path_for_writing.
 */
#include "platform/files.h"

#include "base/file_reading.h"

namespace {

std::string folder_;

}  // namespace

void set_program_folder(const std::string& folder) {
  folder_ = folder;
  // Strips every trailing separator but keeps a lone "/" root, since the size must stay above one;
  // "C:\\" becomes "C:".
  while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\'))
    folder_.pop_back();
}

const std::string& program_folder() {
  return folder_;
}

std::string program_path(const std::string& relative) {
  return resolve_path(folder_ + "/" + relative);
}

std::string program_save_path(const std::string& relative) {
  return path_for_writing(folder_ + "/" + relative);
}

bool read_whole_file(const std::string& path, std::string& data) {
  return read_regular_file(resolve_path(path), &data) == ReadFault::None;
}
