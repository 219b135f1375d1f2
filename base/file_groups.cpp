#include "base/file_groups.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>

#include "base/durable_files.h"
#include "base/file_reading.h"

namespace fs = std::filesystem;

namespace {

// A journal is a few lines of names; anything longer is not one.
constexpr size_t kMaxJournalBytes = 64 * 1024;
// Set-aside names tried before giving up: "<journal>.refusé", then ".refusé.2" and on.
constexpr int kMaxSetAsideNames = 100;

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool is_folder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// One file of a save: where it goes, whether an old file is there, its temporary and its bytes.
struct GroupMember {
  std::string target;
  bool replaces = false;
  std::string temporary;
  const std::string* data;
};

fs::path absolute_normal(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return (ec ? fs::path(path) : p).lexically_normal();
}

// A file as the journal names it: relative to the journal's folder when below it.
std::string journal_line(const std::string& journal, const std::string& file) {
  const fs::path folder = absolute_normal(journal).parent_path();
  const fs::path absolute = absolute_normal(file);
  const fs::path relative = absolute.lexically_relative(folder);
  if (!relative.empty() && *relative.begin() != "..") return relative.string();
  return absolute.string();
}

std::string journal_text(const std::string& journal, const std::vector<GroupMember>& members) {
  std::string text;
  for (const GroupMember& m : members) text += journal_line(journal, m.target) + "\r\n";
  return text;
}

bool has_parent_component(const std::string& line) {
  for (const fs::path& part : fs::path(line))
    if (part == "..") return true;
  return false;
}

// The files a journal (or its temporary) names, each as a path below the journal's folder
// unless absolute; false when it cannot be read, names none or a line goes up a folder.
bool read_journal(const std::string& journal, const std::string& written_as,
                  std::vector<std::string>* files) {
  std::string text;
  if (read_regular_file(written_as, &text, kMaxJournalBytes) != ReadFault::None) return false;
  const fs::path folder = fs::path(journal).parent_path();
  std::string line;
  files->clear();
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c == '\0') return false;
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty()) {
      if (has_parent_component(line)) return false;
      const fs::path named(line);
      files->push_back(named.is_absolute() || folder.empty() ? line : (folder / named).string());
    }
    line.clear();
  }
  return !files->empty();
}

// Puts the moved files back, from member `failing` down: the one whose step failed (`moved_aside`
// when its old file had already gone to its previous copy) and every one before it. False, and
// the journal kept, when a step fails.
bool put_back(const std::vector<GroupMember>& members, size_t failing, bool moved_aside) {
  if (moved_aside &&
      !rename_synced(previous_path_for(members[failing].target), members[failing].target))
    return false;
  for (size_t i = failing; i-- > 0;) {
    const GroupMember& m = members[i];
    if (!rename_synced(m.target, m.temporary)) return false;
    if (m.replaces && !rename_synced(previous_path_for(m.target), m.target)) return false;
  }
  return true;
}

// Removes the journal's temporary and the first count temporaries, as a save that stops before
// its journal does.
void discard_uncommitted(const std::string& journal, const std::vector<GroupMember>& members,
                         size_t count) {
  for (size_t i = 0; i < count; ++i) remove_synced(members[i].temporary);
  remove_synced(temporary_path_for(journal));
}

// The members of a save, or the file that cannot be one.
bool plan_members(const std::vector<FileToSave>& files, std::vector<GroupMember>* members,
                  std::string* refused) {
  for (const FileToSave& file : files) {
    GroupMember m{path_for_writing(file.path), false, {}, &file.data};
    m.temporary = temporary_path_for(m.target);
    m.replaces = exists(m.target);
    *refused = m.target;
    if (m.target.find_first_of("\r\n") != std::string::npos || is_folder(m.target)) return false;
    bool twice = false;
    for (const GroupMember& other : *members) {
      if (absolute_normal(other.target) != absolute_normal(m.target)) continue;
      if (*other.data != file.data) return false;
      twice = true;
    }
    if (!twice) members->push_back(m);
  }
  refused->clear();
  return true;
}

// Renames a refused journal to a name of its own that says so, never over another file.
std::string set_aside(const std::string& journal) {
  for (int n = 1; n <= kMaxSetAsideNames; ++n) {
    std::string aside = journal + ".refusé";
    if (n > 1) aside += '.' + std::to_string(n);
    if (exists(aside)) continue;
    return rename_synced(journal, aside) ? aside : std::string();
  }
  return {};
}

// Without a journal: the temporaries of a save that stopped before committing it.
void discard_stopped_save(const std::string& journal, const GroupCheck& is_group) {
  const std::string journal_temporary = temporary_path_for(journal);
  if (!exists(journal_temporary)) return;
  std::vector<std::string> files;
  if (read_journal(journal, journal_temporary, &files) && is_group(files))
    for (const std::string& file : files)
      if (exists(temporary_path_for(file))) remove_synced(temporary_path_for(file));
  remove_synced(journal_temporary);
}

