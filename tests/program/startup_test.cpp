#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boards/scenes_3d.h"
#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "files/game_files.h"
#include "localisation/languages.h"
#include "playing/levels.h"
#include "support/game_loop_fixture.h"

namespace {

TEST(Startup, FirstStartShowsNoErrorBoxAndOpensTheClassicScene) {
  show_intro();
  EXPECT_EQ(Form1->Tag(), 0);
  EXPECT_FALSE(Form1->Fichier1->Visible());
  // Before a board is chosen, Tag is 0 and the Fichier1 menu is hidden while Aide1 shows. After
  // the start, Tag is 1 and Fichier1 shows.
  EXPECT_TRUE(Form1->Aide1->Visible());
  Form1->SpeedButton7->Click();
  EXPECT_NE(Form1->Intro, nullptr);  // released only once the button's handler has returned
  settle();
  EXPECT_EQ(Form1->Intro, nullptr);
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(Form1->Tag(), 1);
  EXPECT_TRUE(Form1->Fichier1->Visible());
  EXPECT_TRUE(Form1->Panel10->Visible());
  EXPECT_TRUE(Form1->Damier3D1->Checked());
  // On a first start, the defaults are level 5 with Niveau05 checked, a soft time budget of 160,
  // English, and the game at ply 0.
  EXPECT_EQ(level_code, 5);
  EXPECT_TRUE(Form1->Niveau05->Checked());
  EXPECT_EQ(soft_time_budget, 160);
  EXPECT_EQ(language, kEnglish);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(Form1->Nom_noir->Caption(), "Kelvoro");
  EXPECT_EQ(Form1->Onglet->ActivePage(), Form1->Liste);
  // Every endgame table must be present after the start. A failure names the table by its entry in
  // endgame_table_info.
  for (int t = 0; t < kEndgameTableCount; ++t)
    EXPECT_TRUE(endgame_table_present(t)) << endgame_table_info[t].name;
  EXPECT_TRUE(game_loop_entered());
  save_window_grab("startup_classic_scene");
}

TEST(Startup, TwoDimensionalBoardButtonShowsThe2dBoard) {
  show_intro();
  Form1->SpeedButton6->Click();
  settle();
  EXPECT_FALSE(Form1->Panel10->Visible());
  EXPECT_TRUE(Form1->Damier2D1->Checked());
  EXPECT_TRUE(platform_test::shown_messages().empty());
  save_window_grab("startup_2d_board");
}

TEST(Startup, MissingKeyFileNamesTheFileAndEndsWithCodeOne) {
  // The third list leaves hashkey33.dat out of the private folder, so the start cannot go on.
  private_program_folder("no_keys", {}, {"hashkey33.dat"});
  show_intro();
  // The box and the exit with code 1 happen inside the event loop. The zero-delay timer runs the
  // click only after exec() has started, so exec() can return that code.
  QTimer::singleShot(0, [] { Form1->SpeedButton6->Click(); });
  const int code = QApplication::exec();
  EXPECT_EQ(code, 1);
  ASSERT_FALSE(platform_test::shown_messages().empty());
  EXPECT_NE(platform_test::shown_messages().back().text.find("hashkey33.dat"), std::string::npos);
  // The program ends before the start sets Tag, so Tag is still 0.
  EXPECT_EQ(Form1->Tag(), 0);  // the start-up never began
}

TEST(Startup, MissingLastGameShowsTheErrorBoxOnceAndTheNewGameIsPlayed) {
  private_program_folder("no_last_game", {}, {"last32.dam"});
  show_intro();
  // The last game is read while the intro is shown. Its box is already there before any button is
  // clicked.
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text, "Fichier introuvable : last32.dam");
  Form1->OnActivate();  // activation again: the file is read at most once
  EXPECT_EQ(platform_test::shown_messages().size(), 1u);
  Form1->SpeedButton6->Click();
  settle();
  EXPECT_EQ(platform_test::shown_messages().size(), 1u);  // the resume meets the same file
  // The new game starts at ply 0 on the default level 5.
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(level_code, 5);
}

// Each missing file is named once, and play goes on without it.
TEST(Startup, MissingLearningTableDegrades) {
  // The player's-colour library ouvert_b.ouv is named before lomb.dat, in the order the start
  // reads them.
  private_program_folder("no_learning", {}, {"lomb.dat", "ouvert_b.ouv"});
  show_intro();
  Form1->SpeedButton6->Click();
  settle();
  ASSERT_EQ(platform_test::shown_messages().size(), 2u);
  EXPECT_EQ(platform_test::shown_messages()[0].text, "Fichier introuvable : ouvert_b.ouv");
  EXPECT_EQ(platform_test::shown_messages()[1].text, "Fichier introuvable : lomb.dat");
  // Form2 lists ouvert_b.ouv, so it is empty. Form3 still lists ouvert_n.ouv's lines, so play has
  // a Black library.
  EXPECT_EQ(Form2->Liste_Ouvertures->Items().Count(), 0);
  EXPECT_GT(Form3->Liste_Ouvertures->Items().Count(), 10);
  EXPECT_TRUE(game_loop_entered());
}

