// Saving several files as one: whatever stops a save (a crash, a full disk, a failed step), the
// next read finds every file of the group old or every file new.
//
// A save writes and syncs a temporary of each file, then a journal naming the files. From then
// on it is completed rather than lost: for each file in turn the old one is moved aside to its
// previous copy and the temporary takes its place; then the previous copies and the journal go.
// A step that fails before the journal removes the temporaries. One that fails after it puts the
// moved files back, file by file in reverse order, each step leaving a state that the journal
// still completes, and removes the journal last. So a journal present always means "finish the
// save": finish_group_journal does it before the files are read.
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
};

struct GroupSaveResult {
  GroupSaveOutcome outcome = GroupSaveOutcome::Unchanged;
  std::string failed;  // the file whose step failed, as the save writes it; empty when saved
};

// The previous copy a save moves a file to while it replaces it.
std::string previous_path_for(const std::string& target);

// Replaces the files as one through journal (each file's folders resolved and its name spelt as
// given, its other spellings removed once saved). Files in the journal's folder or below it are
// named relative to it. A folder in the place of a file, a name the journal cannot hold (a line
// break), one file given twice with other bytes, or a journal already there (a save not yet
// finished) change nothing.
GroupSaveResult save_files_as_one(const std::string& journal, const std::vector<FileToSave>& files);

enum class GroupJournalOutcome {
  Finished,  // nothing was pending, or the pending save is now complete
  Refused,   // the journal is not one, or names a file that is not of the group: nothing renamed
  Failed,    // a step failed: failed names its file, and the journal stays for the next time
};

// Before the files a journal may name are read. With the journal there, completes its save;
// belongs tells the files a journal of this group may name. Without it, removes the leftovers of
// a save stopped before its journal: the journal's temporary, and the temporaries of own_files
// (a previous copy whose file is missing is put back).
GroupJournalOutcome finish_group_journal(const std::string& journal,
                                         const std::vector<std::string>& own_files,
                                         const std::function<bool(const std::string&)>& belongs,
                                         std::string* failed);
