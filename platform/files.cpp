#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string folder_;
FileStepSeam step_seam = nullptr;

bool step_allowed(FileStep step, const std::string& path) {
  return step_seam == nullptr || step_seam(step, path);
}

// A file descriptor closed when it goes out of scope, as the system closes them at a crash.
struct Descriptor {
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  bool close_checked() const {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
  mutable int fd;
};

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename or removal in the folder of path last; folders that cannot be synced are
// left as they are.
void sync_folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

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

void set_file_step_seam(FileStepSeam seam) {
  step_seam = seam;
}

std::string temporary_path_for(const std::string& target) {
  return target + ".tmp";
}

bool write_synced_file(const std::string& path, const std::string& data, FileStep* failed) {
  FileStep at = FileStep::Create;
  bool ok = step_allowed(at, path);
  if (ok) ::unlink(path.c_str());
  const Descriptor file(ok ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
                           : -1);
  ok = file.fd >= 0;
  if (ok) {
    at = FileStep::Write;
    ok = step_allowed(at, path) && write_all(file.fd, data);
  }
  if (ok) {
    at = FileStep::Sync;
    ok = step_allowed(at, path) && ::fsync(file.fd) == 0;
  }
  if (ok) ok = file.close_checked();
  if (!ok) {
    if (at != FileStep::Create) ::unlink(path.c_str());
    if (failed) *failed = at;
  }
  return ok;
}

bool rename_synced(const std::string& from, const std::string& to) {
  if (!step_allowed(FileStep::Rename, to) || std::rename(from.c_str(), to.c_str()) != 0)
    return false;
  sync_folder_of(to);
  return true;
}

bool remove_synced(const std::string& path) {
  if (!step_allowed(FileStep::Remove, path)) return false;
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  sync_folder_of(path);
  return true;
}

bool write_file_atomically(const std::string& path, const std::string& data, FileStep* failed) {
  const std::string target = path_for_writing(path);
  const std::string temporary = temporary_path_for(target);
  FileStep at = FileStep::None;
  if (!write_synced_file(temporary, data, &at)) {
    if (failed) *failed = at;
    return false;
  }
  if (!rename_synced(temporary, target)) {
    ::unlink(temporary.c_str());
    if (failed) *failed = FileStep::Rename;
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
