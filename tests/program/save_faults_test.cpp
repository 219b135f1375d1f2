// Saves that cannot be made: past the file-size limit, into a folder that takes no file, or
// stopped at a step of the write. The box names the file, the old file stays, no temporary is
// left, and the game on show goes on. A save over another spelling of its name leaves one file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "engine/learning_table.h"
#include "engine/search_state.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/file_step_plan.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// A save as the user makes it: a game, the parameters, a learning file.
struct Saver {
  const char* what;
  const char* file;
  size_t bytes;  // of the file it writes
  std::function<void(const std::string& path)> save;
};

const std::vector<Saver>& savers() {
  static const std::vector<Saver> all = {
      {"game", "partie.dam", 22442,
       [](const std::string& path) {
         platform_test::answer_dialog(path);
         Form1->Sauver1->Click();
       }},
      {"parameters", "reglages.par", 1162,
       [](const std::string& path) {
         platform_test::answer_dialog(path);
         Form1->Sauverlesparamtres1->Click();
       }},
      {"learning", "lecons.dal", 1048568,
       [](const std::string& path) { learn_and_save_file(path.c_str(), 120); }},
  };
  return all;
}

const Saver& saver(const std::string& what) {
  for (const Saver& s : savers())
    if (s.what == what) return s;
  throw std::invalid_argument("no saver " + what);
}

// Every file below folder, as paths relative to it.
std::set<std::string> files_below(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files.insert(fs::relative(e.path(), folder).string());
  return files;
}

// Whether a temporary, hidden as every save's is, stands below folder.
bool has_hidden_file(const fs::path& folder) {
  for (const std::string& file : files_below(folder))
    if (fs::path(file).filename().string()[0] == '.') return true;
  return false;
}

// The program in a folder of the test's own, a move of each side played.
bool start_and_play_a_move() {
  private_program_folder("save_faults_" + test_folders::running_test_name(), {});
  start_quick_game();
  return play_c3_d4_answered();
}

// The program's start ignores the signal of the file-size limit, so a save past it fails with
// its box instead of ending the program in the middle of the write.
TEST(SaveFaults, ASavePastTheFileSizeLimitNamesTheFileAndKeepsTheOldOne) {
  ASSERT_TRUE(start_and_play_a_move());
  const fs::path folder = fresh_test_folder();
  for (const Saver& s : savers()) {
    SCOPED_TRACE(s.what);
    const std::string path = (folder / s.file).string();
    std::ofstream(path, std::ios::binary) << "old";
    const size_t shown = platform_test::shown_messages().size();
    {
      const FileSizeLimit limit(1000);  // below every one of the three files
      s.save(path);
    }
    ASSERT_EQ(platform_test::shown_messages().size(), shown + 1) << s.what;
    EXPECT_EQ(platform_test::shown_messages().back().text,
              std::string("Impossible d'écrire le fichier ") + s.file);
    EXPECT_EQ(read_bytes(path), "old") << s.what;
    EXPECT_FALSE(has_hidden_file(folder)) << s.what;
  }
  // The game on show is the one played, and play goes on.
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(Form1->ListBox1->Items().Count(), 1);
  const std::string game = (folder / "after.dam").string();
  platform_test::answer_dialog(game);
  Form1->Sauver1->Click();
  EXPECT_EQ(fs::file_size(game), 22442u);
}

TEST(SaveFaults, ASaveIntoAFolderThatTakesNoFileNamesTheFile) {
  ASSERT_TRUE(start_and_play_a_move());
  const fs::path folder = fresh_test_folder();
  std::ofstream(folder / "a_file") << "x";
  std::vector<fs::path> places = {folder / "no_such_folder", folder / "a_file"};
  // Permissions bind every user but the superuser.
  if (geteuid() != 0) {
    fs::create_directory(folder / "read_only");
    fs::permissions(folder / "read_only", fs::perms::owner_read | fs::perms::owner_exec);
    places.push_back(folder / "read_only");
  }
  for (const fs::path& place : places)
    for (const Saver& s : savers()) {
      SCOPED_TRACE(::testing::Message() << s.what << " into " << place);
      const size_t shown = platform_test::shown_messages().size();
      s.save((place / s.file).string());
      ASSERT_EQ(platform_test::shown_messages().size(), shown + 1) << s.what << " " << place;
      EXPECT_EQ(platform_test::shown_messages().back().text,
                std::string("Impossible d'écrire le fichier ") + s.file)
          << place;
      EXPECT_FALSE(fs::exists(place / s.file)) << s.what << " " << place;
    }
  if (fs::exists(folder / "read_only")) fs::permissions(folder / "read_only", fs::perms::owner_all);
  EXPECT_EQ(game_ply, 2);
}