// One board button, paired with the board_style it should select.
struct BoardButtonCase {
  const char* button;
  int style;  // 0: the 2D board
};

void PrintTo(const BoardButtonCase& c, std::ostream* os) {
  *os << c.button << " (style " << c.style << ")";
}

class BoardButton : public testing::TestWithParam<BoardButtonCase> {};

TEST_P(BoardButton, OpensItsScene) {
  show_intro();
  const BoardButtonCase c = GetParam();
  dynamic_cast<TControl*>(Form1->FindComponent(c.button))->Click();
  settle();
  EXPECT_TRUE(platform_test::shown_messages().empty());
  // Panel10 shows exactly for the 3D styles 1 to 8 and is hidden for the 2D board.
  EXPECT_EQ(Form1->Panel10->Visible(), c.style != 0);
  if (c.style == 0) {
    EXPECT_TRUE(Form1->Damier2D1->Checked());
  } else {
    EXPECT_EQ(board_style, c.style);
    // The checked menu item's name is built from the style. For example, style 4 gives
    // "Damier3D4".
    const std::string item = "Damier3D" + std::to_string(c.style);
    EXPECT_TRUE(dynamic_cast<TMenuItem*>(Form1->FindComponent(item))->Checked());
  }
  if (c.style == 6) save_window_grab("startup_inferno_scene");
}

// The buttons do not run in style order. SpeedButton7 to 9 give styles 1 to 3, SpeedButton15 to 19
// give styles 4 to 8, and SpeedButton6 gives the 2D board.
INSTANTIATE_TEST_SUITE_P(
    Startup, BoardButton,
    testing::Values(BoardButtonCase{"SpeedButton7", 1}, BoardButtonCase{"SpeedButton8", 2},
                    BoardButtonCase{"SpeedButton9", 3}, BoardButtonCase{"SpeedButton15", 4},
                    BoardButtonCase{"SpeedButton16", 5}, BoardButtonCase{"SpeedButton17", 6},
                    BoardButtonCase{"SpeedButton18", 7}, BoardButtonCase{"SpeedButton19", 8},
                    BoardButtonCase{"SpeedButton6", 0}),
    [](const testing::TestParamInfo<BoardButtonCase>& info) {
      return std::string(info.param.button);
    });

// Without damier4.bmp, SpeedButton15 (style 4) shows no box. It disables Damier3D4 and falls back
// to style 1.
TEST(Startup, SceneWithoutItsPictureFallsBackToTheClassicScene) {
  private_program_folder("no_copacabana", {}, {"damier4.bmp"});
  show_intro();
  Form1->SpeedButton15->Click();
  settle();
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_FALSE(Form1->Damier3D4->Enabled());
  EXPECT_TRUE(Form1->Damier3D1->Checked());
  EXPECT_EQ(board_style, 1);
}

// A "last32.dam" with a bad square byte: the start-up names the file and the new game of the
// start position is played.
TEST(Startup, DamagedLastGameNamesTheFileAndTheNewGameIsPlayed) {
  // last32.dam is in the second list, and the test then rewrites one byte of it in place.
  const std::string folder = private_program_folder("bad_last_game", {"last32.dam"});
  {
    std::fstream file(folder + "/last32.dam", std::ios::binary | std::ios::in | std::ios::out);
    // The write lands at byte 88 * 1 + 34 = 122. The value 200 lies outside the squares 1 to 32
    // that the board check below walks.
    file.seekp(88 * 1 + 34);
    file.put(static_cast<char>(200));  // from square of half-move 1
  }
  show_intro();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "Fichier de partie endommagé : last32.dam, case de départ ou d'arrivée du coup 1 "
            "invalide");
  Form1->SpeedButton6->Click();
  settle();
  EXPECT_EQ(platform_test::shown_messages().size(), 1u);  // the board choice says it no more
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(game_length, 0);
  // The start position has black men on 1 to 12, white men on 21 to 32, and squares 13 to 20
  // empty. For example, s = 15 expects kEmpty.
  for (int s = 1; s <= 32; ++s)
    EXPECT_EQ(search_board[s], s <= 12 ? kBlackMan : s >= 21 ? kWhiteMan : kEmpty) << s;
  // No move of the damaged game reaches the move list.
  EXPECT_EQ(Form1->ListBox1->Items().Count(), 0);
  EXPECT_TRUE(game_loop_entered());
  save_window_grab("startup_damaged_last_game");
}

