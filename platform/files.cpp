#include "platform/files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string folder_;

std::vector<std::string> split_components(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty() && part != ".") parts.push_back(part);
  return parts;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return false;
  }
  return true;
}

// The entry of folder matching name: as written, else the single match without
// regard to case; empty when there is none or more than one.
std::string match_entry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return name;
  std::string found;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string candidate = entry.path().filename().string();
    if (same_ignoring_case(candidate, name)) {
      if (!found.empty()) return {};
      found = candidate;
    }
  }
  return found;
}

bool starts_absolute(const std::string& path) {
  return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

// Resolves the first `count` components; the others are appended as written.
std::string resolve_components(const std::string& path, size_t count) {
  std::vector<std::string> parts = split_components(path);
  fs::path current = starts_absolute(path) ? fs::path("/") : fs::path(".");
  bool resolving = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (resolving && i < count && part != "..") {
      std::string match = match_entry(current, part);
      if (match.empty()) {
        resolving = false;
        current /= part;
      } else {
        current /= match;
      }
    } else {
      current /= part;
    }
  }
  std::string result = current.lexically_normal().string();
  if (!starts_absolute(path) && result.rfind("./", 0) == 0) result = result.substr(2);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace

void set_program_folder(const std::string& folder) {
  folder_ = folder;
  while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\'))
    folder_.pop_back();
}

const std::string& program_folder() {
  return folder_;
}

std::string program_path(const std::string& relative) {
  return resolve_path(folder_ + "/" + relative);
}

std::string resolve_path(const std::string& path) {
  return resolve_components(path, static_cast<size_t>(-1));
}

std::string path_for_writing(const std::string& path) {
  size_t count = split_components(path).size();
  if (count == 0) return path;
  std::string folders = resolve_components(path, count - 1);
  return folders;
}

void remove_case_variants(const std::string& path) {
  fs::path target(path);
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string name = target.filename().string();
  std::error_code ec;
  std::vector<fs::path> variants;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string candidate = entry.path().filename().string();
    if (candidate != name && same_ignoring_case(candidate, name)) variants.push_back(entry.path());
  }
  for (const auto& variant : variants) fs::remove(variant, ec);
}

bool write_file_atomically(const std::string& path, const std::string& data) {
  std::string target = path_for_writing(path);
  std::string temporary = target + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  remove_case_variants(target);
  return true;
}

bool read_whole_file(const std::string& path, std::string& data) {
  std::ifstream in(resolve_path(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return false;
  data = content.str();
  return true;
}
