/*
 * Checks read_regular_file and read_fault_of against real filesystem objects built in a fresh test
 * folder: a file with a NUL in it, an empty file, a folder, a named pipe, links to each and a
 * dangling link, /dev/null and a bound Unix socket. Each case expects both functions to report the
 * same ReadFault. The output string must be filled only on ReadFault::None and keep its old text
 * on any fault. A second test checks that a size limit refuses a longer file whole.
 */
#include "base/file_reading.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// What stands in a file's place is told apart; only a regular file is read, and nothing that
// is not one is opened as one (a pipe with no writer would block an open for reading).
TEST(FileReading, ReadsOnlyARegularFileAndTellsWhatStandsInItsPlace) {
  const fs::path folder = fresh_test_folder();
  // The (pointer, 3) form keeps the embedded NUL; a plain literal would stop at it and write only
  // "a".
  write_bytes((folder / "file.txt").string(), std::string("a\0b", 3));
  write_bytes((folder / "empty.txt").string(), "");
  fs::create_directory(folder / "folder.txt");
  ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0644), 0);
  fs::create_symlink(folder / "file.txt", folder / "link.txt");
  fs::create_symlink(folder / "folder.txt", folder / "folder_link.txt");
  // The target gone.txt is never created, so following this link fails and the case expects
  // Missing.
  fs::create_symlink(folder / "gone.txt", folder / "dangling.txt");
  // A socket's path must be short: it goes in a folder of its own below /tmp.
  char socket_folder[] = "/tmp/kelvoro-socket-XXXXXX";
  // mkdtemp replaces the XXXXXX suffix in place, so socket_folder then names the real folder used
  // below and removed at the end.
  ASSERT_NE(::mkdtemp(socket_folder), nullptr);
  const std::string socket_path = std::string(socket_folder) + "/socket.txt";
  const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path was zeroed by the value-initialisation of address, so copying size() bytes with no
  // terminator still leaves a NUL-terminated path.
  socket_path.copy(address.sun_path, socket_path.size());
  // bind creates the socket file on disk, and that file is what the NotAFile case inspects.
  ASSERT_EQ(::bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  const struct {
    std::string path;
    ReadFault fault;
    const char* bytes;
  } cases[] = {
      {(folder / "file.txt").string(), ReadFault::None, "a\0b"},
      {(folder / "empty.txt").string(), ReadFault::None, ""},
      {(folder / "link.txt").string(), ReadFault::None, "a\0b"},
      {(folder / "missing.txt").string(), ReadFault::Missing, nullptr},
      {(folder / "file.txt/inside").string(), ReadFault::Missing, nullptr},
      {(folder / "dangling.txt").string(), ReadFault::Missing, nullptr},
      {(folder / "folder.txt").string(), ReadFault::Folder, nullptr},
      {(folder / "folder_link.txt").string(), ReadFault::Folder, nullptr},
      {(folder / "pipe.txt").string(), ReadFault::Pipe, nullptr},
      {"/dev/null", ReadFault::Device, nullptr},
      {socket_path, ReadFault::NotAFile, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The sentinel shows whether a call that reports a fault still wrote into the output.
    std::string bytes = "untouched";
    EXPECT_EQ(read_regular_file(c.path, &bytes), c.fault);
    EXPECT_EQ(read_fault_of(c.path), c.fault);
    // c.bytes is a C string and can't carry its own NUL, so the expected length is given here: 3
    // for "a\0b" and 0 for the empty file.
    if (c.bytes)
      EXPECT_EQ(bytes, std::string(c.bytes, c.fault == ReadFault::None && *c.bytes ? 3 : 0));
    else
      EXPECT_EQ(bytes, "untouched");
  }
  ::close(socket_fd);
  fs::remove_all(socket_folder);
}

// 100000 bytes against a limit of 99999 gives TooLong and leaves the sentinel; a limit of exactly
// 100000 is accepted, so the limit is inclusive.
TEST(FileReading, AFileLongerThanItsLimitIsRefusedWhole) {
  const std::string path = (fresh_test_folder() / "long.txt").string();
  write_bytes(path, std::string(100000, 'x'));
  std::string bytes = "untouched";
  EXPECT_EQ(read_regular_file(path, &bytes, 99999), ReadFault::TooLong);
  EXPECT_EQ(bytes, "untouched");
  EXPECT_EQ(read_regular_file(path, &bytes, 100000), ReadFault::None);
  EXPECT_EQ(bytes.size(), 100000u);
}

}  // namespace
