// Saving several files as one: whatever stops a save (a crash, a full disk, a failed step), the
// next read finds every file of the group old or every file new.
//
// A save draws a random part and works under the hidden step names it makes (durable_files.h):
// it first writes and syncs the journal's new copy, whose first line is "#" and the part and
// whose other lines name the files, then a new copy of each file; renaming the journal's new
// copy to the journal commits it. From then on it is completed rather than lost: for each file
// in turn the old one is moved aside to its previous copy and the new copy takes its place;
// then the previous copies and the journal go. A step that fails before the journal removes the
// new copies, and the journal's new copy once they are gone. One that fails after it puts the
// moved files back, file by file in reverse order, each step leaving a state that the journal
// still completes, then turns the journal back into its new copy, which goes once the files'
// new copies have gone. So a journal present always means "finish the save", and a journal's
// new copy "remove the new copies it names": finish_group_journal does both before the files
// are read. A journal without the first line, of an earlier build, names its files' new copies
// "<file>.tmp" and their previous copies "<file>.old"; so does its journal's "<journal>.tmp".
//
// Every file is written under the name given, and no other file is removed or replaced: two
// names that differ in case are two files. A journal's lines are acted on in the folders the
// group's check found them in, opened once, under the names it gave. A save and a finish of one
// journal exclude each other across processes through an advisory lock on the journal's folder;
// on a file system that has neither RENAME_NOREPLACE nor links, a rename to a free name is a
// plain rename made under that lock once the name is seen free.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/durable_files.h"

struct FileToSave {
  std::string path;
  std::string data;
};

enum class GroupSaveOutcome {
  Saved,      // every file new
  Unchanged,  // every file as it was
  Pending,    // the journal stays, and the next finish_group_journal makes every file new
  Busy,       // another process held the group's lock: nothing written
};

struct GroupSaveResult {
  GroupSaveOutcome outcome = GroupSaveOutcome::Unchanged;
  std::string failed;  // the file whose step failed, as the save writes it; empty when saved
};

// The step names of a group save: the new copies (the journal's among them) and the previous
// copies.
constexpr const char* kNewCopyKind = "new";
constexpr const char* kPreviousCopyKind = "old";

// Replaces the files as one through journal (each file's folders resolved, its name as given).
// Files in the journal's folder or below it are named relative to it. A folder in the place of a
// file, a name the journal cannot hold (a line break), one file given twice with other bytes, or
// a journal already there (a save not yet finished) change nothing.
GroupSaveResult save_files_as_one(const std::string& journal, const std::vector<FileToSave>& files);

// A file of a group as its check found it: the folder it lies in, as the caller names it, where
// that folder was then, and the file's name in it.
struct GroupFile {
  std::string folder;
  FolderId folder_id;
  std::string name;
};
// The file when it lies directly in folder, links resolved; none otherwise.
std::optional<GroupFile> file_in_folder(const std::string& file, const std::string& folder);
// Its name in that folder; empty otherwise.
std::string name_in_folder(const std::string& file, const std::string& folder);

// Whether the files a journal names, each as a path, are one group that its saves write: each
// file as file_in_folder finds it in its own folder, in the journal's order; none when not.
using GroupCheck =
    std::function<std::optional<std::vector<GroupFile>>(const std::vector<std::string>& files)>;

enum class GroupJournalOutcome {
  Finished,    // nothing was pending, or the pending save is now complete
  Refused,     // the journal, read whole, is not one of the group: set aside, nothing else touched
  Incomplete,  // a file had neither its new copy nor itself: its previous copy is back
  Failed,      // a step failed, or an entry is in the way of one, and the journal stays
  Unread,      // the journal could not be read, or a folder of the group moved: nothing touched
  Busy,        // another process held the group's lock: nothing touched
};

struct GroupJournalResult {
  GroupJournalOutcome outcome = GroupJournalOutcome::Finished;
  // Refused: where the journal was set aside (empty when it could not be); Incomplete: the
  // file put back; Failed: the file whose step failed; Unread: the journal, or the file whose
  // folder moved.
  std::string file;
  // Unread: why the journal could not be read, None when a folder moved; Failed with an entry
  // in the way: what that entry is.
  ReadFault fault = ReadFault::None;
  // Failed: a step's name, or the file's own, that holds a folder or another entry that is no
  // regular file, which the finish cannot act on; empty otherwise.
  std::string in_the_way = {};
};

// Before the files a journal may name are read, with the group's lock held across this and the
// reading. With the journal there, completes its save when is_group accepts what it names (a
// line with a ".." component is never accepted) and each folder is still where it was checked,
// else sets it aside under the first free name "<journal>.refusé", "<journal>.refusé.2", ...
// beside it, never over another file, and touches nothing else. A journal that cannot be opened
// or read (anything but its absence) is no journal set aside: it stays, with every file, for
// the next finish. Then removes the new copies of saves stopped before their journal: those each
// journal's new copy names, when is_group accepts them, and a previous copy one of them left
// beside its file, then that new copy.
// A previous copy is removed only while its file is there.
GroupJournalResult finish_group_journal(const std::string& journal, const GroupCheck& is_group);

// How long a save or a finish waits for another process's lock before it gives up.
void set_group_lock_wait_ms(int ms);

// The lock of a journal's group, held while the object lives: an advisory lock (flock) on the
// journal's folder, which the groups of one folder share. Taken again in the same process, by
// any path to that folder, it nests: the lock goes only when the outermost one ends. A caller
// that reads the files holds it across the finish and the reading, one that saves them back
// across both, and none holds it while a box waits for the player.
class GroupLock {
 public:
  explicit GroupLock(const std::string& journal);
  ~GroupLock();
  GroupLock(const GroupLock&) = delete;
  GroupLock& operator=(const GroupLock&) = delete;
  bool held() const { return held_; }
  // Not held because another process holds it (else the folder could not be opened).
  bool busy() const { return busy_; }

 private:
  FolderId key_;
  bool held_ = false;
  bool busy_ = false;
};
