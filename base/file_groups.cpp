#include "base/file_groups.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A journal is a few lines of names; anything longer is not one.
constexpr size_t kMaxJournalBytes = 64 * 1024;
// The first line of a journal: this mark, then the random part of its save.
constexpr char kPartMark = '#';

fs::path absolute_normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return (ec ? fs::path(path) : p).lexically_normal();
}

std::string name_of(const std::string& path) {
  return fs::path(path).filename().string();
}

// The names a save's steps give a file in its folder: of its random part, or, without one, those
// of an earlier build's saves.
std::string new_copy_name(const std::string& name, const std::string& part) {
  return part.empty() ? name + ".tmp" : step_name(name, part, kNewCopyKind);
}
std::string previous_copy_name(const std::string& name, const std::string& part) {
  return part.empty() ? name + ".old" : step_name(name, part, kPreviousCopyKind);
}

// The folders of a group, each opened once, by where it is.
class Folders {
 public:
  // The folder of that path; null when it cannot be opened.
  const OpenFolder* open(const std::string& path) {
    auto folder = std::make_unique<OpenFolder>(path);
    if (!folder->is_open()) return nullptr;
    for (const auto& known : folders_)
      if (known->id() == folder->id()) return known.get();
    folders_.push_back(std::move(folder));
    return folders_.back().get();
  }
  // The folder a check found, if it is still where it was then.
  const OpenFolder* reopen(const GroupFile& file) {
    const OpenFolder* folder = open(file.folder);
    return folder != nullptr && folder->id() == file.folder_id ? folder : nullptr;
  }

 private:
  std::vector<std::unique_ptr<OpenFolder>> folders_;
};

// One file of a group: its folder and name there.
struct Member {
  const OpenFolder* folder;
  std::string name;
  bool replaces = false;
  const std::string* data = nullptr;
  std::string path() const { return folder->path_of(name); }
};

// A file as the journal names it: relative to the journal's folder when below it.
std::string journal_line(const std::string& journal, const std::string& file) {
  const fs::path folder = absolute_normal(journal).parent_path();
  const fs::path absolute = absolute_normal(file);
  const fs::path relative = absolute.lexically_relative(folder);
  if (!relative.empty() && *relative.begin() != "..") return relative.string();
  return absolute.string();
}

bool has_parent_component(const std::string& line) {
  for (const fs::path& part : fs::path(line))
    if (part == "..") return true;
  return false;
}

// What a journal (or its new copy) says: the random part of its save (empty for an earlier
// build's) and the files, each as a path below the journal's folder unless absolute.
struct JournalText {
  std::string part;
  std::vector<std::string> files;
};

// False when it names no file, a line goes up a folder or holds a zero byte.
bool parse_journal(const std::string& journal, const std::string& text, JournalText* read) {
  const fs::path folder = fs::path(journal).parent_path();
  std::string line;
  bool first = true;
  read->files.clear();
  read->part.clear();
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c == '\0') return false;
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (first && !line.empty() && line[0] == kPartMark && is_random_part(line.substr(1))) {
      read->part = line.substr(1);
    } else if (!line.empty()) {
      if (has_parent_component(line)) return false;
      const fs::path named(line);
      read->files.push_back(named.is_absolute() || folder.empty() ? line
                                                                  : (folder / named).string());
    }
    if (!line.empty()) first = false;
    line.clear();
  }
  return !read->files.empty();
}

std::string journal_text(const std::string& journal, const std::string& part,
                         const std::vector<Member>& members) {
  std::string text = kPartMark + part + "\r\n";
  for (const Member& m : members) text += journal_line(journal, m.path()) + "\r\n";
  return text;
}

enum class Check { Accepted, Refused, Moved };

// The files of a journal's text as the check accepts them, each in its folder opened again.
// Moved, with the file in *moved, when a folder is no longer where the check found it.
Check checked_members(const std::vector<std::string>& files, const GroupCheck& is_group,
                      Folders* folders, std::vector<Member>* members, std::string* moved) {
  const std::optional<std::vector<GroupFile>> checked = is_group(files);
  if (!checked || checked->size() != files.size()) return Check::Refused;
  members->clear();
  for (const GroupFile& file : *checked) {
    const OpenFolder* folder = folders->reopen(file);
    if (folder == nullptr) {
      *moved = file.folder + "/" + file.name;
      return Check::Moved;
    }
    members->push_back({folder, file.name});
  }
  return Check::Accepted;
}

