#include "base/file_groups.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/durable_files.h"

namespace fs = std::filesystem;

namespace {

// A journal is a few lines of names; anything longer is not one.
constexpr std::uintmax_t kMaxJournalBytes = 64 * 1024;

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool is_folder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// One file of a save: where it goes, the file it replaces (empty when none) and its bytes.
struct GroupMember {
  std::string target;
  std::string existing;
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

// The files a journal names, each as a path; false when it cannot be read or names none.
bool read_journal(const std::string& journal, std::vector<std::string>* files) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(journal, ec);
  if (ec || size > kMaxJournalBytes) return false;
  std::ifstream in(journal, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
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
      !rename_synced(previous_path_for(members[failing].target), members[failing].existing))
    return false;
  for (size_t i = failing; i-- > 0;) {
    const GroupMember& m = members[i];
    if (!rename_synced(m.target, m.temporary)) return false;
    if (!m.existing.empty() && !rename_synced(previous_path_for(m.target), m.existing))
      return false;
  }
  return true;
}

void remove_temporaries(const std::vector<GroupMember>& members, size_t count) {
  for (size_t i = 0; i < count; ++i) remove_synced(members[i].temporary);
}

// The members of a save, or the file that cannot be one.
bool plan_members(const std::vector<FileToSave>& files, std::vector<GroupMember>* members,
                  std::string* refused) {
  for (const FileToSave& file : files) {
    GroupMember m{path_for_writing(file.path), {}, {}, &file.data};
    m.temporary = temporary_path_for(m.target);
    if (const std::string found = resolve_path(m.target); exists(found)) m.existing = found;
    *refused = m.target;
    if (m.target.find_first_of("\r\n") != std::string::npos || is_folder(m.existing)) return false;
    bool twice = false;
    for (const GroupMember& other : *members) {
      if (!same_ignoring_case(other.target, m.target)) continue;
      if (*other.data != file.data) return false;
      twice = true;
    }
    if (!twice) members->push_back(m);
  }
  refused->clear();
  return true;
}

}  // namespace

std::string previous_path_for(const std::string& target) {
  return target + ".old";
}

GroupSaveResult save_files_as_one(const std::string& journal,
                                  const std::vector<FileToSave>& files) {
  using enum GroupSaveOutcome;
  std::vector<GroupMember> members;
  std::string refused;
  if (exists(journal)) return {Unchanged, journal};
  if (!plan_members(files, &members, &refused)) return {Unchanged, refused};

  for (size_t i = 0; i < members.size(); ++i)
    if (!write_synced_file(members[i].temporary, *members[i].data)) {
      remove_temporaries(members, i);
      return {Unchanged, members[i].target};
    }
  if (!write_file_atomically(journal, journal_text(journal, members))) {
    remove_temporaries(members, members.size());
    return {Unchanged, journal};
  }

  for (size_t i = 0; i < members.size(); ++i) {
    const GroupMember& m = members[i];
    const bool aside = !m.existing.empty();
    const bool moved_aside = aside && rename_synced(m.existing, previous_path_for(m.target));
    if (aside != moved_aside || !rename_synced(m.temporary, m.target)) {
      if (!put_back(members, i, moved_aside) || !remove_synced(journal)) return {Pending, m.target};
      remove_temporaries(members, members.size());
      return {Unchanged, m.target};
    }
  }

  // Every file is new: what is left is tidying, which the next finish also does.
  for (const GroupMember& m : members) {
    remove_other_spellings(m.target);
    if (!m.existing.empty()) remove_synced(previous_path_for(m.target));
  }
  remove_synced(journal);
  return {Saved, {}};
}

GroupJournalOutcome finish_group_journal(const std::string& journal,
                                         const std::vector<std::string>& own_files,
                                         const std::function<bool(const std::string&)>& belongs,
                                         std::string* failed) {
  using enum GroupJournalOutcome;
  const std::string journal_temporary = temporary_path_for(journal);
  if (exists(journal_temporary)) remove_synced(journal_temporary);
  if (!exists(journal)) {
    for (const std::string& file : own_files) {
      if (exists(temporary_path_for(file))) remove_synced(temporary_path_for(file));
      const std::string previous = previous_path_for(file);
      if (!exists(previous)) continue;
      if (exists(resolve_path(file)))
        remove_synced(previous);
      else
        rename_synced(previous, file);
    }
    return Finished;
  }

  std::vector<std::string> files;
  if (!read_journal(journal, &files)) return Refused;
  for (const std::string& file : files)
    if (!belongs(file)) return Refused;
  // Every temporary was complete before the journal was written.
  for (const std::string& file : files) {
    const std::string temporary = temporary_path_for(file);
    if (exists(temporary) && !rename_synced(temporary, file)) {
      *failed = file;
      return Failed;
    }
  }
  for (const std::string& file : files) {
    remove_other_spellings(file);
    if (exists(previous_path_for(file))) remove_synced(previous_path_for(file));
  }
  if (!remove_synced(journal)) {
    *failed = journal;
    return Failed;
  }
  return Finished;
}
