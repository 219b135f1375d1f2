#include "base/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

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
  bool close_checked() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
  int fd;
};

bool write_all(int fd, std::string_view data) {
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

std::string path_for_writing(const std::string& path) {
  const size_t count = split_components(path).size();
  return count == 0 ? path : resolve_components(path, count - 1);
}

std::string resolve_path(const std::string& path) {
  return resolve_components(path, static_cast<size_t>(-1));
}

void set_file_step_seam(FileStepSeam seam) {
  step_seam = seam;
}

std::string temporary_path_for(const std::string& target) {
  return target + ".tmp";
}

bool write_synced_file(const std::string& path, std::string_view data) {
  if (!step_allowed(FileStep::Create, path)) return false;
  ::unlink(path.c_str());
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (file.fd < 0) return false;
  const bool ok = step_allowed(FileStep::Write, path) && write_all(file.fd, data) &&
                  step_allowed(FileStep::Sync, path) && ::fsync(file.fd) == 0 &&
                  file.close_checked();
  if (!ok) ::unlink(path.c_str());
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

bool write_file_atomically(const std::string& path, std::string_view data) {
  const std::string target = path_for_writing(path);
  const std::string temporary = temporary_path_for(target);
  if (!write_synced_file(temporary, data)) return false;
  if (!rename_synced(temporary, target)) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