// Puts the moved files back, from member `failing` down: the one whose step failed (`moved_aside`
// when its old file had already gone to its previous copy) and every one before it. False, and
// the journal kept, when a step fails.
bool put_back(const std::vector<Member>& members, const std::string& part, size_t failing,
              bool moved_aside) {
  const Member& f = members[failing];
  if (moved_aside && !f.folder->rename(previous_copy_name(f.name, part), f.name)) return false;
  for (size_t i = failing; i-- > 0;) {
    const Member& m = members[i];
    if (!m.folder->rename(m.name, new_copy_name(m.name, part))) return false;
    if (m.replaces && !m.folder->rename(previous_copy_name(m.name, part), m.name)) return false;
  }
  return true;
}

// Removes the new copies of the first count members, and a previous copy a rename to a free name
// left beside its file, then, once they are all gone, the journal's new copy that names them;
// what stays is removed by the next finish.
void discard_new_copies(const OpenFolder& journal_folder, const std::string& journal_copy,
                        const std::vector<Member>& members, const std::string& part, size_t count) {
  bool gone = true;
  for (size_t i = 0; i < count; ++i) {
    const Member& m = members[i];
    if (!m.folder->remove(new_copy_name(m.name, part))) gone = false;
    // An earlier build's previous copies bear no part: names a user may give a file.
    const std::string previous = previous_copy_name(m.name, part);
    if (!part.empty() && m.folder->has(previous) && m.folder->has(m.name) &&
        !m.folder->remove(previous))
      gone = false;
  }
  if (gone) journal_folder.remove(journal_copy);
}

// The members of a save, or the file that cannot be one.
bool plan_members(const std::vector<FileToSave>& files, Folders* folders,
                  std::vector<Member>* members, std::string* refused) {
  for (const FileToSave& file : files) {
    const std::string target = path_for_writing(file.path);
    const std::string name = name_of(target);
    *refused = target;
    const OpenFolder* folder = folders->open(folder_of(target));
    if (folder == nullptr || name.empty() || name == "." || name == ".." ||
        target.find_first_of("\r\n") != std::string::npos || folder->has_folder(name))
      return false;
    bool twice = false;
    for (const Member& other : *members) {
      if (other.folder != folder || other.name != name) continue;
      if (*other.data != file.data) return false;
      twice = true;
    }
    if (!twice) members->push_back({folder, name, folder->has(name), &file.data});
  }
  refused->clear();
  return true;
}

// Renames a refused journal to the first free name of its own that says so, never over another
// file.
std::string set_aside(const OpenFolder& folder, const std::string& journal) {
  for (unsigned long n = 1;; ++n) {
    std::string aside = journal + ".refusé";
    if (n > 1) aside += '.' + std::to_string(n);
    if (folder.rename_to_free(journal, aside)) return folder.path_of(aside);
    if (errno != EEXIST) return {};
  }
}

// The first of a member's step names, or its own, that holds no regular file for a finish to
// act on: Failed, with what it is; Finished when none.
GroupJournalResult entry_in_the_way(const Member& m, const std::string& part) {
  for (const std::string& entry :
       {new_copy_name(m.name, part), m.name, previous_copy_name(m.name, part)})
    if (const ReadFault kind = m.folder->kind_of(entry); kind != ReadFault::None)
      return {GroupJournalOutcome::Failed, m.path(), kind, m.folder->path_of(entry)};
  return {};
}

