/*
 * Drives the program's start-up. show_intro shows the main window with thinking on the opponent's
 * time switched off, and an intro button then starts play: SpeedButton7 opens the classic 3D
 * scene, SpeedButton6 the 2D board. One test checks the defaults after a clean start. The others
 * run on a private program folder lacking one file: no key file ends the event loop with code 1,
 * and no last game raises one error box per attempt to read it. Without the learning files play
 * starts silently.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "engine/endgame_tables.h"
#include "localisation/languages.h"
#include "session/game_files.h"
#include "session/game_loop_fixture.h"
#include "session/levels.h"

namespace {

void show_intro() {
  platform_test::enable();
  Form1->Rflexionsurtempsadverse1->SetChecked(false);
  Form1->Show();
  // qWait and processEvents let the activation that Show triggers run before the test acts.
  QTest::qWait(20);
  QCoreApplication::processEvents();
}

TEST(Startup, FirstStartShowsNoErrorBoxAndOpensTheClassicScene) {
  show_intro();
  EXPECT_EQ(Form1->Tag(), 0);
  EXPECT_FALSE(Form1->Fichier1->Visible());
  EXPECT_TRUE(Form1->Aide1->Visible());
  Form1->SpeedButton7->Click();
  EXPECT_NE(Form1->Intro, nullptr);  // released only once the button's handler has returned
  settle();
  // After settle the intro has been released.
  EXPECT_EQ(Form1->Intro, nullptr);
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(Form1->Tag(), 1);
  EXPECT_TRUE(Form1->Fichier1->Visible());
  EXPECT_TRUE(Form1->Panel10->Visible());
  EXPECT_TRUE(Form1->Damier3D1->Checked());
  // A first start uses level 5, which the menu shows checked, with a soft time budget of 160.
  EXPECT_EQ(level_code, 5);
  EXPECT_TRUE(Form1->Niveau05->Checked());
  EXPECT_EQ(soft_time_budget, 160);
  EXPECT_EQ(language, kEnglish);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(Form1->Nom_noir->Caption(), "Kelvoro");
  EXPECT_EQ(Form1->Onglet->ActivePage(), Form1->Liste);
  EXPECT_TRUE(missing_endgame_tables().empty());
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
  private_program_folder("no_keys", {}, {"hashkey33.dat"});
  show_intro();
  // The click is queued so that it runs inside QApplication::exec. The missing hashkey33.dat makes
  // the program leave the loop, and exec returns that exit code.
  QTimer::singleShot(0, [] { Form1->SpeedButton6->Click(); });
  const int code = QApplication::exec();
  EXPECT_EQ(code, 1);
  ASSERT_FALSE(platform_test::shown_messages().empty());
  EXPECT_NE(platform_test::shown_messages().back().text.find("hashkey33.dat"), std::string::npos);
  EXPECT_EQ(Form1->Tag(), 0);  // the start-up never began
}

TEST(Startup, MissingLastGameShowsTheErrorBoxOnceAndTheNewGameIsPlayed) {
  private_program_folder("no_last_game", {}, {"last32.dam"});
  show_intro();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  // The box appears during show_intro itself, before any button is pressed.
  EXPECT_EQ(platform_test::shown_messages()[0].text, "Impossible d'ouvrir ce fichier");
  Form1->OnActivate();  // activation again: the file is read at most once
  EXPECT_EQ(platform_test::shown_messages().size(), 1u);
  Form1->SpeedButton6->Click();
  settle();
  EXPECT_EQ(platform_test::shown_messages().size(), 2u);  // the resume meets the same file
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(level_code, 5);
}

TEST(Startup, MissingLearningTableDegrades) {
  // With neither file present the start still shows nothing and reaches the game loop.
  private_program_folder("no_learning", {}, {"lomb.dat", "ouvert_b.ouv"});
  show_intro();
  Form1->SpeedButton6->Click();
  settle();
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_TRUE(game_loop_entered());
}

}  // namespace
