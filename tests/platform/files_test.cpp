#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_files.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class NameResolver : public ::testing::Test {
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
  fs::path root_;
};

TEST_F(NameResolver, FindsEachComponentExactlyOrByItsOnlyCaseVariant) {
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

TEST_F(NameResolver, TakesBackslashesAsSeparators) {
  set_program_folder(root_.string());
  EXPECT_EQ(program_path("\\parametres\\Defaut.par"), at("Parametres/defaut.par"));
  set_program_folder(KELVORO_GAME_DIR);
}

TEST_F(NameResolver, WritesTheProgramsSpellingAndDropsTheOldVariant) {
  ASSERT_TRUE(write_file_atomically(at("parametres/Defaut.PAR"), "new"));
  EXPECT_TRUE(fs::exists(root_ / "Parametres/Defaut.PAR"));
  EXPECT_FALSE(fs::exists(root_ / "Parametres/defaut.par"));
  std::string data;
  ASSERT_TRUE(read_whole_file(at("Parametres/defaut.par"), data));
  EXPECT_EQ(data, "new");
}

TEST_F(NameResolver, AFailedWriteLeavesTheOldFile) {
  EXPECT_FALSE(write_file_atomically(at("Absent/file.txt"), "data"));
  EXPECT_FALSE(write_file_atomically(at("Parametres"), "data"));  // a folder stands there
  std::string data;
  ASSERT_TRUE(read_whole_file(at("Parametres/defaut.par"), data));
  EXPECT_EQ(data, "x");
}

TEST(TextFiles, ReadAnyLineEnd) {
  EXPECT_EQ(split_lines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(split_lines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(split_lines(""), std::vector<std::string>{});
}

TEST(TextFiles, WriteCrLfAfterEveryLine) {
  std::string path = test_path("crlf.txt");
  ASSERT_TRUE(write_text_lines(path, {"9-13 ", "", "Joueur noir"}));
  std::string data;
  ASSERT_TRUE(read_whole_file(path, data));
  EXPECT_EQ(data, "9-13 \r\n\r\nJoueur noir\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(read_text_lines(path, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"9-13 ", "", "Joueur noir"}));
}

// The seam's plan: fail, or stop as a crash would, at one step of a durable write.
struct WritePlan {
  int count = 0;
  int at = -1;
  bool crash = false;
  std::vector<FileStep> steps;
};
WritePlan write_plan;
struct Stop {};
bool planned(FileStep step, const std::string&) {
  write_plan.steps.push_back(step);
  if (write_plan.count++ != write_plan.at) return true;
  if (write_plan.crash) throw Stop{};
  return false;
}

TEST_F(NameResolver, AWriteSyncsBeforeItRenamesAndAFailedStepLeavesTheOldFileAlone) {
  const std::string target = at("Parametres/defaut.par");
  write_plan = {};
  set_file_step_seam(planned);
  ASSERT_TRUE(write_file_atomically(target, "new"));
  const std::vector<FileStep> steps = write_plan.steps;
  EXPECT_EQ(steps, (std::vector<FileStep>{FileStep::Create, FileStep::Write, FileStep::Sync,
                                          FileStep::Rename}));
  for (size_t at_step = 0; at_step < steps.size(); ++at_step) {
    for (const bool crash : {false, true}) {
      std::ofstream(target, std::ios::trunc) << "old";
      write_plan = {0, static_cast<int>(at_step), crash, {}};
      bool written = false;
      try {
        written = write_file_atomically(target, "newer");
      } catch (const Stop&) {
      }
      EXPECT_FALSE(written) << at_step;
      std::string data;
      ASSERT_TRUE(read_whole_file(target, data));
      EXPECT_EQ(data, "old") << at_step;
      if (!crash) {
        EXPECT_EQ(write_plan.steps.size(), at_step + 1) << "a step after the failed one";
        EXPECT_FALSE(fs::exists(temporary_path_for(target))) << at_step;
      }
    }
  }
  // The next write replaces what a crash left, and leaves one file.
  write_plan = {};
  ASSERT_TRUE(write_file_atomically(target, "last"));
  set_file_step_seam(nullptr);
  EXPECT_FALSE(fs::exists(temporary_path_for(target)));
  std::string data;
  ASSERT_TRUE(read_whole_file(target, data));
  EXPECT_EQ(data, "last");
}

TEST_F(NameResolver, AStaleTemporaryIsRemovedBeforeTheWrite) {
  const std::string target = at("Parametres/defaut.par");
  std::ofstream(temporary_path_for(target)) << std::string(10000, 'z');
  ASSERT_TRUE(write_file_atomically(target, "fresh"));
  std::string data;
  ASSERT_TRUE(read_whole_file(target, data));
  EXPECT_EQ(data, "fresh");
  EXPECT_FALSE(fs::exists(temporary_path_for(target)));
  write_plan = {};
  set_file_step_seam(planned);
  EXPECT_FALSE(write_file_atomically(at("Absent/file.txt"), "data"));
  set_file_step_seam(nullptr);
  EXPECT_EQ(write_plan.steps, std::vector<FileStep>{FileStep::Create});
}

}  // namespace
