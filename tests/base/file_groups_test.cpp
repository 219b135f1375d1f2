#include "base/file_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// A group of three: "a.txt" beside the journal, "Sub/B.TXT" below it saved as "sub/b.txt", and
// "c.txt", new, in a folder of its own.
class FileGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fresh_test_folder("journal");
    outside_ = fresh_test_folder("outside");
    fs::create_directories(root_ / "Sub");
    write_bytes(at("a.txt"), "old a");
    write_bytes(at("Sub/B.TXT"), "old b");
  }
  std::string at(const std::string& name) const { return (root_ / name).string(); }
  std::string journal() const { return at("group.jnl"); }
  std::vector<FileToSave> group() const {
    return {{at("a.txt"), "new a"},
            {at("sub/b.txt"), "new b"},
            {(outside_ / "c.txt").string(), "new c"}};
  }
  static bool belongs(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name == "a.txt" || name == "b.txt" || name == "c.txt";
  }
  GroupJournalOutcome finish(std::string* failed) const {
    return finish_group_journal(journal(), {at("a.txt"), at("Sub/b.txt")}, belongs, failed);
  }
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
  // Every file of both folders: nothing but the group's own once a save is over.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const fs::path& folder : {root_, root_ / "Sub", outside_})
      for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().lexically_relative(root_.parent_path()).string());
    return names;
  }
  GroupSaveResult save_with(const FileStepPlan& plan) const {
    const PlannedFileSteps planned(plan);
    try {
      return save_files_as_one(journal(), group());
    } catch (const FileStepCrash&) {
      return {GroupSaveOutcome::Pending, "crashed"};
    }
  }

  fs::path root_, outside_;
};

const std::set<std::string> kOldFiles = {"journal/a.txt", "journal/Sub", "journal/Sub/B.TXT"};
const std::set<std::string> kNewFiles = {"journal/a.txt", "journal/Sub", "journal/Sub/b.txt",
                                         "outside/c.txt"};

TEST_F(FileGroups, ASaveReplacesEveryFileUnderItsOwnSpellingAndLeavesNothingBehind) {
  const GroupSaveResult saved = save_files_as_one(journal(), group());
  EXPECT_EQ(saved.outcome, GroupSaveOutcome::Saved);
  EXPECT_EQ(saved.failed, "");
  EXPECT_EQ(state(), "new");
  EXPECT_EQ(listing(), kNewFiles);
}

// Whatever step fails, once or from then on, or stops the save as a crash would: the save says
// what it did, and the next read, after the journal is finished, finds the whole group old or
// new. A save that reports no change has changed nothing before any finishing.
TEST_F(FileGroups, AStepThatFailsOrStopsLeavesTheWholeGroupOldOrNew) {
  ASSERT_EQ(save_with({}).outcome, GroupSaveOutcome::Saved);
  const int steps = static_cast<int>(planned_steps_seen().size());
  // The file each step acts on, as a failure there names it.
  const char* const named[] = {
      "a.txt", "a.txt",     "a.txt",  // its temporary created, written, synced
      "b.txt", "b.txt",     "b.txt",     "c.txt",     "c.txt",
      "c.txt", "group.jnl", "group.jnl", "group.jnl", "group.jnl",  // the journal, then its rename
      "a.txt", "a.txt",                                             // moved aside, then replaced
      "b.txt", "b.txt",     "c.txt",                                // c.txt has no old file
      "",      "",          "",  // previous copies and the journal removed: saved
  };
  ASSERT_EQ(steps, static_cast<int>(std::size(named)));
  const int first_rename = 12;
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
                  plan.from_then_on && at > first_rename && *named[at] != '\0');
      }
      std::string failed;
      ASSERT_EQ(finish(&failed), GroupJournalOutcome::Finished) << failed;
      const std::string expected =
          saved.outcome == GroupSaveOutcome::Unchanged || (plan.crash && at <= first_rename)
              ? "old"
              : "new";
      EXPECT_EQ(state(), expected);
      // A save that could not clean up before its journal may leave the temporary of a file
      // outside the journal's folder, which no read knows of; the next save replaces it.
      std::set<std::string> left = listing();
      if (expected == "old" && (plan.crash || plan.from_then_on)) left.erase("outside/c.txt.tmp");
      EXPECT_EQ(left, expected == "old" ? kOldFiles : kNewFiles);
    }
}

