// Saving a whole file so that a crash or a full disk never leaves a damaged one under its name,
// and file names matched without regard to case.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_reading.h"
#include "base/file_steps.h"

// The existing file or folder that path names: each component is taken as
// written when it exists, else the one entry of its folder that matches it
// without regard to case. When a component has no match, or more than one,
// the rest is kept as written. Backslashes count as separators.
std::string resolve_path(const std::string& path);
// Equal but for the case of ASCII letters, as file names are matched.
bool same_ignoring_case(const std::string& a, const std::string& b);

// The hidden names a save works under beside the file it writes, in that file's folder:
// "." name "." part "." kind, part a random part the save draws (kRandomPartLength letters
// and digits). No file of the user's is given such a name, so a save never removes one.
constexpr size_t kRandomPartLength = 10;
std::string random_part();
bool is_random_part(std::string_view text);
std::string step_name(const std::string& name, const std::string& part, const char* kind);
// The random part of entry when it is a step name of name and kind; empty otherwise.
std::string step_part(const std::string& entry, const std::string& name, const char* kind);
// The kind of a temporary of a save of one file.
constexpr const char* kTemporaryKind = "tmp";

// Where a folder is: its device and inode, the same through every path that reaches it.
struct FolderId {
  unsigned long long device = 0, inode = 0;
  bool operator==(const FolderId&) const = default;
  auto operator<=>(const FolderId&) const = default;
};

// A folder opened once: its entries are reached by their names in it, whatever its path comes
// to name later. Each step that changes an entry goes through the failure seam, with the
// folder's path and the entry's name, and is synced to the disk with the folder.
class OpenFolder {
 public:
  explicit OpenFolder(const std::string& path);  // is_open() false when it cannot be opened
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  FolderId id() const { return id_; }
  // The path of an entry, as the seam and the messages name it.
  std::string path_of(const std::string& name) const;
  // Whether an entry of that name is there, of any kind (a link not followed).
  bool has(const std::string& name) const;
  // Whether the entry is a folder (links followed).
  bool has_folder(const std::string& name) const;
  // The names of its entries.
  std::vector<std::string> names() const;
  // Reads the regular file name: None, else why it could not (TooLong beyond max_bytes).
  ReadFault read(const std::string& name, std::string* bytes, size_t max_bytes) const;
  // What the entry name is when it is no regular file (Folder, Device, ...); None when it is one
  // or is not there. Links are followed.
  ReadFault kind_of(const std::string& name) const;
  // Creates name, which must not be there, writes data, syncs it and closes it; on failure
  // removes it. With held, the file is under an advisory lock (flock) from its creation, and
  // *held is a descriptor that keeps it, for the caller to close; false, errno ENOENT, when
  // another save's clean-up removed the file before it was locked.
  bool write_new(const std::string& name, std::string_view data, int* held = nullptr) const;
  // Renames from over to.
  bool rename(const std::string& from, const std::string& to) const;
  // Renames from to a name nothing holds, never over an entry: false, errno EEXIST, when one
  // is there. On a file system without RENAME_NOREPLACE, through a second link that the first
  // one then leaves; without links either, by a plain rename once the name is seen free, which
  // holds only under a lock that every writer of to takes (the group's).
  bool rename_to_free(const std::string& from, const std::string& to) const;
  // Removes name; true when it is not there.
  bool remove(const std::string& name) const;
  // Removes name outside the seam, as a failed step tidies after itself.
  void discard(const std::string& name) const;
  // The same, unless a live save holds the lock of write_new on it.
  void discard_unheld(const std::string& name) const;

 private:
  void sync() const;
  bool link_to_free(const std::string& from, const std::string& to) const;
  int fd_ = -1;
  std::string path_;
  FolderId id_;
};

// The folder a path's last component lies in: "." for a path without one.
std::string folder_of(const std::string& path);

// The path a file is created at: its folders resolved, its own name as written.
std::string path_for_writing(const std::string& path);

// Every save of the program. Writes data through a temporary of its own beside path (step name
// of kind kTemporaryKind), synced before it is renamed over path, and locked until then; the
// temporaries that stopped saves of path left, which no live save holds, are removed first.
// The folders of path are resolved and the file takes exactly the name path gives it: a file
// whose name differs only in case is another file and stays. False when any step fails: the
// old file is then as it was and the temporary is gone.
bool write_file_atomically(const std::string& path, std::string_view data);
