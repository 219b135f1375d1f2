/*
 * Drives the game-file commands through the main form as a user would: Sauver1 and Ouvrir1 with
 * the platform dialogs answered or cancelled ahead of time, and Quitter1 followed by a fresh
 * start. Each test first plays the opening pair of moves with play_c3_d4_answered, then checks the
 * board, the ply, the side to move and the single line of the move list against what was saved.
 * The dialog answer must be queued before the click that opens the dialog, because the click
 * consumes it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/game_files.h"
#include "playing/levels.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/test_folder.h"

namespace {

TEST(GameFilesCommands, SaveThenOpenBringsTheGameBack) {
  start_quick_game();
  ASSERT_TRUE(play_c3_d4_answered());
  Board saved;
  std::memcpy(saved, shown_board, sizeof saved);
  const std::string lines = Form1->ListBox1->Items()[0];
  const std::string path = test_path("saved_game.dam");
  // A file left by an earlier run would make the size check prove nothing about this save.
  std::filesystem::remove(path);
  platform_test::answer_dialog(path);
  Form1->Sauver1->Click();
  // A saved game always fills the whole fixed-size image, however short the game.
  ASSERT_EQ(std::filesystem::file_size(path), 22442u);
  ASSERT_EQ(platform_test::shown_dialogs().back().filter, "Fichiers Kelvoro (*.dam)|*.DAM| ");

  // Playing on moves the game two half-moves past the saved one, so the load has something to
  // undo.
  ASSERT_TRUE(play_first_move_by_clicks());  // White's, whatever the computer answered
  ASSERT_EQ(game_ply, 4);
  // A cancelled open dialog must leave the game as it is, still at ply 4.
  platform_test::cancel_dialog();
  Form1->Ouvrir1->Click();
  settle();
  EXPECT_EQ(game_ply, 4);

  platform_test::answer_dialog(path);
  Form1->Ouvrir1->Click();
  settle();
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(game_length, 2);
  EXPECT_EQ(side_to_move, kWhite);
  // Element 0 of each board is skipped; only the kSquares playing squares from index 1 are
  // compared.
  EXPECT_EQ(std::memcmp(shown_board + 1, saved + 1, kSquares), 0);
  ASSERT_EQ(Form1->ListBox1->Items().Count(), 1);
  EXPECT_EQ(Form1->ListBox1->Items()[0], lines);
  EXPECT_TRUE(platform_test::shown_messages().empty());
  // The opened game goes on by clicks.
  ASSERT_TRUE(play_first_move_by_clicks());
  EXPECT_EQ(game_ply, 4);
}

TEST(GameFilesCommands, DamagedFileIsRefusedByOpen) {
  start_quick_game();
  ASSERT_TRUE(play_c3_d4_answered());
  const std::string path = test_path("short_game.dam");
  { std::ofstream(path, std::ios::binary) << "not a game"; }
  platform_test::answer_dialog(path);
  Form1->Ouvrir1->Click();
  settle();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].caption, "Erreur");
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "Fichier de partie endommagé : short_game.dam, taille de 10 octets au lieu de 22442");
  // The refused file leaves the game in memory at ply 2, with its one line in the move list.
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(Form1->ListBox1->Items().Count(), 1);
}

TEST(GameFilesCommands, QuitStoresTheGameAndTheNextStartResumesIt) {
  // The private program folder holds its own copy of last32.dam, so the quit overwrites that copy
  // and not the shipped file.
  const std::string folder = private_program_folder("resume", {"last32.dam"});
  start_quick_game();
  Form1->Niveau03->Click();
  ASSERT_TRUE(play_c3_d4_answered());
  Board at_quit;
  std::memcpy(at_quit, shown_board, sizeof at_quit);
  const int32_t soft = soft_time_budget;
  Form1->Quitter1->Click();
  EXPECT_EQ(quit_requested, 1);
  EXPECT_EQ(std::filesystem::file_size(folder + "/last32.dam"), 22442u);
  // Quitting writes through a temporary file, which must be gone once the save completes.
  EXPECT_FALSE(std::filesystem::exists(folder + "/last32.dam.tmp"));

  // The next start: a new game, then the last one read back.
  Form1->remplir();
  // The budget is altered after the new game so the check below can show that the resume restores
  // the saved one.
  soft_time_budget = 160;
  resume_last_game();
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(std::memcmp(shown_board + 1, at_quit + 1, kSquares), 0);
  EXPECT_EQ(soft_time_budget, soft);
  // The level chosen before quitting comes back with the game, in the menu's check mark as well.
  EXPECT_EQ(level_code, 3);
  EXPECT_TRUE(Form1->Niveau03->Checked());
  EXPECT_EQ(Form1->ListBox1->Items().Count(), 1);
}

}  // namespace
