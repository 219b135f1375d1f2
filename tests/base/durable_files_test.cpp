#include "base/durable_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// A folder whose names differ from the ones asked for only in case, two of them in one folder.
class CaseVariants : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fresh_test_folder();
    fs::create_directories(root_ / "Parametres");
    fs::create_directories(root_ / "Images1");
    touch("Parametres/defaut.par");
    touch("Images1/1pba.bmp");
    touch("Images1/1PNA.BMP");
    touch("twice.txt");
    touch("TWICE.txt");
  }
  void touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }
  std::string at(const std::string& name) const { return (root_ / name).string(); }
  // The bytes of the file path names, found as every reader finds it.
  static std::string resolved_bytes(const std::string& path) {
    return read_bytes(resolve_path(path));
  }
  // The names in a folder below the root, hidden ones included.
  std::set<std::string> names_in(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / folder))
      names.insert(e.path().filename().string());
    return names;
  }
  fs::path root_;
};

class ResolvePath : public CaseVariants {};
class DurableFiles : public CaseVariants {};

TEST_F(ResolvePath, FindsEachComponentExactlyOrByItsOnlyCaseVariant) {
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"Parametres/defaut.par", "Parametres/defaut.par"},
      {"parametres/DEFAUT.PAR", "Parametres/defaut.par"},
      {"Images1/1pba.BMP", "Images1/1pba.bmp"},
      {"images1/1pna.bmp", "Images1/1PNA.BMP"},
      {"twice.txt", "twice.txt"},  // the exact spelling wins over a variant
      {"Twice.txt", "Twice.txt"},  // two variants: nothing is guessed
      {"Parametres/absent.par", "Parametres/absent.par"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_path(at(c.asked)), at(c.found)) << c.asked;
}

TEST_F(ResolvePath, TakesBackslashesAsSeparators) {
  EXPECT_EQ(resolve_path(root_.string() + "/\\parametres\\Defaut.par"),
            at("Parametres/defaut.par"));
}

// A name that differs only in case is another file: it stays, and reads prefer the exact name.
TEST_F(DurableFiles, WritesExactlyTheNameGivenAndLeavesItsCaseVariantsAlone) {
  ASSERT_TRUE(write_file_atomically(at("parametres/Defaut.PAR"), "new"));
  EXPECT_EQ(resolved_bytes(at("Parametres/Defaut.PAR")), "new");
  EXPECT_EQ(resolved_bytes(at("Parametres/defaut.par")), "x");
  ASSERT_TRUE(write_file_atomically(at("Parametres/defaut.par"), "newer"));
  EXPECT_EQ(resolved_bytes(at("Parametres/defaut.par")), "newer");
  EXPECT_EQ(resolved_bytes(at("Parametres/Defaut.PAR")), "new");
}

TEST_F(DurableFiles, AFailedWriteLeavesTheOldFile) {
  EXPECT_FALSE(write_file_atomically(at("Absent/file.txt"), "data"));
  EXPECT_FALSE(write_file_atomically(at("Parametres"), "data"));  // a folder stands there
  EXPECT_EQ(resolved_bytes(at("Parametres/defaut.par")), "x");
}

TEST_F(DurableFiles, AWriteSyncsBeforeItRenamesAndAFailedStepLeavesTheOldFileAlone) {
  const std::string target = at("Parametres/defaut.par");
  std::vector<FileStep> steps;
  {
    const PlannedFileSteps none;
    ASSERT_TRUE(write_file_atomically(target, "new"));
    steps = planned_steps_seen();
  }
  EXPECT_EQ(steps, (std::vector<FileStep>{FileStep::Create, FileStep::Write, FileStep::Sync,
                                          FileStep::Rename}));
  for (size_t at_step = 0; at_step < steps.size(); ++at_step) {
    for (const bool crash : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << (crash ? "a crash" : "a failure") << " at step " << at_step);
      std::ofstream(target, std::ios::trunc) << "old";
      bool written = false;
      {
        const PlannedFileSteps planned({.at = static_cast<int>(at_step), .crash = crash});
        try {
          written = write_file_atomically(target, "newer");
        } catch (const FileStepCrash&) {
        }
      }
      EXPECT_FALSE(written) << at_step;
      ASSERT_TRUE(fs::exists(target));
      EXPECT_EQ(resolved_bytes(target), "old") << at_step;
      if (!crash) {
        EXPECT_EQ(planned_steps_seen().size(), at_step + 1) << "a step after the failed one";
        EXPECT_EQ(names_in("Parametres"), std::set<std::string>{"defaut.par"}) << at_step;
      }
    }
  }
  // The next write replaces what a crash left, and leaves one file.
  {
    const PlannedFileSteps none;
    ASSERT_TRUE(write_file_atomically(target, "last"));
  }
  EXPECT_EQ(names_in("Parametres"), std::set<std::string>{"defaut.par"});
  EXPECT_EQ(resolved_bytes(target), "last");
}