int lock_wait_ms = 5000;
constexpr int kLockPollMs = 20;

struct HeldLock {
  int fd;
  int depth;
};
std::map<std::string, HeldLock>& held_locks() {
  static std::map<std::string, HeldLock> held;
  return held;
}

}  // namespace

std::string previous_path_for(const std::string& target) {
  return target + ".old";
}

void set_group_lock_wait_ms(int ms) {
  lock_wait_ms = ms;
}

GroupLock::GroupLock(const std::string& journal)
    : key_(absolute_normal(journal).parent_path().string()) {
  auto& held = held_locks();
  if (const auto it = held.find(key_); it != held.end()) {
    ++it->second.depth;
    held_ = true;
    return;
  }
  const int fd = ::open(key_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for (int waited = 0;; waited += kLockPollMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      held[key_] = {fd, 1};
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

std::string name_in_folder(const std::string& file, const std::string& folder) {
  const fs::path path(file);
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return {};
  std::error_code ec, folder_ec;
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const fs::path real_parent = fs::canonical(parent, ec);
  const fs::path real_folder = fs::canonical(folder.empty() ? "." : folder, folder_ec);
  if (ec || folder_ec || real_parent != real_folder) return {};
  return name;
}

GroupSaveResult save_files_as_one(const std::string& journal,
                                  const std::vector<FileToSave>& files) {
  using enum GroupSaveOutcome;
  std::vector<GroupMember> members;
  std::string refused;
  const GroupLock lock(journal);
  if (lock.busy()) return {Busy, files.empty() ? journal : path_for_writing(files.front().path)};
  if (!lock.held()) return {Unchanged, journal};
  if (exists(journal)) return {Unchanged, journal};
  if (!plan_members(files, &members, &refused)) return {Unchanged, refused};

  if (!write_synced_file(temporary_path_for(journal), journal_text(journal, members)))
    return {Unchanged, journal};
  for (size_t i = 0; i < members.size(); ++i)
    if (!write_synced_file(members[i].temporary, *members[i].data)) {
      discard_uncommitted(journal, members, i);
      return {Unchanged, members[i].target};
    }
  if (!rename_synced(temporary_path_for(journal), journal)) {
    discard_uncommitted(journal, members, members.size());
    return {Unchanged, journal};
  }

  for (size_t i = 0; i < members.size(); ++i) {
    const GroupMember& m = members[i];
    const bool moved_aside = m.replaces && rename_synced(m.target, previous_path_for(m.target));
    if (m.replaces != moved_aside || !rename_synced(m.temporary, m.target)) {
      if (!put_back(members, i, moved_aside) || !remove_synced(journal)) return {Pending, m.target};
      for (const GroupMember& done : members) remove_synced(done.temporary);
      return {Unchanged, m.target};
    }
  }

  // Every file is new: what is left is tidying. A previous copy that stays keeps the journal,
  // so that the next finish removes it.
  bool tidy = true;
  for (const GroupMember& m : members)
    if (m.replaces && !remove_synced(previous_path_for(m.target))) tidy = false;
  if (tidy) remove_synced(journal);
  return {Saved, {}};
}

GroupJournalResult finish_group_journal(const std::string& journal, const GroupCheck& is_group) {
  using enum GroupJournalOutcome;
  if (!exists(journal) && !exists(temporary_path_for(journal))) return {Finished, {}};
  const GroupLock lock(journal);
  if (!lock.held()) return {lock.busy() ? Busy : Failed, journal};
  if (!exists(journal)) {
    discard_stopped_save(journal, is_group);
    return {Finished, {}};
  }

  std::vector<std::string> files;
  if (!read_journal(journal, journal, &files) || !is_group(files))
    return {Refused, set_aside(journal)};
  // Every temporary was complete before the journal was written.
  for (const std::string& file : files) {
    const std::string temporary = temporary_path_for(file);
    if (exists(temporary) && !rename_synced(temporary, file)) return {Failed, file};
  }
  std::string put_back_file;
  for (const std::string& file : files) {
    const std::string previous = previous_path_for(file);
    if (!exists(previous)) continue;
    if (exists(file)) {
      remove_synced(previous);
      continue;
    }
    if (!rename_synced(previous, file)) return {Failed, file};
    put_back_file = file;
  }
  if (!remove_synced(journal)) return {Failed, journal};
  remove_synced(temporary_path_for(journal));  // a stale one, of no save now
  if (!put_back_file.empty()) return {Incomplete, put_back_file};
  return {Finished, {}};
}