// The journal there: its save completed when is_group accepts it, else set aside. A journal
// that cannot be read is left, and so is every file.
GroupJournalResult complete_journal(const OpenFolder& journal_folder, const std::string& journal,
                                    const GroupCheck& is_group) {
  using enum GroupJournalOutcome;
  const std::string name = name_of(journal);
  std::string text;
  JournalText read;
  Folders folders;
  std::vector<Member> members;
  std::string moved;
  const ReadFault fault = journal_folder.read(name, &text, kMaxJournalBytes);
  if (fault == ReadFault::Missing) return {Finished, {}};
  if (fault != ReadFault::None && fault != ReadFault::TooLong)
    return {Unread, journal_folder.path_of(name), fault};
  if (fault == ReadFault::TooLong || !parse_journal(journal, text, &read))
    return {Refused, set_aside(journal_folder, name)};
  switch (checked_members(read.files, is_group, &folders, &members, &moved)) {
    case Check::Refused:
      return {Refused, set_aside(journal_folder, name)};
    case Check::Moved:
      return {Unread, moved};
    case Check::Accepted:
      break;
  }
  for (const Member& m : members)
    if (GroupJournalResult in_the_way = entry_in_the_way(m, read.part);
        in_the_way.outcome != Finished)
      return in_the_way;
  // Every new copy was complete before the journal was written.
  for (const Member& m : members) {
    const std::string copy = new_copy_name(m.name, read.part);
    if (m.folder->has(copy) && !m.folder->rename(copy, m.name)) return {Failed, m.path()};
  }
  // The journal stays until every step is done, so that the next finish does what is left.
  std::string put_back_file;
  bool tidy = true;
  for (const Member& m : members) {
    const std::string previous = previous_copy_name(m.name, read.part);
    if (!m.folder->has(previous)) continue;
    if (m.folder->has(m.name)) {
      if (!m.folder->remove(previous)) tidy = false;
      continue;
    }
    if (!m.folder->rename(previous, m.name)) return {Failed, m.path()};
    put_back_file = m.path();
  }
  if (!tidy || !journal_folder.remove(name)) return {Failed, journal};
  if (!put_back_file.empty()) return {Incomplete, put_back_file};
  return {Finished, {}};
}

// The new copies of saves that stopped before committing their journal, and each journal's new
// copy once the new copies it names are gone. A journal's new copy that names no group of its
// own removes nothing but itself.
void discard_stopped_saves(const OpenFolder& journal_folder, const std::string& journal,
                           const GroupCheck& is_group) {
  const std::string name = name_of(journal);
  for (const std::string& entry : journal_folder.names()) {
    const std::string part = step_part(entry, name, kNewCopyKind);
    if (part.empty() && entry != new_copy_name(name, "")) continue;
    std::string text;
    JournalText read;
    Folders folders;
    std::vector<Member> members;
    std::string moved;
    const ReadFault fault = journal_folder.read(entry, &text, kMaxJournalBytes);
    if (fault != ReadFault::None && fault != ReadFault::TooLong) continue;  // kept for a read
    const bool read_whole =
        fault == ReadFault::None && parse_journal(journal, text, &read) && read.part == part;
    switch (read_whole ? checked_members(read.files, is_group, &folders, &members, &moved)
                       : Check::Refused) {
      case Check::Refused:
        journal_folder.remove(entry);
        break;
      case Check::Moved:
        break;  // kept for a finish that finds its folders
      case Check::Accepted:
        discard_new_copies(journal_folder, entry, members, part, members.size());
        break;
    }
  }
}

int lock_wait_ms = 5000;
constexpr int kLockPollMs = 20;

struct HeldLock {
  int fd;
  int depth;
  pid_t owner;  // a child process inherits the table, not the lock's turn
};
std::map<FolderId, HeldLock>& held_locks() {
  static std::map<FolderId, HeldLock> held;
  return held;
}

}  // namespace

void set_group_lock_wait_ms(int ms) {
  lock_wait_ms = ms;
}

GroupLock::GroupLock(const std::string& journal) {
  const std::string folder = absolute_normal(journal).parent_path().string();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return;
  }
  key_ = {info.st_dev, info.st_ino};
  auto& held = held_locks();
  if (const auto it = held.find(key_); it != held.end() && it->second.owner == ::getpid()) {
    ++it->second.depth;
    held_ = true;
    ::close(fd);
    return;
  }
  for (int waited = 0;; waited += kLockPollMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      held[key_] = {fd, 1, ::getpid()};
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (waited >= lock_wait_ms) {
      busy_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMs));
  }
  ::close(fd);
}

GroupLock::~GroupLock() {
  if (!held_) return;
  auto& held = held_locks();
  const auto it = held.find(key_);
  if (--it->second.depth > 0) return;
  ::close(it->second.fd);  // releases the lock
  held.erase(it);
}

