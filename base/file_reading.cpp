/*
 * Opens and reads whole files, refusing anything that is not a regular file. Each open first stats
 * the entry by name and rejects any other kind. It then opens the entry without blocking and
 * checks the kind again on the descriptor. The reader asks the failure seam before its open and
 * read steps, and it hands data over only when every step succeeded. The text helpers turn a
 * ReadFault into the French words shown to the user.
 */
#include "base/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_steps.h"

namespace {

// Regular files are tested first. Any kind the four tests miss, a socket for example, falls to
// NotAFile.
ReadFault fault_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return ReadFault::None;
  if (S_ISDIR(mode)) return ReadFault::Folder;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return ReadFault::Device;
  if (S_ISFIFO(mode)) return ReadFault::Pipe;
  return ReadFault::NotAFile;
}

// ENOTDIR also counts as Missing, because a path that runs through something that is not a folder
// names nothing.
ReadFault fault_of_errno(int error) {
  return error == ENOENT || error == ENOTDIR ? ReadFault::Missing : ReadFault::Failed;
}

}  // namespace

// The kind is checked before the open, so that no device is opened, and again on the open
// file, which may have been replaced in between.
ReadFault open_regular_file_at(int folder_fd, const std::string& name, int* fd) {
  struct stat info {};
  if (::fstatat(folder_fd, name.c_str(), &info, 0) != 0) return fault_of_errno(errno);
  if (const ReadFault kind = fault_of_mode(info.st_mode); kind != ReadFault::None) return kind;
  *fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) return fault_of_errno(errno);
  const ReadFault kind = ::fstat(*fd, &info) != 0 ? ReadFault::Failed : fault_of_mode(info.st_mode);
  // On any fault here the descriptor is closed and *fd is reset to -1, so the caller never holds a
  // descriptor for an entry it must not read.
  if (kind != ReadFault::None) {
    ::close(*fd);
    *fd = -1;
  }
  return kind;
}

ReadFault open_regular_file(const std::string& path, int* fd) {
  return open_regular_file_at(AT_FDCWD, path, fd);
}

ReadFault read_regular_file(const std::string& path, std::string* bytes, size_t max_bytes) {
  return read_regular_file_at(AT_FDCWD, path, path, bytes, max_bytes);
}

ReadFault read_regular_file_at(int folder_fd, const std::string& name, const std::string& path,
                               std::string* bytes, size_t max_bytes) {
  int fd = -1;
  // A refused Open leaves the seam's errno set, or EIO when the seam set none, so fault_of_errno
  // maps ENOENT to Missing and anything else to Failed.
  if (!file_step_allowed(FileStep::Open, path)) return fault_of_errno(errno);
  if (const ReadFault fault = open_regular_file_at(folder_fd, name, &fd); fault != ReadFault::None)
    return fault;
  std::string data;
  char buffer[65536];
  ReadFault fault = file_step_allowed(FileStep::Read, path) ? ReadFault::None : ReadFault::Failed;
  while (fault == ReadFault::None) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried. A return of 0 is end of file and ends the loop
    // with fault still None.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fault = ReadFault::Failed;
    if (n <= 0) break;
    // The cap is checked before the append. With max_bytes 10 and reads of 8 and 8 bytes, the
    // second read gives TooLong, while a file of exactly max_bytes is accepted.
    if (data.size() + static_cast<size_t>(n) > max_bytes) {
      fault = ReadFault::TooLong;
      break;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // On any fault *bytes keeps its old contents; only a complete read replaces them.
  if (fault != ReadFault::None) return fault;
  *bytes = std::move(data);
  return ReadFault::None;
}

ReadFault read_fault_of(const std::string& path) {
  int fd = -1;
  const ReadFault fault = open_regular_file(path, &fd);
  if (fd >= 0) ::close(fd);
  return fault;
}

std::string file_name_of(const std::string& path) {
  // Both separators count, so "a/b\c.dat" gives "c.dat", and a path with neither is returned
  // whole.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string entry_kind_text(ReadFault fault) {
  switch (fault) {
    case ReadFault::Folder:
      return " est un dossier";
    case ReadFault::Device:
      return " est un périphérique";
    case ReadFault::Pipe:
      return " est un tube";
    case ReadFault::NotAFile:
      return " n'est pas un fichier";
    case ReadFault::None:
    case ReadFault::Missing:
    case ReadFault::Failed:
    case ReadFault::TooLong:
      break;
  }
  return {};
}

std::string read_fault_text(const std::string& path, ReadFault fault) {
  if (fault == ReadFault::Missing) return "Fichier introuvable : " + file_name_of(path);
  return "Impossible d'ouvrir ce fichier : " + file_name_of(path) + entry_kind_text(fault);
}