// A save stopped at any step of its write, by a crash or a failing call, leaves the old file;
// a failed step is named in the box and leaves no temporary. The next save writes the file
// whole, with nothing beside it.
TEST(SaveFaults, ASaveStoppedAtAnyStepKeepsTheOldFile) {
  ASSERT_TRUE(start_and_play_a_move());
  for (const Saver& s : savers()) {
    const fs::path folder = fresh_test_folder();
    const std::string path = (folder / s.file).string();
    std::vector<FileStep> steps;
    {
      const PlannedFileSteps none;
      s.save(path);
      steps = planned_steps_seen();
    }
    ASSERT_EQ(steps, (std::vector<FileStep>{FileStep::Create, FileStep::Write, FileStep::Sync,
                                            FileStep::Rename}))
        << s.what;
    for (int at = 0; at < static_cast<int>(steps.size()); ++at)
      for (const bool crash : {true, false}) {
        SCOPED_TRACE(::testing::Message()
                     << s.what << (crash ? ", a crash" : ", a failure") << " at step " << at);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "old";
        const size_t shown = platform_test::shown_messages().size();
        {
          const PlannedFileSteps planned({.at = at, .crash = crash});
          try {
            s.save(path);
            EXPECT_FALSE(crash) << s.what << " went on after a crash at step " << at;
          } catch (const FileStepCrash&) {
          }
        }
        EXPECT_EQ(read_bytes(path), "old") << s.what << " step " << at;
        if (!crash) {
          ASSERT_EQ(platform_test::shown_messages().size(), shown + 1) << s.what << " " << at;
          EXPECT_EQ(platform_test::shown_messages().back().text,
                    std::string("Impossible d'écrire le fichier ") + s.file);
          EXPECT_FALSE(has_hidden_file(folder)) << s.what << " step " << at;
        }
      }
    {
      const PlannedFileSteps none;
      s.save(path);
    }
    EXPECT_EQ(fs::file_size(path), s.bytes) << s.what;
    EXPECT_EQ(files_below(folder), std::set<std::string>{s.file}) << s.what;
  }
  EXPECT_EQ(game_ply, 2);
}

// Folders are found without regard to case; the file takes exactly the name it is saved under,
// and a file whose name differs from it only in case is another file, which stays as it was.
TEST(SaveFaults, ASaveBesideAnotherSpellingOfItsNameLeavesThatFileAlone) {
  ASSERT_TRUE(start_and_play_a_move());
  const struct {
    const char* what;
    const char* present;
    const char* saved;
    const char* written;
  } cases[] = {
      {"game", "Sauve/PARTIE.DAM", "sauve/partie.dam", "Sauve/partie.dam"},
      {"parameters", "Parametres/DEFAUT.PAR", "Parametres/defaut.par", "Parametres/defaut.par"},
      {"parameters", "Parametres/Defaut.par", "PARAMETRES/DEFAUT.PAR", "Parametres/DEFAUT.PAR"},
      {"learning", "Parametres/LECONS.DAL", "parametres/lecons.dal", "Parametres/lecons.dal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    const Saver& s = saver(c.what);
    const fs::path folder = fresh_test_folder();
    fs::create_directories((folder / c.present).parent_path());
    std::ofstream(folder / c.present, std::ios::binary) << "old";
    const size_t shown = platform_test::shown_messages().size();
    s.save((folder / c.saved).string());
    EXPECT_EQ(platform_test::shown_messages().size(), shown);
    EXPECT_EQ(files_below(folder), (std::set<std::string>{c.present, c.written}));
    EXPECT_EQ(fs::file_size(folder / c.written), s.bytes);
    EXPECT_EQ(read_bytes((folder / c.present).string()), "old");
  }
}

}  // namespace