std::optional<GroupFile> file_in_folder(const std::string& file, const std::string& folder) {
  const fs::path path(file);
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const std::string parent = path.has_parent_path() ? path.parent_path().string() : ".";
  struct stat in {
  }, of{};
  if (::stat(parent.c_str(), &in) != 0 || ::stat(folder.empty() ? "." : folder.c_str(), &of) != 0 ||
      !S_ISDIR(in.st_mode) || in.st_dev != of.st_dev || in.st_ino != of.st_ino)
    return std::nullopt;
  return GroupFile{folder.empty() ? "." : folder, {of.st_dev, of.st_ino}, name};
}

std::string name_in_folder(const std::string& file, const std::string& folder) {
  const std::optional<GroupFile> found = file_in_folder(file, folder);
  return found ? found->name : std::string();
}

GroupSaveResult save_files_as_one(const std::string& journal,
                                  const std::vector<FileToSave>& files) {
  using enum GroupSaveOutcome;
  const GroupLock lock(journal);
  if (lock.busy()) return {Busy, files.empty() ? journal : path_for_writing(files.front().path)};
  if (!lock.held()) return {Unchanged, journal};
  const OpenFolder journal_folder(folder_of(journal));
  const std::string name = name_of(journal);
  if (!journal_folder.is_open() || journal_folder.has(name)) return {Unchanged, journal};
  Folders folders;
  std::vector<Member> members;
  std::string refused;
  if (!plan_members(files, &folders, &members, &refused)) return {Unchanged, refused};

  const std::string part = random_part();
  const std::string journal_copy = step_name(name, part, kNewCopyKind);
  if (!journal_folder.write_new(journal_copy, journal_text(journal, part, members)))
    return {Unchanged, journal};
  for (size_t i = 0; i < members.size(); ++i)
    if (!members[i].folder->write_new(new_copy_name(members[i].name, part), *members[i].data)) {
      discard_new_copies(journal_folder, journal_copy, members, part, i);
      return {Unchanged, members[i].path()};
    }
  if (!journal_folder.rename_to_free(journal_copy, name)) {
    // A second link that could not be undone commits the save all the same.
    if (journal_folder.has(name)) return {Pending, journal};
    discard_new_copies(journal_folder, journal_copy, members, part, members.size());
    return {Unchanged, journal};
  }

  for (size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    const bool moved_aside =
        m.replaces && m.folder->rename_to_free(m.name, previous_copy_name(m.name, part));
    if (m.replaces != moved_aside || !m.folder->rename(new_copy_name(m.name, part), m.name)) {
      // Back to the journal's new copy: nothing is pending, and its new copies are removed.
      if (!put_back(members, part, i, moved_aside) ||
          !journal_folder.rename_to_free(name, journal_copy))
        return {Pending, m.path()};
      discard_new_copies(journal_folder, journal_copy, members, part, members.size());
      return {Unchanged, m.path()};
    }
  }

  // Every file is new: what is left is tidying. A previous copy that stays keeps the journal,
  // so that the next finish removes it.
  bool tidy = true;
  for (const Member& m : members)
    if (m.replaces && !m.folder->remove(previous_copy_name(m.name, part))) tidy = false;
  if (tidy) journal_folder.remove(name);
  return {Saved, {}};
}

GroupJournalResult finish_group_journal(const std::string& journal, const GroupCheck& is_group) {
  using enum GroupJournalOutcome;
  const GroupLock lock(journal);
  if (lock.busy()) return {Busy, journal};
  // A folder that is not there holds no journal; one that cannot be opened may.
  struct stat info {};
  if (::stat(folder_of(journal).c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return {Finished, {}};
  const OpenFolder journal_folder(folder_of(journal));
  if (!lock.held() || !journal_folder.is_open()) return {Unread, journal, ReadFault::Failed};
  GroupJournalResult result;
  if (journal_folder.has(name_of(journal))) {
    result = complete_journal(journal_folder, journal, is_group);
    if (result.outcome == Failed || result.outcome == Refused || result.outcome == Unread)
      return result;
  }
  discard_stopped_saves(journal_folder, journal, is_group);
  return result;
}
