// Saving several files as one: whatever stops a save (a crash, a full disk, a failed step), the
// next read finds every file of the group old or every file new.
//
// A save first writes and syncs the journal's temporary, naming the files, then a temporary of
// each file; renaming the journal's temporary to the journal commits it. From then on it is
// completed rather than lost: for each file in turn the old one is moved aside to its previous
// copy and the temporary takes its place; then the previous copies and the journal go. A step
// that fails before the journal removes the temporaries. One that fails after it puts the moved
// files back, file by file in reverse order, each step leaving a state that the journal still
// completes, and removes the journal last. So a journal present always means "finish the save":
// finish_group_journal does it before the files are read, and without a journal it removes the
// temporaries that the journal's temporary names.
//
// Every file is written under the name given, and no other file is removed or replaced: two
// names that differ in case are two files. A save and a finish of one journal exclude each other
// across processes through an advisory lock on the journal's folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// The previous copy a save moves a file to while it replaces it.
std::string previous_path_for(const std::string& target);

// Replaces the files as one through journal (each file's folders resolved, its name as given).
// Files in the journal's folder or below it are named relative to it. A folder in the place of a
// file, a name the journal cannot hold (a line break), one file given twice with other bytes, or
// a journal already there (a save not yet finished) change nothing.
GroupSaveResult save_files_as_one(const std::string& journal, const std::vector<FileToSave>& files);

// Whether the files a journal names, each as a path, are one group that its saves write.
using GroupCheck = std::function<bool(const std::vector<std::string>& files)>;
// The name of file when it lies directly in folder, links resolved; empty otherwise.
std::string name_in_folder(const std::string& file, const std::string& folder);

enum class GroupJournalOutcome {
  Finished,    // nothing was pending, or the pending save is now complete
  Refused,     // the journal is not one of the group: set aside, nothing else touched
  Incomplete,  // a file had neither its new copy nor itself: its previous copy is back
  Failed,      // a step failed, and the journal stays for the next time
  Busy,        // another process held the group's lock: nothing touched
};

struct GroupJournalResult {
  GroupJournalOutcome outcome = GroupJournalOutcome::Finished;
  // Refused: where the journal was set aside (empty when it could not be); Incomplete: the
  // file put back; Failed: the file whose step failed.
  std::string file;
};

// Before the files a journal may name are read. With the journal there, completes its save when
// is_group accepts what it names (a line with a ".." component is never accepted), else sets it
// aside under a new name beside it, never over another file. Without it, removes the
// temporaries of a save stopped before its journal: those its journal's temporary names, when
// is_group accepts them, then that temporary. A previous copy is removed only while its file
// is there.
GroupJournalResult finish_group_journal(const std::string& journal, const GroupCheck& is_group);

// How long a save or a finish waits for another process's lock before it gives up.
void set_group_lock_wait_ms(int ms);

// The lock of a journal's group, held while the object lives: an advisory lock (flock) on the
// journal's folder, which the groups of one folder share. Taken again in the same process it
// nests. A caller that reads the files and saves them back holds it across both.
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
  std::string key_;
  bool held_ = false;
  bool busy_ = false;
};
