#include "base/file_groups.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/durable_files.h"
#include "base/file_messages.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// A group of three: "a.txt" beside the journal; "sub/b.txt", whose folder is spelt "Sub" and
// which has a case variant "Sub/B.TXT" that is another file; and "c.txt", new, in a folder of
// its own. A canary folder holds files a journal may try to reach.
class FileGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fresh_test_folder("journal");
    root_path_ = root_.string();
    outside_ = fresh_test_folder("outside");
    canary_ = fresh_test_folder("canary");
    fs::create_directories(root_ / "Sub");
    write_bytes(at("a.txt"), "old a");
    write_bytes(at("Sub/b.txt"), "old b");
    write_bytes(at("Sub/B.TXT"), "variant b");
    for (const char* name : {"a.txt", "a.txt.tmp", "a.txt.old", "c.txt"})
      write_bytes((canary_ / name).string(), std::string("canary ") + name);
  }
  std::string at(const std::string& name) const { return (root_ / name).string(); }
  std::string journal() const { return at("group.jnl"); }
  std::vector<FileToSave> group() const {
    return {{at("a.txt"), "new a"},
            {at("sub/b.txt"), "new b"},
            {(outside_ / "c.txt").string(), "new c"}};
  }
  // The group exactly: each of its files in its own folder, links resolved; the root as
  // root_path names it.
  GroupCheck is_group() const {
    return [this](const std::vector<std::string>& files) -> std::optional<std::vector<GroupFile>> {
      std::set<std::string> names;
      std::vector<GroupFile> found;
      for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        const std::string folder = name == "a.txt"   ? root_path_
                                   : name == "b.txt" ? (root_ / "Sub").string()
                                                     : outside_.string();
        const std::optional<GroupFile> in_folder = file_in_folder(file, folder);
        if (!in_folder || in_folder->name != name) return std::nullopt;
        found.push_back(*in_folder);
        names.insert(name);
      }
      if (files.size() != 3 || names.size() != 3) return std::nullopt;
      return found;
    };
  }
  GroupJournalResult finish() const { return finish_group_journal(journal(), is_group()); }
  // The group as a reader finds it: "old", "new", or "mixed" with what each file holds.
  std::string state() const {
    const std::string a = read_bytes(resolve_path(at("a.txt")));
    const std::string b = read_bytes(resolve_path(at("sub/b.txt")));
    const bool c = fs::exists(outside_ / "c.txt");
    if (a == "old a" && b == "old b" && !c) return "old";
    if (a == "new a" && b == "new b" && c && read_bytes((outside_ / "c.txt").string()) == "new c")
      return "new";
    return "mixed: " + a + ", " + b + (c ? ", c" : "");
  }
  // Every file of the folders with what it holds: nothing but the group's own once a save is
  // over, the case variant and the canary as they were.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const fs::path& folder : {root_, root_ / "Sub", outside_, canary_})
      for (const auto& e : fs::directory_iterator(folder)) {
        std::string entry = e.path().lexically_relative(root_.parent_path()).string();
        if ((e.is_regular_file() && e.path().parent_path() == canary_) ||
            e.path().filename() == "B.TXT") {
          entry += '=';
          entry += read_bytes(e.path().string());
        }
        names.insert(entry);
      }
    return names;
  }
  // The random part of the save whose journal is there.
  std::string journal_part() const { return read_bytes(journal()).substr(1, kRandomPartLength); }
  GroupJournalResult finish_with(const FileStepPlan& plan) const {
    const PlannedFileSteps planned(plan);
    return finish();
  }
  GroupSaveResult save_with(const FileStepPlan& plan) const {
    const PlannedFileSteps planned(plan);
    try {
      return save_files_as_one(journal(), group());
    } catch (const FileStepCrash&) {
      return {GroupSaveOutcome::Pending, "crashed"};
    }
  }
  std::set<std::string> with_canary(std::set<std::string> files) const {
    for (const char* name : {"a.txt", "a.txt.tmp", "a.txt.old", "c.txt"})
      files.insert(std::string("canary/") + name + "=canary " + name);
    return files;
  }
  std::set<std::string> old_files() const {
    return with_canary(
        {"journal/a.txt", "journal/Sub", "journal/Sub/b.txt", "journal/Sub/B.TXT=variant b"});
  }
  std::set<std::string> new_files() const {
    std::set<std::string> files = old_files();
    files.insert("outside/c.txt");
    return files;
  }

  // The hidden files of a save's steps in a folder: the new and previous copies of a group
  // save, the temporaries of a save of one file.
  static std::vector<std::string> step_files(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      for (const char* kind : {kNewCopyKind, kPreviousCopyKind, kTemporaryKind}) {
        const std::string end = std::string(".") + kind;
        if (name[0] == '.' && name.size() > kRandomPartLength + end.size() &&
            name.substr(name.size() - end.size()) == end &&
            is_random_part(
                name.substr(name.size() - end.size() - kRandomPartLength, kRandomPartLength)))
          found.push_back(name);
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path root_, outside_, canary_;
  std::string root_path_;
};

TEST_F(FileGroups, ASaveReplacesEveryFileUnderItsExactNameAndLeavesNothingBehind) {
  const GroupSaveResult saved = save_files_as_one(journal(), group());
  EXPECT_EQ(saved.outcome, GroupSaveOutcome::Saved);
  EXPECT_EQ(saved.failed, "");
  EXPECT_EQ(state(), "new");
  EXPECT_EQ(listing(), new_files());
}

// A name that differs in case is another file: saved beside the old one, which stays whole,
// and never taken as the file it replaces.
TEST_F(FileGroups, ANameOfAnotherCaseIsAnotherFile) {
  ASSERT_EQ(save_files_as_one(journal(), {{at("A.TXT"), "new A"}, {at("a.txt"), "new a"}}).outcome,
            GroupSaveOutcome::Saved);
  EXPECT_EQ(read_bytes(at("A.TXT")), "new A");
  EXPECT_EQ(read_bytes(at("a.txt")), "new a");
  fs::remove(at("a.txt"));
  ASSERT_EQ(save_files_as_one(journal(), {{at("a.txt"), "newer a"}}).outcome,
            GroupSaveOutcome::Saved);
  EXPECT_EQ(read_bytes(at("A.TXT")), "new A");
  EXPECT_EQ(read_bytes(at("a.txt")), "newer a");
  EXPECT_EQ(read_bytes(at("Sub/B.TXT")), "variant b");
}

// Whatever step fails, once or from then on, or stops the save as a crash would: the save says
// what it did, and the next read, after the journal is finished, finds the whole group old or
// new. A save that reports no change has changed nothing before any finishing.
TEST_F(FileGroups, AStepThatFailsOrStopsLeavesTheWholeGroupOldOrNew) {
  ASSERT_EQ(save_with({}).outcome, GroupSaveOutcome::Saved);
  const int steps = static_cast<int>(planned_steps_seen().size());
  // The file each step acts on, as a failure there names it.
  const char* const named[] = {
      "group.jnl", "group.jnl", "group.jnl",  // the journal's temporary created, written, synced
      "a.txt",     "a.txt",     "a.txt",      // then each file's
      "b.txt",     "b.txt",     "b.txt",     "c.txt", "c.txt", "c.txt",
      "group.jnl",                        // the journal's temporary renamed: the save is committed
      "a.txt",     "a.txt",               // moved aside, then replaced
      "b.txt",     "b.txt",     "c.txt",  // c.txt has no old file
      "",          "",          "",       // previous copies and the journal removed: saved
  };
  ASSERT_EQ(steps, static_cast<int>(std::size(named)));
  const int commit = 12;
  for (int at = 0; at < steps; ++at)
    for (const FileStepPlan& plan :
         {FileStepPlan{.at = at}, FileStepPlan{.at = at, .from_then_on = true},
          FileStepPlan{.at = at, .crash = true}}) {
      SCOPED_TRACE(::testing::Message() << "step " << at << (plan.crash ? ", a crash" : "")
                                        << (plan.from_then_on ? ", from then on" : ""));
      SetUp();
      const GroupSaveResult saved = save_with(plan);
      if (!plan.crash) {
        EXPECT_EQ(fs::path(saved.failed).filename().string(), named[at]);
        if (saved.outcome == GroupSaveOutcome::Unchanged) {
          EXPECT_EQ(state(), "old");
        }
        if (saved.outcome == GroupSaveOutcome::Saved) {
          EXPECT_EQ(state(), "new");
        }
        // Only a save whose undoing failed in its turn is left to be finished.
        EXPECT_EQ(saved.outcome == GroupSaveOutcome::Pending,
                  plan.from_then_on && at > commit && *named[at] != '\0');
      }
      ASSERT_EQ(finish().outcome, GroupJournalOutcome::Finished);
      const std::string expected =
          saved.outcome == GroupSaveOutcome::Unchanged || (plan.crash && at <= commit) ? "old"
                                                                                       : "new";
      EXPECT_EQ(state(), expected);
      EXPECT_EQ(listing(), expected == "old" ? old_files() : new_files());
    }
}

// The journal's first line is its save's random part, which its new and previous copies bear.
TEST_F(FileGroups, TheJournalNamesFilesBelowItsFolderRelativeToIt) {
  save_with({.at = 13, .crash = true});  // stopped after the journal, before any file moved
  const std::string text = read_bytes(journal());
  ASSERT_GT(text.size(), kRandomPartLength + 3);
  const std::string part = text.substr(1, kRandomPartLength);
  EXPECT_EQ(text, "#" + part + "\r\na.txt\r\nSub/b.txt\r\n" +
                      fs::absolute(outside_ / "c.txt").lexically_normal().string() + "\r\n");
  EXPECT_EQ(step_files(root_), std::vector<std::string>{step_name("a.txt", part, kNewCopyKind)});
  EXPECT_EQ(step_files(outside_), std::vector<std::string>{step_name("c.txt", part, kNewCopyKind)});
}

TEST_F(FileGroups, ASaveThatCannotBeMadeChangesNothing) {
  const struct {
    const char* what;
    void (*prepare)(const fs::path& root);
    std::vector<FileToSave> (*files)(const fs::path& root);
    const char* failed;
  } cases[] = {
      {"a folder in a file's place", [](const fs::path& root) { fs::create_directory(root / "x"); },
       [](const fs::path& root) {
         return std::vector<FileToSave>{{(root / "a.txt").string(), "new a"},
                                        {(root / "x").string(), "new x"}};
       },
       "x"},
      {"a journal not yet finished",
       [](const fs::path& root) { write_bytes((root / "group.jnl").string(), "a.txt\r\n"); },
       [](const fs::path& root) {
         return std::vector<FileToSave>{{(root / "a.txt").string(), "new a"}};
       },
       "group.jnl"},
      {"one file twice with other bytes", [](const fs::path&) {},
       [](const fs::path& root) {
         return std::vector<FileToSave>{{(root / "a.txt").string(), "new a"},
                                        {(root / "Sub/../a.txt").string(), "other a"}};
       },
       "a.txt"},
      {"a line break in a name", [](const fs::path&) {},
       [](const fs::path& root) {
         return std::vector<FileToSave>{{(root / "a.txt").string(), "new a"},
                                        {(root / "b\nc.txt").string(), "new b"}};
       },
       "b\nc.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.prepare(root_);
    const std::set<std::string> before = listing();
    const GroupSaveResult saved = save_files_as_one(journal(), c.files(root_));
    EXPECT_EQ(saved.outcome, GroupSaveOutcome::Unchanged);
    EXPECT_EQ(fs::path(saved.failed).filename().string(), c.failed);
    EXPECT_EQ(read_bytes(at("a.txt")), "old a");
    EXPECT_EQ(listing(), before);
  }
  // The same file twice with the same bytes is written once.
  SetUp();
  EXPECT_EQ(
      save_files_as_one(journal(), {{at("a.txt"), "new a"}, {at("./a.txt"), "new a"}}).outcome,
      GroupSaveOutcome::Saved);
  EXPECT_EQ(read_bytes(at("a.txt")), "new a");
}

// A journal is finished only when it names the group exactly, each file in its own folder with
// links resolved and no line going up a folder. Any other is set aside under a name of its own,
// beside the journals set aside before, and nothing else is renamed, created or removed.
TEST_F(FileGroups, AJournalThatIsNotOfTheGroupIsSetAsideAndNothingElseTouched) {
  const auto group_text = [this](const std::string& a_line) {
    return a_line + "\r\nSub/b.txt\r\n" + (outside_ / "c.txt").string() + "\r\n";
  };
  const std::string kJournals[] = {
      "a.txt\r\nd.txt\r\n",
      "",
      "\r\n",
      std::string("a.txt\0", 6),
      "a.txt\r\nSub/b.txt\r\n",  // half of the group
      group_text("a.txt") + "a.txt\r\n",
      group_text("../canary/a.txt"),
      group_text("Sub/../a.txt"),
      group_text((canary_ / "a.txt").string()),
      group_text("lnk/a.txt"),  // lnk links to the canary folder
      group_text("lnk/../a.txt"),
      group_text("A.TXT"),
      std::string(70000, 'a') + "\r\n",
  };
  for (const std::string& text : kJournals) {
    SCOPED_TRACE(text.substr(0, 200));
    SetUp();
    fs::create_directory_symlink(canary_, root_ / "lnk");
    write_bytes(at("a.txt.tmp"), "new a");
    write_bytes(at("Sub/b.txt.tmp"), "new b");
    write_bytes(at("group.jnl.refusé"), "set aside before");
    write_bytes(journal(), text);
    std::set<std::string> expected = listing();
    expected.erase("journal/group.jnl");
    expected.insert("journal/group.jnl.refusé.2");
    const GroupJournalResult finished = finish();
    EXPECT_EQ(finished.outcome, GroupJournalOutcome::Refused);
    EXPECT_EQ(finished.file, at("group.jnl.refusé.2"));
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(read_bytes(at("group.jnl.refusé.2")), text);
    EXPECT_EQ(read_bytes(at("group.jnl.refusé")), "set aside before");
    EXPECT_EQ(state(), "old");
    // Set aside, it stops nothing: the next finish has nothing to do and a save goes through.
    EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
    EXPECT_EQ(save_files_as_one(journal(), group()).outcome, GroupSaveOutcome::Saved);
  }
}

// The journal stays until its save is complete; the step that failed is named.
TEST_F(FileGroups, AJournalThatCannotBeFinishedNamesTheFileAndStays) {
  write_bytes(at("Sub/b.txt.tmp"), "new b");
  write_bytes((outside_ / "c.txt.tmp").string(), "new c");
  write_bytes(at("a.txt"), "new a");
  fs::rename(at("Sub/b.txt"), at("Sub/b.txt.old"));
  write_bytes(journal(), "a.txt\r\nSub/b.txt\r\n" + (outside_ / "c.txt").string() + "\r\n");
  for (const auto& [step, file] :
       {std::pair{FileStep::Rename, "b.txt"}, {FileStep::Remove, "group.jnl"}}) {
    SCOPED_TRACE(file);
    GroupJournalResult finished;
    {
      const PlannedFileSteps planned({.failing = step});
      finished = finish();
    }
    EXPECT_EQ(finished.outcome, GroupJournalOutcome::Failed);
    EXPECT_EQ(fs::path(finished.file).filename().string(), file);
    EXPECT_TRUE(fs::exists(journal()));
  }
  EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
  EXPECT_EQ(state(), "new");
  EXPECT_EQ(listing(), new_files());
}

// A previous copy goes only once its file is there: with neither the file nor its new copy, it
// is put back, and the finish says the save could not be finished.
TEST_F(FileGroups, TheFinishNeverThrowsAwayTheLastCopy) {
  fs::rename(at("a.txt"), at("a.txt.old"));
  write_bytes(at("Sub/b.txt.tmp"), "new b");
  fs::rename(at("Sub/b.txt"), at("Sub/b.txt.old"));
  write_bytes((outside_ / "c.txt.tmp").string(), "new c");
  write_bytes(journal(), "a.txt\r\nSub/b.txt\r\n" + (outside_ / "c.txt").string() + "\r\n");
  const GroupJournalResult finished = finish();
  EXPECT_EQ(finished.outcome, GroupJournalOutcome::Incomplete);
  EXPECT_EQ(finished.file, at("a.txt"));
  EXPECT_EQ(read_bytes(at("a.txt")), "old a");
  EXPECT_EQ(read_bytes(at("Sub/b.txt")), "new b");
  std::set<std::string> expected = new_files();
  EXPECT_EQ(listing(), expected);
}

// Without a journal nothing was replaced: the temporaries that the journal's temporary names
// go, and nothing else, a previous copy least of all.
TEST_F(FileGroups, WithoutAJournalOnlyTheTemporariesOfAStoppedSaveGo) {
  save_with({.at = 11, .crash = true});     // every temporary written, the journal not committed
  ASSERT_EQ(step_files(root_).size(), 2u);  // the journal's new copy and a.txt's
  ASSERT_EQ(step_files(outside_).size(), 1u);
  write_bytes(at("d.txt.tmp"), "another program's");
  write_bytes(at("Sub/B.TXT.tmp"), "another spelling's");
  write_bytes(at("a.txt.old"), "a copy the user keeps");
  write_bytes(at("gone.txt.old"), "a file the user deleted");
  EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
  std::set<std::string> expected = old_files();
  expected.insert(
      {"journal/d.txt.tmp", "journal/Sub/B.TXT.tmp", "journal/a.txt.old", "journal/gone.txt.old"});
  EXPECT_EQ(listing(), expected);
  EXPECT_EQ(read_bytes(at("a.txt.old")), "a copy the user keeps");

  // A journal's temporary that names files of no group of its own removes nothing but itself.
  write_bytes(at("a.txt.tmp"), "not a save's");
  write_bytes(at("group.jnl.tmp"), "a.txt\r\n");
  EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
  EXPECT_EQ(read_bytes(at("a.txt.tmp")), "not a save's");
  EXPECT_FALSE(fs::exists(at("group.jnl.tmp")));
}

// Runs body in a child process; its exit code, 0 when it returned true.
template <typename Body>
pid_t in_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  return pid;
}

int exit_code_of(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool slow_step(FileStep, const std::string&) {
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  return true;
}

bool wait_for(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000 && !condition(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return condition();
}

// Two copies of the program: one saves the group step by step while the other finishes its
// journal, in both orders. The finish waits for the save, and the group ends whole and new.
TEST_F(FileGroups, TwoProcessesThatSaveAndFinishOneGroupExcludeEachOther) {
  for (const bool child_saves : {true, false}) {
    SCOPED_TRACE(child_saves ? "the other process saves" : "this process saves");
    SetUp();
    const auto save = [this] {
      set_file_step_seam(slow_step);
      const GroupSaveResult saved = save_files_as_one(journal(), group());
      set_file_step_seam(nullptr);
      return saved.outcome == GroupSaveOutcome::Saved;
    };
    // Started once the save has begun (on a loaded machine it may have ended already).
    const auto finish_while_saving = [this] {
      wait_for([this] { return !step_files(root_).empty() || fs::exists(journal()); });
      for (int i = 0; i < 5; ++i)
        if (finish().outcome != GroupJournalOutcome::Finished) return false;
      return true;
    };
    const pid_t child = child_saves ? in_child(save) : in_child(finish_while_saving);
    EXPECT_TRUE(child_saves ? finish_while_saving() : save());
    EXPECT_EQ(exit_code_of(child), 0);
    EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
    EXPECT_EQ(state(), "new");
    EXPECT_EQ(listing(), new_files());
  }
}

// A copy that cannot get the lock in time says so and changes nothing.
TEST_F(FileGroups, ASaveOrAFinishThatCannotGetTheLockChangesNothing) {
  int held_pipe[2], release_pipe[2];
  ASSERT_EQ(::pipe(held_pipe), 0);
  ASSERT_EQ(::pipe(release_pipe), 0);
  // The other copy holds the lock until it is told to let go.
  const pid_t child = in_child([&] {
    const GroupLock lock(journal());
    const char held = lock.held() ? 'y' : 'n';
    char release = 0;
    return ::write(held_pipe[1], &held, 1) == 1 && ::read(release_pipe[0], &release, 1) == 1;
  });
  char held = 0;
  ASSERT_EQ(::read(held_pipe[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  set_group_lock_wait_ms(200);
  write_bytes(at("Sub/b.txt.tmp"), "new b");
  write_bytes(journal(), "a.txt\r\nSub/b.txt\r\n" + (outside_ / "c.txt").string() + "\r\n");
  const std::set<std::string> before = listing();
  EXPECT_EQ(finish().outcome, GroupJournalOutcome::Busy);
  EXPECT_EQ(listing(), before);
  fs::remove(journal());
  fs::remove(at("Sub/b.txt.tmp"));
  const GroupSaveResult saved = save_files_as_one(journal(), group());
  EXPECT_EQ(saved.outcome, GroupSaveOutcome::Busy);
  EXPECT_EQ(saved.failed, at("a.txt"));
  EXPECT_EQ(state(), "old");
  set_group_lock_wait_ms(5000);
  const char release = 'r';
  ASSERT_EQ(::write(release_pipe[1], &release, 1), 1);
  EXPECT_EQ(exit_code_of(child), 0);
  for (int fd : {held_pipe[0], held_pipe[1], release_pipe[0], release_pipe[1]}) ::close(fd);
  EXPECT_EQ(save_files_as_one(journal(), group()).outcome, GroupSaveOutcome::Saved);
}

// The link a seam re-points at the first rename, and where it then leads.
fs::path repointed_link, repointed_to;
bool repoint_at_first_rename(FileStep step, const std::string&) {
  if (step == FileStep::Rename && !repointed_link.empty()) {
    fs::remove(repointed_link);
    fs::create_directory_symlink(repointed_to, repointed_link);
    repointed_link.clear();
  }
  return true;
}

// A journal's lines are acted on in the folders their check found, under the names it gave: a
// link in a line that comes to name another folder once the check is made reaches nothing
// there, and a folder of the group that is no longer where the check found it makes a read that
// failed: the journal stays, with nothing touched.
TEST_F(FileGroups, AJournalIsActedOnInTheFoldersItsCheckFound) {
  for (const bool group_folder_moves : {false, true}) {
    SCOPED_TRACE(group_folder_moves ? "the group's folder moves" : "a line's link moves");
    SetUp();
    save_with({.at = 13, .crash = true});  // stopped after the journal, before any file moved
    std::string text = read_bytes(journal());
    const std::string part = text.substr(1, kRandomPartLength);
    text.replace(text.find("\na.txt"), 7, "\nlnk/a.txt");
    write_bytes(journal(), text);
    fs::create_directory_symlink(root_, root_ / "lnk");
    write_bytes((canary_ / step_name("a.txt", part, kNewCopyKind)).string(), "canary new");
    GroupCheck check = is_group();
    const fs::path group_link = outside_.parent_path() / "root_link";
    if (group_folder_moves) {
      // The check finds a.txt in the root as a link names it, which then leads elsewhere.
      fs::create_directory_symlink(root_, group_link);
      root_path_ = group_link.string();
      check = [this, group_link](const std::vector<std::string>& files) {
        auto found = is_group()(files);
        fs::remove(group_link);
        fs::create_directory_symlink(canary_, group_link);
        return found;
      };
    } else {
      repointed_link = root_ / "lnk";
      repointed_to = canary_;
      set_file_step_seam(repoint_at_first_rename);
    }
    const std::set<std::string> before = listing();
    const GroupJournalResult finished = finish_group_journal(journal(), check);
    set_file_step_seam(nullptr);
    fs::remove(group_link);
    if (group_folder_moves) {
      EXPECT_EQ(finished.outcome, GroupJournalOutcome::Unread);
      EXPECT_EQ(finished.file, group_link.string() + "/a.txt");
      EXPECT_EQ(group_finish_text(finished, journal(), "de fichiers du groupe"),
                "Impossible de lire le fichier a.txt : son dossier a changé pendant la lecture, "
                "les fichiers sont laissés tels qu'ils sont et ne sont pas lus");
      EXPECT_EQ(listing(), before);
      EXPECT_EQ(read_bytes(journal()), text);
      root_path_ = root_.string();
      fs::remove(root_ / "lnk");
      fs::create_directory_symlink(root_, root_ / "lnk");
      ASSERT_EQ(finish().outcome, GroupJournalOutcome::Finished);
    } else {
      EXPECT_EQ(finished.outcome, GroupJournalOutcome::Finished);
      EXPECT_TRUE(repointed_link.empty()) << "no rename was made";
    }
    EXPECT_EQ(state(), "new");
    std::set<std::string> expected = new_files();
    expected.insert("journal/lnk");
    expected.insert("canary/" + step_name("a.txt", part, kNewCopyKind) + "=canary new");
    EXPECT_EQ(listing(), expected);
  }
}

// Whatever names are taken, a refused journal is set aside under the first free one, and the
// group's saves go on.
TEST_F(FileGroups, ARefusedJournalIsSetAsideUnderTheFirstFreeNameHoweverManyAreTaken) {
  write_bytes(at("group.jnl.refusé"), "0");
  for (int n = 2; n <= 150; ++n) write_bytes(at("group.jnl.refusé." + std::to_string(n)), "0");
  fs::create_directory(at("group.jnl.refusé.151"));
  write_bytes(journal(), "d.txt\r\n");
  {
    // A rename that fails, whatever error it leaves, ends the search: the journal stays.
    const PlannedFileSteps planned({.failing = FileStep::Rename});
    errno = EEXIST;
    const GroupJournalResult kept = finish();
    EXPECT_EQ(kept.outcome, GroupJournalOutcome::Refused);
    EXPECT_EQ(kept.file, "");
    EXPECT_EQ(read_bytes(journal()), "d.txt\r\n");
  }
  const GroupJournalResult finished = finish();
  EXPECT_EQ(finished.outcome, GroupJournalOutcome::Refused);
  EXPECT_EQ(finished.file, at("group.jnl.refusé.152"));
  EXPECT_EQ(read_bytes(at("group.jnl.refusé.152")), "d.txt\r\n");
  EXPECT_EQ(read_bytes(at("group.jnl.refusé.150")), "0");
  EXPECT_EQ(save_files_as_one(journal(), group()).outcome, GroupSaveOutcome::Saved);
  EXPECT_EQ(state(), "new");
}

// The user's own files named as the earlier build named its temporaries and previous copies
// ("<file>.tmp", "<file>.old") stay through a save and through a finish, byte for byte.
TEST_F(FileGroups, ASaveRemovesNoFileOfTheUsersWhateverItsName) {
  for (const char* name : {"a.txt.tmp", "a.txt.old", "group.jnl.old", ".a.txt.tmp", ".a.txt.new"})
    write_bytes(at(name), std::string("the user's ") + name);
  write_bytes((outside_ / "c.txt.tmp").string(), "the user's c.txt.tmp");
  std::set<std::string> expected = new_files();
  for (const char* name : {"a.txt.tmp", "a.txt.old", "group.jnl.old", ".a.txt.tmp", ".a.txt.new"})
    expected.insert(std::string("journal/") + name);
  expected.insert("outside/c.txt.tmp");
  ASSERT_EQ(save_files_as_one(journal(), group()).outcome, GroupSaveOutcome::Saved);
  EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
  EXPECT_EQ(listing(), expected);
  for (const char* name : {"a.txt.tmp", "a.txt.old", "group.jnl.old", ".a.txt.tmp", ".a.txt.new"})
    EXPECT_EQ(read_bytes(at(name)), std::string("the user's ") + name);
  EXPECT_EQ(read_bytes((outside_ / "c.txt.tmp").string()), "the user's c.txt.tmp");
}

// A save whose new copy could not be removed after it failed leaves the journal's new copy that
// names it, and the next read of the group removes both.
TEST_F(FileGroups, ALeftoverNewCopyGoesAtTheNextReadOfItsGroup) {
  // The commit fails, then the removal of a.txt's new copy; b.txt's and c.txt's go.
  const GroupSaveResult saved = save_with({.at = 12, .through = 13});
  EXPECT_EQ(saved.outcome, GroupSaveOutcome::Unchanged);
  EXPECT_EQ(state(), "old");
  EXPECT_EQ(step_files(root_).size(), 2u);  // a.txt's new copy and the journal's
  EXPECT_EQ(step_files(root_ / "Sub"), std::vector<std::string>{});
  EXPECT_EQ(finish().outcome, GroupJournalOutcome::Finished);
  EXPECT_EQ(state(), "old");
  EXPECT_EQ(listing(), old_files());
}

// The lock is the folder's, whatever path reaches it: taken again through a link it nests, and
// the inner one ending keeps another process out until the outer one ends.
TEST_F(FileGroups, ALockTakenAgainThroughAnyPathNestsUntilTheOuterOneEnds) {
  fs::create_directory_symlink(root_, outside_ / "to_root");
  const std::string through_link = (outside_ / "to_root" / "group.jnl").string();
  int ask[2], answer[2];
  ASSERT_EQ(::pipe(ask), 0);
  ASSERT_EQ(::pipe(answer), 0);
  // The other copy tries the lock each time it is asked, and says whether it got it.
  const pid_t child = in_child([&] {
    ::close(ask[1]);
    ::close(answer[0]);
    set_group_lock_wait_ms(100);
    char c = 0;
    while (::read(ask[0], &c, 1) == 1) {
      const GroupLock lock(journal());
      const char got = lock.held() ? 'y' : lock.busy() ? 'b' : 'n';
      if (::write(answer[1], &got, 1) != 1) return false;
    }
    return true;
  });
  ::close(ask[0]);
  ::close(answer[1]);
  const auto other_copy = [&] {
    char got = '?';
    return ::write(ask[1], "?", 1) == 1 && ::read(answer[0], &got, 1) == 1 ? got : '?';
  };
  set_group_lock_wait_ms(300);
  {
    const GroupLock outer(journal());
    ASSERT_TRUE(outer.held());
    {
      const GroupLock inner(through_link);
      EXPECT_TRUE(inner.held());
      EXPECT_FALSE(inner.busy());
      EXPECT_EQ(finish_group_journal(through_link, is_group()).outcome,
                GroupJournalOutcome::Finished);
    }
    EXPECT_EQ(other_copy(), 'b');
  }
  EXPECT_EQ(other_copy(), 'y');
  set_group_lock_wait_ms(5000);
  ::close(ask[1]);
  EXPECT_EQ(exit_code_of(child), 0);
  ::close(answer[0]);
}

// A reader that holds the group's lock across the finish and the reading of all its files finds
// the group whole, though another process saves it between the two reads.
TEST_F(FileGroups, AReadUnderTheLockFindsTheGroupWholeWhileAnotherProcessSaves) {
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = in_child([&] {
    char c = 0;
    return ::read(go[0], &c, 1) == 1 &&
           save_files_as_one(journal(), group()).outcome == GroupSaveOutcome::Saved;
  });
  std::string a, b;
  {
    const GroupLock lock(journal());
    ASSERT_EQ(finish().outcome, GroupJournalOutcome::Finished);
    a = read_bytes(at("a.txt"));
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for a save to run
    b = read_bytes(resolve_path(at("sub/b.txt")));
  }
  EXPECT_EQ(a + ", " + b, "old a, old b");
  EXPECT_EQ(exit_code_of(child), 0);
  for (int fd : go) ::close(fd);
  EXPECT_EQ(state(), "new");
}

// A journal that cannot be opened or read once, whatever the error, is a read that failed: it
// is not set aside, nothing is touched, and the next finish completes the save. So with a
// journal's new copy that cannot be read: it stays for the next finish.
TEST_F(FileGroups, AJournalThatCannotBeReadOnceIsLeftForTheNextFinish) {
  const std::string kept = ", les fichiers sont laissés tels qu'ils sont et ne sont pas lus";
  for (const int error : {EIO, EMFILE, ENOMEM, EACCES})
    for (const bool stopped_before_commit : {false, true})
      for (const int failing : {0, 1}) {  // the open of the journal, then its read
        SCOPED_TRACE(::testing::Message()
                     << "errno " << error << (failing == 0 ? " at the open" : " at the read")
                     << (stopped_before_commit ? " of the journal's new copy" : ""));
        SetUp();
        // Stopped once a.txt has gone to its previous copy, or before the journal is committed.
        save_with({.at = stopped_before_commit ? 11 : 14, .crash = true});
        std::string read_file = "group.jnl";
        for (const std::string& copy : step_files(root_))
          if (stopped_before_commit && copy.rfind(".group.jnl.", 0) == 0) read_file = copy;
        const std::set<std::string> before = listing();
        const GroupJournalResult unread =
            finish_with({.at = failing, .error = error, .reads = true, .file = read_file});
        EXPECT_EQ(listing(), before);
        if (stopped_before_commit) {
          EXPECT_EQ(unread.outcome, GroupJournalOutcome::Finished);
        } else {
          EXPECT_EQ(unread.outcome, GroupJournalOutcome::Unread);
          EXPECT_EQ(unread.file, journal());
          EXPECT_FALSE(group_files_readable(unread));
          EXPECT_EQ(group_finish_text(unread, journal(), "de fichiers du groupe"),
                    "Impossible d'ouvrir ce fichier : group.jnl" + kept);
        }
        ASSERT_EQ(finish().outcome, GroupJournalOutcome::Finished);
        EXPECT_EQ(state(), stopped_before_commit ? "old" : "new");
        EXPECT_EQ(listing(), stopped_before_commit ? old_files() : new_files());
      }
  // A folder where the journal stands is no journal to set aside: it is named, and stays.
  SetUp();
  fs::create_directory(journal());
  const std::set<std::string> before = listing();
  const GroupJournalResult unread = finish();
  EXPECT_EQ(unread.outcome, GroupJournalOutcome::Unread);
  EXPECT_EQ(group_finish_text(unread, journal(), "de fichiers du groupe"),
            "Impossible d'ouvrir ce fichier : group.jnl est un dossier" + kept);
  EXPECT_EQ(listing(), before);
}

// A finish that cannot remove a previous copy keeps its journal, and the next one removes both.
TEST_F(FileGroups, AFinishKeepsItsJournalUntilEveryStepIsDone) {
  save_with({.at = 18, .crash = true});  // every file new, before the previous copies go
  const GroupJournalResult failed = finish_with({.at = 0});  // a.txt's previous copy
  EXPECT_EQ(failed.outcome, GroupJournalOutcome::Failed);
  EXPECT_EQ(failed.file, journal());
  EXPECT_TRUE(fs::exists(journal()));
  ASSERT_EQ(finish().outcome, GroupJournalOutcome::Finished);
  EXPECT_EQ(state(), "new");
  EXPECT_EQ(listing(), new_files());
}

// Where a file, its new copy or its previous copy should be, a folder: the finish touches
// nothing and names the entry in the way; once it is gone, the next finish completes the save.
TEST_F(FileGroups, AFolderInTheWayOfAFinishIsNamed) {
  const struct {
    const char* what;
    int stopped_at;
    const char* kind;  // of the copy a folder replaces
  } cases[] = {{"a new copy", 13, kNewCopyKind}, {"a previous copy", 18, kPreviousCopyKind}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    save_with({.at = c.stopped_at, .crash = true});
    const std::string copy = at(step_name("a.txt", journal_part(), c.kind));
    const std::string bytes = read_bytes(copy);
    fs::remove(copy);
    fs::create_directory(copy);
    const std::set<std::string> before = listing();
    const GroupJournalResult failed = finish();
    EXPECT_EQ(failed.outcome, GroupJournalOutcome::Failed);
    EXPECT_EQ(failed.in_the_way, copy);
    EXPECT_FALSE(group_files_readable(failed));
    EXPECT_EQ(group_finish_text(failed, journal(), "de fichiers du groupe"),
              "L'enregistrement de group.jnl n'a pas pu être terminé : " +
                  fs::path(copy).filename().string() +
                  ", dans le dossier de a.txt, est un dossier et doit être retiré");
    EXPECT_EQ(listing(), before);
    fs::remove(copy);
    write_bytes(copy, bytes);
    ASSERT_EQ(finish().outcome, GroupJournalOutcome::Finished);
    EXPECT_EQ(state(), "new");
    EXPECT_EQ(listing(), new_files());
  }
}

// On a file system without RENAME_NOREPLACE (renameat2 with a flag fails with EINVAL), and one
// without links as well (linkat fails with EPERM), every save goes through, and whatever step
// fails, once or from then on, or stops the save, the next finish finds the whole group old or
// new with nothing left behind.
TEST_F(FileGroups, WithoutNoReplaceOrLinksEveryStepLeavesTheWholeGroupOldOrNew) {
  for (const FileSystem file_system :
       {FileSystem::WithoutNoReplace, FileSystem::WithoutNoReplaceOrLinks}) {
    SCOPED_TRACE(file_system == FileSystem::WithoutNoReplace ? "links" : "no links");
    SetUp();
    ASSERT_EQ(save_with({.file_system = file_system}).outcome, GroupSaveOutcome::Saved);
    EXPECT_EQ(state(), "new");
    EXPECT_EQ(listing(), new_files());
    const int steps = static_cast<int>(planned_steps_seen().size());
    for (int at = 0; at < steps; ++at)
      for (const FileStepPlan& plan :
           {FileStepPlan{.at = at, .file_system = file_system},
            FileStepPlan{.at = at, .from_then_on = true, .file_system = file_system},
            FileStepPlan{.at = at, .crash = true, .file_system = file_system}}) {
        SCOPED_TRACE(::testing::Message() << "step " << at << (plan.crash ? ", a crash" : "")
                                          << (plan.from_then_on ? ", from then on" : ""));
        SetUp();
        const GroupSaveResult saved = save_with(plan);
        if (saved.outcome == GroupSaveOutcome::Unchanged) {
          EXPECT_EQ(state(), "old");
        }
        if (saved.outcome == GroupSaveOutcome::Saved) {
          EXPECT_EQ(state(), "new");
        }
        ASSERT_EQ(finish_with({.file_system = file_system}).outcome, GroupJournalOutcome::Finished);
        const std::string found = state();
        EXPECT_TRUE(found == "old" || found == "new") << found;
        if (saved.outcome == GroupSaveOutcome::Unchanged) {
          EXPECT_EQ(found, "old");
        }
        EXPECT_EQ(listing(), found == "old" ? old_files() : new_files());
      }
    // A refused journal goes to the first free name there, never over the one set aside before.
    SetUp();
    write_bytes(at("group.jnl.refusé"), "set aside before");
    write_bytes(journal(), "d.txt\r\n");
    const GroupJournalResult refused = finish_with({.file_system = file_system});
    EXPECT_EQ(refused.outcome, GroupJournalOutcome::Refused);
    EXPECT_EQ(refused.file, at("group.jnl.refusé.2"));
    EXPECT_EQ(read_bytes(at("group.jnl.refusé")), "set aside before");
    EXPECT_EQ(read_bytes(at("group.jnl.refusé.2")), "d.txt\r\n");
  }
}

// Without RENAME_NOREPLACE a file goes to its previous copy as a second link, then its first
// link goes: when that fails, and its undoing too, the previous copy left beside its file goes
// with the save's other leftovers, at once or at the next finish.
TEST_F(FileGroups, APreviousCopyALinkLeftGoesWithTheSavesLeftovers) {
  const FileSystem links = FileSystem::WithoutNoReplace;
  save_with({.file_system = links});
  // The second rename to a free name moves a.txt aside: its link, then the two removals.
  const std::vector<FileStep> seen = planned_steps_seen();
  int moved_aside = -1;
  for (int i = 0, renames = 0; i < static_cast<int>(seen.size()); ++i)
    if (seen[i] == FileStep::Rename && ++renames == 2) moved_aside = i;
  ASSERT_GT(moved_aside, 0);
  const int unlink = moved_aside + 1;
  ASSERT_EQ(seen[unlink], FileStep::Remove);  // a.txt's first link; on failure, the second
  const struct {
    const char* what;
    FileStepPlan plan;
    GroupSaveOutcome outcome;
    const char* found;
  } cases[] = {
      {"a.txt's first link and the second one kept",
       {.at = unlink, .through = unlink + 1, .file_system = links},
       GroupSaveOutcome::Unchanged,
       "old"},
      {"every step from then on failing",
       {.at = unlink, .from_then_on = true, .file_system = links},
       GroupSaveOutcome::Pending,
       "new"},
      {"stopped with both links",
       {.at = unlink, .crash = true, .file_system = links},
       GroupSaveOutcome::Pending,
       "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_EQ(save_with(c.plan).outcome, c.outcome);
    ASSERT_EQ(finish_with({.file_system = links}).outcome, GroupJournalOutcome::Finished);
    EXPECT_EQ(state(), c.found);
    EXPECT_EQ(listing(), std::string(c.found) == "old" ? old_files() : new_files());
  }
}

}  // namespace
