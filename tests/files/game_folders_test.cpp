// The folders the file dialogs open in, on a game folder without "Sauve".
#include <gtest/gtest.h>

#include <filesystem>

#include "files/game_files.h"
#include "support/game_loop_fixture.h"

namespace {

namespace fs = std::filesystem;

// Square numbers for c3 and d4, clicked to play the first move.
constexpr int kC3 = 22, kD4 = 18;

const platform_test::ShownDialog& last_dialog() {
  return platform_test::shown_dialogs().back();
}

TEST(GameFolders, SaveAndOpenWorkInsideSauveMadeAtStart) {
  // The private folder is made without "Sauve", so the start itself must create it.
  const fs::path folder = private_program_folder("fresh_game_folder", {}, {"Sauve"});
  ASSERT_FALSE(fs::exists(folder / "Sauve"));
  start_quick_game();
  ASSERT_TRUE(fs::is_directory(folder / "Sauve"));
  click_square(kC3);
  settle();
  click_square(kD4);
  settle();
  ASSERT_EQ(game_ply, 2);

  // A bare name typed in the save dialog lands in "Sauve".
  platform_test::answer_dialog("partie");
  Form1->Sauver1->Click();
  EXPECT_EQ(last_dialog().kind, "save");
  // The save dialog opens in "Sauve" and the name gets ".dam" added there, not in the program
  // folder.
  EXPECT_EQ(fs::path(last_dialog().initial_dir), folder / "Sauve");
  EXPECT_EQ(fs::file_size(folder / "Sauve" / "partie.dam"), 22442u);
  EXPECT_FALSE(fs::exists(folder / "partie.dam"));
  EXPECT_FALSE(fs::exists(folder / "Sauve.dam"));

  // A new game at ply 0, so ply 2 after the open can only come from the file.
  Form1->remplir();
  ASSERT_EQ(game_ply, 0);
  // Opened by name alone, relative to "Sauve".
  platform_test::answer_dialog("partie.dam");
  Form1->Ouvrir1->Click();
  settle();
  EXPECT_EQ(last_dialog().kind, "open");
  EXPECT_EQ(fs::path(last_dialog().initial_dir), folder / "Sauve");
  EXPECT_EQ(game_ply, 2);
  EXPECT_TRUE(platform_test::shown_messages().empty());
}

TEST(GameFolders, SauveRemovedWhileRunningIsMadeAgainBySave) {
  const fs::path folder = private_program_folder("sauve_removed", {}, {"Sauve"});
  start_quick_game();
  // Removed after the start, so only the save itself can remake it.
  fs::remove_all(folder / "Sauve");
  platform_test::answer_dialog("partie");
  Form1->Sauver1->Click();
  EXPECT_EQ(fs::path(last_dialog().initial_dir), folder / "Sauve");
  EXPECT_TRUE(fs::exists(folder / "Sauve" / "partie.dam"));
}

TEST(GameFolders, BoardPictureExportOpensInTheProgramFolderWhateverCameBefore) {
  const fs::path folder = private_program_folder("export_folder", {}, {"Sauve"});
  start_quick_game();
  Form1->Damier3D1Click();
  // Saving the parameters leaves the save dialog in "Parametres", saving a game in "Sauve".
  platform_test::cancel_dialog();
  Form1->Sauverlesparamtres1->Click();
  ASSERT_NE(fs::path(last_dialog().initial_dir), folder);
  platform_test::answer_dialog("plateau");
  Form1->Editerlimagefichierbmp1->Click();
  EXPECT_EQ(last_dialog().filter, "Picture (*.bmp)|*.BMP| ");
  // The picture export opens in the program folder despite the earlier parameters dialog.
  EXPECT_EQ(fs::path(last_dialog().initial_dir), folder);
  EXPECT_TRUE(fs::exists(folder / "plateau.bmp"));

  platform_test::cancel_dialog();
  Form1->Sauver1->Click();
  // The game save still opens in "Sauve" and does not carry over to the export that follows.
  ASSERT_EQ(fs::path(last_dialog().initial_dir), folder / "Sauve");
  platform_test::cancel_dialog();
  Form1->Editerlimagefichierbmp1->Click();
  EXPECT_EQ(fs::path(last_dialog().initial_dir), folder);
}

}  // namespace
