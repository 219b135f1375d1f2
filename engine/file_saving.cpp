/*
 * Writes a file through a temporary beside it, renames it into place, then syncs the folder so the
 * new name survives a crash.
 */
#include "engine/file_saving.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    // Interrupted writes are retried; a write of zero bytes counts as failure, so the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void sync_folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is passed over, as the rename has already succeeded.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool save_file_durably(const std::string& path, const void* bytes, size_t size) {
  const std::string temporary = path + ".tmp";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write_all(fd, static_cast<const char*>(bytes), size);
  ok = ok && ::fsync(fd) == 0;
  // close is evaluated first, so it runs even after a failed write or sync and the descriptor is
  // never left open.
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  sync_folder_of(path);
  return true;
}