// A library line that is not an opening line is left out at start-up, named by its file and
// line number; the book sees the good lines.
TEST(Startup, BadLibraryLinesAreLeftOutAndNamed) {
  const std::string folder = private_program_folder("bad_library", {}, {"ouvert_n.ouv"});
  {
    std::ofstream file(folder + "/ouvert_n.ouv", std::ios::binary);
    file << "22-18  9-14 \r\n22-18 99999999999-15\r\n21-17 11-15 \r\n";
  }
  show_intro();
  Form1->SpeedButton6->Click();
  settle();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  const std::string text = platform_test::shown_messages()[0].text;
  EXPECT_NE(text.find("ouvert_n.ouv, ligne 2"), std::string::npos) << text;
  // The kept lines come out in a different order from how they were written. Line endings are
  // dropped, but trailing spaces stay.
  const std::vector<std::string> expected = {"21-17 11-15 ", "22-18  9-14 "};
  EXPECT_EQ(Form3->Liste_Ouvertures->Items().lines(), expected);
  // The White library ouvert_b.ouv is untouched and still fully read.
  EXPECT_GT(Form2->Liste_Ouvertures->Items().Count(), 10);
}

}  // namespace

namespace {

// A set switch stopped after its journal and the White library's rename, its journal as given;
// the start is then made on the 2D board.
std::string start_after_a_stopped_set_switch(const char* name, const char* journal) {
  // Both libraries are left out, so that the lambda below can write each file of the stopped
  // switch from scratch.
  const std::string folder = private_program_folder(name, {}, {"ouvert_b.ouv", "ouvert_n.ouv"});
  const auto write = [&](const char* file, const std::string& bytes) {
    std::ofstream(folder + "/" + file, std::ios::binary) << bytes;
  };
  // ouvert_b.ouv already holds the renamed new White library, and .old the previous one. The new
  // Black library still waits in ouvert_n.ouv.tmp, with ouvert_n.ouv unchanged.
  write("ouvert_b.ouv", "23-19 \r\n");
  write("ouvert_b.ouv.old", "22-18 \r\n");
  write("ouvert_n.ouv", "22-18  9-14 \r\n");
  write("ouvert_n.ouv.tmp", "21-17 11-15 \r\n");
  // The journal lists one file name per CRLF line. The tests pass either both libraries or a name
  // that is not a library.
  write("ouvert.jnl", journal);
  show_intro();
  Form1->SpeedButton6->Click();
  settle();
  return folder;
}

// The start, when a board is chosen, finishes the save before it reads the libraries.
TEST(Startup, ALibrarySaveLeftPendingIsFinishedBeforeTheLibrariesAreRead) {
  const std::string folder =
      start_after_a_stopped_set_switch("pending_save", "ouvert_b.ouv\r\nouvert_n.ouv\r\n");
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(Form2->Liste_Ouvertures->Items().lines(), std::vector<std::string>{"23-19 "});
  EXPECT_EQ(Form3->Liste_Ouvertures->Items().lines(), std::vector<std::string>{"21-17 11-15 "});
  // Finishing the save removes the journal and both leftover files.
  for (const char* left : {"ouvert.jnl", "ouvert_b.ouv.old", "ouvert_n.ouv.tmp"})
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + left)) << left;
}

// A journal that names no library is set aside and named once; nothing else is renamed and the
// libraries are read as they stand.
TEST(Startup, ALibraryJournalThatIsNotOneIsSetAsideAndTheLibrariesReadAsTheyStand) {
  // joueurs.dat is not a library, so the journal names none.
  const std::string folder = start_after_a_stopped_set_switch("bad_journal", "joueurs.dat\r\n");
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "ouvert.jnl ne nomme pas de bibliothèques d'ouvertures : il est mis de côté sous "
            "ouvert.jnl.refusé, dans le même dossier, et les fichiers sont lus tels qu'ils sont");
  EXPECT_EQ(Form2->Liste_Ouvertures->Items().lines(), std::vector<std::string>{"23-19 "});
  // Form3 shows ouvert_n.ouv's own line, not the .tmp's, because the rename was not completed.
  EXPECT_EQ(Form3->Liste_Ouvertures->Items().lines(), std::vector<std::string>{"22-18  9-14 "});
  EXPECT_TRUE(std::filesystem::exists(folder + "/ouvert_n.ouv.tmp"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/ouvert_b.ouv.old"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/ouvert.jnl"));
  // The journal is moved aside with its bytes unchanged.
  std::ifstream aside(folder + "/ouvert.jnl.refusé", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "joueurs.dat\r\n");
}

}  // namespace
