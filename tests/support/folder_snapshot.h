#pragma once
// Every file below a folder with its bytes, folders by name and links by where they lead, to
// show that a command changed nothing.

#include <filesystem>
#include <map>
#include <string>

#include "support/file_bytes.h"

inline std::map<std::string, std::string> folder_snapshot(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().lexically_relative(folder).string();
    if (it->is_symlink()) {
      files[name] = "-> " + fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else if (it->is_directory()) {
      files[name] = "folder";
    } else {
      files[name] = read_bytes(it->path().string());
    }
  }
  return files;
}