TEST_F(FileGroups, TheJournalNamesFilesBelowItsFolderRelativeToIt) {
  save_with({.at = 13, .crash = true});  // stopped after the journal, before any file moved
  EXPECT_EQ(read_bytes(journal()),
            "a.txt\r\nSub/b.txt\r\n" +
                fs::absolute(outside_ / "c.txt").lexically_normal().string() + "\r\n");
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
                                        {(root / "A.TXT").string(), "other a"}};
       },
       "A.TXT"},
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
  EXPECT_EQ(save_files_as_one(journal(), {{at("a.txt"), "new a"}, {at("A.txt"), "new a"}}).outcome,
            GroupSaveOutcome::Saved);
  EXPECT_EQ(read_bytes(at("a.txt")), "new a");
}

TEST_F(FileGroups, AJournalThatIsNotOneOfTheGroupIsRefusedAndNothingRenamed) {
  const std::string kJournals[] = {"a.txt\r\nd.txt\r\n", "", "\r\n", std::string("a.txt\0", 6)};
  for (const std::string& text : kJournals) {
    SCOPED_TRACE(text);
    SetUp();
    write_bytes(at("a.txt.tmp"), "new a");
    write_bytes(journal(), text);
    std::string failed;
    EXPECT_EQ(finish(&failed), GroupJournalOutcome::Refused);
    EXPECT_EQ(read_bytes(at("a.txt")), "old a");
    EXPECT_TRUE(fs::exists(at("a.txt.tmp")));
    EXPECT_TRUE(fs::exists(journal()));
  }
}

// The journal stays until its save is complete; the step that failed is named.
TEST_F(FileGroups, AJournalThatCannotBeFinishedNamesTheFileAndStays) {
  write_bytes(at("Sub/b.txt.tmp"), "new b");
  write_bytes((outside_ / "c.txt.tmp").string(), "new c");
  write_bytes(at("a.txt"), "new a");
  write_bytes(journal(), "a.txt\r\nSub/b.txt\r\n" + (outside_ / "c.txt").string() + "\r\n");
  for (const auto& [step, file] :
       {std::pair{FileStep::Rename, "b.txt"}, {FileStep::Remove, "group.jnl"}}) {
    SCOPED_TRACE(file);
    std::string failed;
    {
      const PlannedFileSteps planned({.failing = step});
      EXPECT_EQ(finish(&failed), GroupJournalOutcome::Failed);
    }
    EXPECT_EQ(fs::path(failed).filename().string(), file);
    EXPECT_TRUE(fs::exists(journal()));
  }
  std::string failed;
  EXPECT_EQ(finish(&failed), GroupJournalOutcome::Finished);
  EXPECT_EQ(state(), "new");
  EXPECT_EQ(listing(), kNewFiles);
}

// Without a journal nothing was replaced: temporaries go, and a previous copy whose file is
// missing is put back.
TEST_F(FileGroups, WithoutAJournalTheLeftoversOfAStoppedSaveAreDiscarded) {
  write_bytes(at("a.txt.tmp"), "new a");
  write_bytes(at("group.jnl.tmp"), "a.t");
  fs::rename(at("Sub/B.TXT"), at("Sub/b.txt.old"));
  std::string failed;
  EXPECT_EQ(finish(&failed), GroupJournalOutcome::Finished);
  EXPECT_EQ(state(), "old");
  EXPECT_EQ(listing(),
            (std::set<std::string>{"journal/a.txt", "journal/Sub", "journal/Sub/b.txt"}));
}

}  // namespace
