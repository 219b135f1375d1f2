/*
 * Writes files so the target is replaced by one rename: the data goes into a locked temporary
 * beside it, is synced and closed, then renamed over the target, with the folder synced after.
 * OpenFolder works through one folder descriptor, naming entries relative to it, and each of its
 * steps first asks file_step_allowed. Before writing, path components are matched to existing
 * entries without regard to case. Temporaries are named .name.part.kind with a random part, and
 * the lock each save keeps on its own temporary lets a later save remove ones nobody holds while
 * sparing those still being written.
 */
#include "base/durable_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "base/file_reading.h"

namespace fs = std::filesystem;

namespace {

// A file descriptor closed when it goes out of scope, as the system closes them at a crash.
struct Descriptor {
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // fd is cleared first so the destructor does not close it a second time, whatever close returns.
  bool close_checked() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
  int fd;
};

// Loops over partial writes and retries interrupted ones; a write of zero bytes counts as failure
// instead of looping forever.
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

// Locks a file just created, and keeps the lock in a descriptor of its own, so that closing
// the file keeps it. False, errno ENOENT, when the file was removed before the lock was taken.
bool hold_new_file(int fd, int* held) {
  struct stat info {};
  if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0) return false;
  // No links left: another save's clean-up unlinked the file between its creation and the lock.
  if (info.st_nlink == 0) {
    errno = ENOENT;
    return false;
  }
  *held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return *held >= 0;
}

// 36 letters; sizeof also counts the terminating zero, hence the - 2 in random_part.
constexpr char kPartLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Both slash kinds separate; empty and "." components are dropped, ".." is kept: "a//./b\\c" gives
// a, b, c.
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
  // The name as written wins when it exists; two entries differing only in case give no answer.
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
    // Once a component has no match, the rest are appended as written; ".." is never matched.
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
  // Normalised, then stripped of a leading "./" for relative paths and of trailing slashes:
  // "./Data/" beside a folder "data" gives "data".
  std::string result = current.lexically_normal().string();
  if (!starts_absolute(path) && result.rfind("./", 0) == 0) result = result.substr(2);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace

// Only ASCII letters are folded.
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
  // The file name itself is kept as written; a path with no components comes back unchanged.
  const size_t count = split_components(path).size();
  return count == 0 ? path : resolve_components(path, count - 1);
}

std::string resolve_path(const std::string& path) {
  return resolve_components(path, static_cast<size_t>(-1));
}