// A write goes through a hidden temporary of its own: what a stopped write of the same file left
// goes at the next, and a user's files named like a temporary stay byte for byte.
TEST_F(DurableFiles, ALeftoverOfAStoppedWriteGoesAtTheNextAndUsersFilesOfLikeNamesStay) {
  const std::string target = at("Parametres/defaut.par");
  const std::set<std::string> users = {"defaut.par.tmp",        ".defaut.par.tmp",
                                       ".defaut.par.old",       ".defaut.par.0123456789.new",
                                       ".defaut.par.01234.tmp", ".other.par.0123456789.tmp"};
  for (const std::string& name : users) write_bytes(at("Parametres/" + name), "kept " + name);
  {
    const PlannedFileSteps planned({.at = 1, .crash = true});
    EXPECT_THROW(write_file_atomically(target, std::string(10000, 'z')), FileStepCrash);
  }
  std::set<std::string> left = names_in("Parametres");
  for (const std::string& name : users) left.erase(name);
  ASSERT_EQ(left.size(), 2u);
  left.erase("defaut.par");
  EXPECT_FALSE(step_part(*left.begin(), "defaut.par", kTemporaryKind).empty()) << *left.begin();
  ASSERT_TRUE(write_file_atomically(target, "fresh"));
  EXPECT_EQ(resolved_bytes(target), "fresh");
  std::set<std::string> expected = users;
  expected.insert("defaut.par");
  EXPECT_EQ(names_in("Parametres"), expected);
  for (const std::string& name : users)
    EXPECT_EQ(read_bytes(at("Parametres/" + name)), "kept " + name);
  {
    const PlannedFileSteps none;
    EXPECT_FALSE(write_file_atomically(at("Absent/file.txt"), "data"));
  }
  EXPECT_EQ(planned_steps_seen(), std::vector<FileStep>{FileStep::Create});
}

// The write of another copy of the program, paused once its temporary is written: it says so
// on the pipe, then waits a while before it syncs and renames.
int paused_write_pipe = -1;
bool pause_after_writing(FileStep step, const std::string&) {
  if (step == FileStep::Sync && paused_write_pipe >= 0) {
    const char c = 'w';
    if (::write(paused_write_pipe, &c, 1) != 1) return false;
    paused_write_pipe = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return true;
}

// Two copies of the program save one file at once: the one that starts second leaves the
// first one's temporary, which a live save holds, and both saves succeed; nothing is left.
TEST_F(DurableFiles, TwoCopiesSavingOneFileAtOnceBothSucceed) {
  const std::string target = at("Parametres/defaut.par");
  int written[2];
  ASSERT_EQ(::pipe(written), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    paused_write_pipe = written[1];
    set_file_step_seam(pause_after_writing);
    _exit(write_file_atomically(target, "the other copy's") ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(written[0], &c, 1), 1);
  EXPECT_TRUE(write_file_atomically(target, "this copy's"));
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's save failed";
  for (int fd : written) ::close(fd);
  EXPECT_EQ(resolved_bytes(target), "the other copy's");
  EXPECT_EQ(names_in("Parametres"), std::set<std::string>{"defaut.par"});
}

}  // namespace
