// Saves that cannot be made: past the file-size limit, or into a folder that takes no file. The
// box names the file, the old file stays, no temporary is left, and the game on show goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/learning_table.h"
#include "engine/search_state.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// A save as the user makes it: a game, the parameters, a learning file.
struct Saver {
  const char* what;
  const char* file;
  std::function<void(const std::string& path)> save;
};

const std::vector<Saver>& savers() {
  static const std::vector<Saver> all = {
      {"game", "partie.dam",
       [](const std::string& path) {
         platform_test::answer_dialog(path);
         Form1->Sauver1->Click();
       }},
      {"parameters", "reglages.par",
       [](const std::string& path) {
         platform_test::answer_dialog(path);
         Form1->Sauverlesparamtres1->Click();
       }},
      {"learning", "lecons.dal",
       [](const std::string& path) { learn_and_save_file(path.c_str(), 120); }},
  };
  return all;
}

// The program in a folder of the test's own, a move of each side played.
void start_and_play_a_move() {
  private_program_folder("save_faults_" + test_folders::running_test_name(), {});
  start_quick_game();
  click_square(22);
  settle();
  click_square(18);
  settle();
  ASSERT_EQ(game_ply, 2);
}

// The program's start ignores the signal of the file-size limit, so a save past it fails with
// its box instead of ending the program in the middle of the write.
TEST(SaveFaults, ASavePastTheFileSizeLimitNamesTheFileAndKeepsTheOldOne) {
  start_and_play_a_move();
  const fs::path folder = fresh_test_folder();
  for (const Saver& s : savers()) {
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
    EXPECT_FALSE(fs::exists(path + ".tmp")) << s.what;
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
  start_and_play_a_move();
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

}  // namespace