// Seeded again in a child process, which would otherwise draw its parent's parts.
std::string random_part() {
  static std::mt19937_64 generator;
  static pid_t seeded_in = 0;
  if (seeded_in != ::getpid()) {
    seeded_in = ::getpid();
    // The seed mixes the device's random value, the process id shifted into the high bits, and the
    // clock.
    generator.seed(
        std::random_device{}() ^ static_cast<uint64_t>(seeded_in) << 32 ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  std::uniform_int_distribution<size_t> letter(0, sizeof kPartLetters - 2);
  std::string part;
  for (size_t i = 0; i < kRandomPartLength; ++i) part += kPartLetters[letter(generator)];
  return part;
}

bool is_random_part(std::string_view text) {
  if (text.size() != kRandomPartLength) return false;
  for (char c : text)
    if (std::string_view(kPartLetters).find(c) == std::string_view::npos) return false;
  return true;
}

std::string step_name(const std::string& name, const std::string& part, const char* kind) {
  return "." + name + "." + part + "." + kind;
}

std::string step_part(const std::string& entry, const std::string& name, const char* kind) {
  const std::string_view e(entry), k(kind);
  // The exact length comes first: the dot, the name, a dot, kRandomPartLength letters, a dot and
  // the kind.
  const size_t size = 1 + name.size() + 1 + kRandomPartLength + 1 + k.size();
  if (e.size() != size || e[0] != '.' || e.substr(1, name.size()) != name ||
      e[1 + name.size()] != '.' || e[size - k.size() - 1] != '.' || e.substr(size - k.size()) != k)
    return {};
  const std::string_view part = e.substr(2 + name.size(), kRandomPartLength);
  return is_random_part(part) ? std::string(part) : std::string();
}

OpenFolder::OpenFolder(const std::string& path)
    : fd_(::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      path_(path.empty() ? "." : path) {
  struct stat info {};
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0) id_ = {info.st_dev, info.st_ino};
}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string OpenFolder::path_of(const std::string& name) const {
  if (path_ == ".") return name;
  return path_ == "/" ? "/" + name : path_ + "/" + name;
}

bool OpenFolder::has(const std::string& name) const {
  struct stat info {};
  // A final symbolic link is not followed, so a dangling link counts as present.
  return is_open() && ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool OpenFolder::has_folder(const std::string& name) const {
  struct stat info {};
  return is_open() && ::fstatat(fd_, name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> OpenFolder::names() const {
  std::vector<std::string> names;
  if (!is_open()) return names;
  // A separate descriptor for the listing, because closedir closes the one it was given and fd_
  // must stay open.
  const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

ReadFault OpenFolder::read(const std::string& name, std::string* bytes, size_t max_bytes) const {
  if (!is_open()) return ReadFault::Failed;
  return read_regular_file_at(fd_, name, path_of(name), bytes, max_bytes);
}

ReadFault OpenFolder::kind_of(const std::string& name) const {
  struct stat info {};
  // A missing name reports None, as a regular file does.
  if (!is_open() || ::fstatat(fd_, name.c_str(), &info, 0) != 0) return ReadFault::None;
  if (S_ISDIR(info.st_mode)) return ReadFault::Folder;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return ReadFault::Device;
  if (S_ISFIFO(info.st_mode)) return ReadFault::Pipe;
  return S_ISREG(info.st_mode) ? ReadFault::None : ReadFault::NotAFile;
}

void OpenFolder::sync() const {
  ::fsync(fd_);  // a folder that cannot be synced is left as it is
}

bool OpenFolder::write_new(const std::string& name, std::string_view data, int* held) const {
  if (!file_step_allowed(FileStep::Create, path_of(name)) || !is_open()) return false;
  // O_EXCL with O_NOFOLLOW fails on any existing name, symbolic links included.
  Descriptor file(
      ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.fd < 0) return false;
  Descriptor lock(-1);
  // The lock is taken before anything is written; errno is kept across the discard so the caller
  // can see ENOENT.
  if (held != nullptr && !hold_new_file(file.fd, &lock.fd)) {
    const int error = errno;
    discard(name);
    errno = error;
    return false;
  }
  const bool ok = file_step_allowed(FileStep::Write, path_of(name)) && write_all(file.fd, data) &&
                  file_step_allowed(FileStep::Sync, path_of(name)) && ::fsync(file.fd) == 0 &&
                  file.close_checked();
  if (!ok) {
    discard(name);
    return false;
  }
  // The lock descriptor passes to the caller only on success; on every failure Descriptor closes
  // it.
  if (held != nullptr) *held = std::exchange(lock.fd, -1);
  return true;
}

bool OpenFolder::rename(const std::string& from, const std::string& to) const {
  if (!file_step_allowed(FileStep::Rename, path_of(to)) || !is_open() ||
      ::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0)
    return false;
  // The folder is synced so that the rename itself persists.
  sync();
  return true;
}

bool OpenFolder::rename_to_free(const std::string& from, const std::string& to) const {
  if (!file_step_allowed(FileStep::Rename, path_of(to))) return false;
  if (!is_open()) {
    errno = EBADF;
    return false;
  }
  const bool renamed = file_step_allowed(FileStep::RenameNoReplace, path_of(to)) &&
                       ::renameat2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) == 0;
  if (!renamed) {
    // Only an unsupported RENAME_NOREPLACE falls back; EEXIST and other errors fail.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    if (!link_to_free(from, to)) return false;
  }
  sync();
  return true;
}

// Without RENAME_NOREPLACE: a second link, then the first one goes; without links either, a
// plain rename once nothing is seen at to.
bool OpenFolder::link_to_free(const std::string& from, const std::string& to) const {
  if (file_step_allowed(FileStep::Link, path_of(to)) &&
      ::linkat(fd_, from.c_str(), fd_, to.c_str(), 0) == 0) {
    if (file_step_allowed(FileStep::Remove, path_of(from)) && ::unlinkat(fd_, from.c_str(), 0) == 0)
      return true;
    const int error = errno;
    // When the old name cannot be removed, the new link is taken away again and errno is that of
    // the failed removal.
    if (file_step_allowed(FileStep::Remove, path_of(to))) ::unlinkat(fd_, to.c_str(), 0);
    errno = error;
    return false;
  }
  // Without hard links: a check for the name, then a plain rename.
  if (errno != EPERM && errno != ENOSYS && errno != ENOTSUP) return false;
  if (has(to)) {
    errno = EEXIST;
    return false;
  }
  return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
}

bool OpenFolder::remove(const std::string& name) const {
  if (!file_step_allowed(FileStep::Remove, path_of(name)) || !is_open()) return false;
  // A name already gone counts as removed.
  if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) return false;
  sync();
  return true;
}

void OpenFolder::discard(const std::string& name) const {
  if (is_open()) ::unlinkat(fd_, name.c_str(), 0);
}

void OpenFolder::discard_unheld(const std::string& name) const {
  if (!is_open()) return;
  // Opened non-blocking so a pipe does not block; O_NOFOLLOW makes a symbolic link fail with
  // ELOOP, and such a link is removed without a lock.
  Descriptor file(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0 && errno != ELOOP) return;
  // A temporary is removed only when its lock is free, so no running save holds it.
  if (file.fd < 0 || ::flock(file.fd, LOCK_EX | LOCK_NB) == 0) discard(name);
}

std::string folder_of(const std::string& path) {
  // "report.txt" gives ".".
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

bool write_file_atomically(const std::string& path, std::string_view data) {
  const std::string target = path_for_writing(path);
  const std::string name = fs::path(target).filename().string();
  const OpenFolder folder(folder_of(target));
  // Temporaries of this name that no save holds are cleared first.
  for (const std::string& entry : folder.names())
    if (!step_part(entry, name, kTemporaryKind).empty()) folder.discard_unheld(entry);
  // Another save's clean-up may take a temporary in the moment before it is locked: a new one
  // is made.
  for (int attempt = 0;; ++attempt) {
    const std::string temporary = step_name(name, random_part(), kTemporaryKind);
    Descriptor held(-1);
    if (!folder.write_new(temporary, data, &held.fd)) {
      // ENOENT here means the new temporary was removed before its lock; a fresh name is tried,
      // four tries in all.
      if (errno == ENOENT && folder.is_open() && attempt < 3) continue;
      return false;
    }
    if (!folder.rename(temporary, name)) {
      folder.discard(temporary);
      return false;
    }
    // held closes on return, releasing the lock after the rename.
    return true;
  }
}
