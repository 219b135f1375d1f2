#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/test_seams.h"
#include "playing/game_end.h"
#include "playing/new_game_dialog.h"
#include "support/file_bytes.h"
#include "support/main_window.h"
#include "support/test_folder.h"
#include "windows/main_form.h"

namespace fs = std::filesystem;

namespace {

// Error boxes land here, not on screen, so a test can count them and read their text.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

class NewGameDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fresh_test_folder("program");
    std::ofstream(folder_ / "joueurs.dat", std::ios::binary) << "Kelvoro\r\nAna\r\nBruno\r\n";
    std::ofstream(folder_ / "points.dat", std::ios::binary) << "2000\r\n1700\r\n1800\r\n";
    // Kept so TearDown can point the program back where it was.
    saved_folder_ = program_folder();
    set_program_folder(folder_.string());
    platform_test::reset();
    shown_errors.clear();
    engine_host.show_error = record_error;
    // A move line and a decided result that starting a game must clear and cancelling must keep.
    f().ListBox1->Items().Clear();
    f().ListBox1->Items().Add(" 1.c3-d4 f6-e5");
    game_result = kBlackWins;
    stop_search = false;
    f().Nouveau2Click();
  }
  // Form1 and the globals are shared by every test, so the dialog, menu items and match state are
  // put back.
  void TearDown() override {
    engine_host.show_error = nullptr;
    set_program_folder(saved_folder_);
    fs::remove_all(folder_);
    f().Nouvelle_partie->Hide();
    f().Arretrflexionparclicsouris1->SetEnabled(true);
    f().Humaincontrehumain1->SetChecked(false);
    f().Ordinateurcontreordinateur1->SetChecked(false);
    computer_opponent = 1;
    match_state = 0;
    stop_search = false;
  }
  static TForm1& f() { return *Form1; }
  // Read as raw bytes so the \r\n line ends are compared too.
  std::string read(const char* file) { return read_bytes((folder_ / file).string()); }

  fs::path folder_;
  std::string saved_folder_;
};

TEST_F(NewGameDialog, OpensWithTheRegisterAndCancelKeepsTheGame) {
  EXPECT_TRUE(f().Nouvelle_partie->Visible());
  // The register fills both lists in file order, three names and three ratings.
  EXPECT_EQ(f().ListBox11->Items().Count(), 3);
  EXPECT_EQ(f().ListBox14->Items()[2], "1800");
  set_program_folder(saved_folder_);  // the pieces' pictures
  started_main_window();
  set_program_folder(folder_.string());
  // The usual starting position, Black men on 1 to 12 and White on 21 to 32, gives the grabs a
  // board to show.
  for (int sq = 1; sq <= 32; ++sq)
    shown_board[sq] = sq <= 12 ? kBlackMan : sq >= 21 ? kWhiteMan : kEmpty;
  f().placer_pions();
  f().Nouvelle_partie->BringToFront();
  for (TTabSheet* page : {f().Entrainement, f().Match1, f().Humain}) {
    f().Nouvelle_partie->SetActivePage(page);
    save_grab(f(), "new_game_dialog_" + page->Name());
  }
  f().Nouvelle_partie->SetActivePage(f().Entrainement);
  f().Panel13->Show();  // a lesson under way
  // Reopening and cancelling must leave the lesson panel, move list, result and search flag
  // untouched.
  f().Nouveau2Click();
  f().BitBtn18Click();
  EXPECT_FALSE(f().Nouvelle_partie->Visible());
  EXPECT_TRUE(f().Panel13->Visible());
  EXPECT_EQ(f().ListBox1->Items().Count(), 1);
  EXPECT_EQ(game_result, kBlackWins);
  EXPECT_FALSE(stop_search);
}

TEST_F(NewGameDialog, TrainingAgainstTheComputer) {
  struct Case {
    bool computer_black;
    const char* player;
    const char* white;
    const char* black;
    bool computer_plays_itself;
  };
  // Ana as White against the computer; a player named like the computer, which ticks
  // computer-against-itself; and the computer as White, which then has the move.
  const Case cases[] = {
      {true, "Ana", "Ana", "Kelvoro", false},
      {true, "Kelvoro", "Kelvoro", "Kelvoro", true},
      {false, "Ana", "Kelvoro", "Ana", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.player << (c.computer_black ? " as White" : " as Black"));
    // Each case reopens the dialog so the previous start does not carry over.
    f().Nouveau2Click();
    (c.computer_black ? f().Ombrelix_noir : f().Ombrelix_blanc)->SetChecked(true);
    f().Joueur0->SetText(c.player);
    // Cleared so only the computer taking White can set it to 1.
    computer_to_move = 0;
    // Shown so the test sees a new training game hide the lesson panel.
    f().Panel13->Show();
    f().BitBtn15Click();
    EXPECT_FALSE(f().Nouvelle_partie->Visible());
    EXPECT_FALSE(f().Panel13->Visible());
    EXPECT_EQ(f().ListBox1->Items().Count(), 0);
    EXPECT_EQ(game_result, kNoResult);
    EXPECT_EQ(computer_opponent, 1);
    EXPECT_EQ(match_state, 0);
    EXPECT_EQ(player_name(white_name), c.white);
    EXPECT_EQ(f().Nom_noir->Caption(), c.black);
    EXPECT_EQ(f().B3D->Caption(), std::string(c.white) + " : ");
    EXPECT_EQ(f().Ordinateurcontreordinateur1->Checked(), c.computer_plays_itself);
    EXPECT_TRUE(f().Arretrflexionparclicsouris1->Checked());
    EXPECT_EQ(computer_to_move, c.computer_black ? 0 : 1) << c.player;
  }
  // The computer as Black is put back as the choice later tests expect.
  f().Ombrelix_noir->SetChecked(true);
}

TEST_F(NewGameDialog, MatchTakesTheSelectedLineAndItsRating) {
  f().Ombrelix_noir1->SetChecked(true);
  f().ListBox9->SetItemIndex(2);
  f().ListBox9Click();
  EXPECT_EQ(f().Joueur1->Text(), "Bruno");
  f().BitBtn16Click();
  EXPECT_FALSE(f().Nouvelle_partie->Visible());
  EXPECT_EQ(match_state, 1);
  EXPECT_EQ(white_rating, 1800);
  EXPECT_EQ(black_rating, 2000);
  EXPECT_EQ(white_player_line, 2);
  EXPECT_EQ(black_player_line, 0);
  // Stopping the search by a mouse click is disabled for the match.
  EXPECT_FALSE(f().Arretrflexionparclicsouris1->Enabled());
}

TEST_F(NewGameDialog, MatchRefusalsShowTheirReasonOnThePage) {
  struct Case {
    const char* what;
    bool computer_black;
    const char* typed;
    int selected;
  };
  const Case cases[] = {
      {"a typed name other than the selection", true, "Ana", 2},
      {"no line selected", true, "Bruno", -1},
      {"the computer's line", false, "Kelvoro", 0},
  };
  match_state = 0;
  for (const Case& c : cases) {
    (c.computer_black ? f().Ombrelix_noir1 : f().Ombrelix_blanc1)->SetChecked(true);
    f().ListBox9->SetItemIndex(c.selected);
    f().Joueur1->SetText(c.typed);
    f().BitBtn16Click();
    EXPECT_TRUE(f().Nouvelle_partie->Visible()) << c.what;
    EXPECT_FALSE(f().Refus_match->Caption().empty()) << c.what;
    EXPECT_EQ(match_state, 0) << c.what;
    EXPECT_EQ(f().ListBox1->Items().Count(), 1) << c.what;
  }
  // Refusals are written on the page, not shown as error boxes.
  EXPECT_TRUE(shown_errors.empty());
  started_main_window();
  f().Nouvelle_partie->SetActivePage(f().Match1);
  f().Nouvelle_partie->BringToFront();
  save_grab(f(), "new_game_match_refused");
  // A valid choice afterwards starts the match and empties the refusal text.
  f().Ombrelix_noir1->SetChecked(true);
  f().ListBox9->SetItemIndex(1);
  f().ListBox9Click();
  f().BitBtn16Click();
  EXPECT_EQ(match_state, 1);
  EXPECT_EQ(f().Refus_match->Caption(), "");
}

TEST_F(NewGameDialog, MatchWithAnUnreadableRegisterGetsTheErrorBox) {
  // Without the ratings file the match cannot get its ratings, so one error box shows and the
  // dialog stays open.
  fs::remove(folder_ / "points.dat");
  f().ListBox9->SetItemIndex(1);
  f().ListBox9Click();
  f().BitBtn16Click();
  EXPECT_TRUE(f().Nouvelle_partie->Visible());
  EXPECT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(match_state, 0);
}

TEST_F(NewGameDialog, MatchAgainstInconnuAfterTheComputerIsBroughtBackTo2050) {
  f().Ombrelix_blanc1->SetChecked(true);
  // This click empties the name box.
  f().RamenerOmbrelixClick();
  EXPECT_EQ(f().Joueur1->Text(), "");
  f().Joueur1->SetText("Inconnu");
  f().ListBox9->SetItemIndex(1);
  f().BitBtn16Click();
  EXPECT_EQ(match_state, 1);
  // The computer plays White at 2050, not at its register's 2000.
  EXPECT_EQ(white_rating, 2050);
  EXPECT_EQ(black_rating, 1500);
  EXPECT_EQ(black_player_line, -1);
  EXPECT_EQ(player_name(white_name), "Kelvoro");
  f().Ombrelix_noir1->SetChecked(true);
}

TEST_F(NewGameDialog, TwoPeopleNeedTwoDifferentHumans) {
  struct Case {
    const char* white;
    const char* black;
    int white_line;
    bool starts;
  };
  const Case cases[] = {
      {"Ana", "Ana", -1, false},
      {"Ana", "", -1, false},
      {"Kelvoro", "Ana", 0, false},
      {"Ana", "Bruno", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.white << "\" against \"" << c.black << "\"");
    f().Nouveau2Click();
    // Set before each try, so a start shows as computer_opponent dropping to 0.
    computer_opponent = 1;
    f().Joueur2->SetText(c.white);
    f().Joueur3->SetText(c.black);
    f().ListBox10->SetItemIndex(c.white_line);
    f().BitBtn17Click();
    EXPECT_EQ(f().Nouvelle_partie->Visible(), !c.starts) << c.white << c.black;
    EXPECT_EQ(computer_opponent, c.starts ? 0 : 1);
  }
  // After the loop the state is that of the last case, the one that started.
  EXPECT_TRUE(f().Humaincontrehumain1->Checked());
  EXPECT_FALSE(f().Ordinateurcontreordinateur1->Checked());
  EXPECT_TRUE(f().Arretrflexionparclicsouris1->Checked());
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(game_result, kNoResult);
  EXPECT_EQ(f().ListBox1->Items().Count(), 0);
  EXPECT_EQ(player_name(white_name), "Ana");
  EXPECT_EQ(f().Nom_noir->Caption(), "Bruno");
  EXPECT_EQ(f().B3D->Caption(), "Ana : ");
  EXPECT_EQ(f().N3D->Caption(), "Bruno : ");
}

TEST_F(NewGameDialog, AResignedMatchRewritesOnlyThePlayersRatingLines) {
  struct Case {
    bool computer_black;
    const char* player;
    int selected;
    int32_t human, computer;  // ratings the match is played with
    int human_line;           // -1: nothing written for the human
  };
  const Case cases[] = {
      {true, "Bruno", 2, 1800, 2000, 2},
      {false, "Inconnu", 1, 1500, 2000, -1},
  };
  f().Commentaires1->SetChecked(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    // Rewritten each case so both resignations start from the same ratings.
    std::ofstream(folder_ / "points.dat", std::ios::binary) << "2000\r\n1700\r\n1800\r\n";
    f().Nouveau2Click();
    (c.computer_black ? f().Ombrelix_noir1 : f().Ombrelix_blanc1)->SetChecked(true);
    f().ListBox9->SetItemIndex(c.selected);
    f().Joueur1->SetText(c.player);
    f().BitBtn16Click();
    ASSERT_EQ(match_state, 1) << c.player;
    f().AbandonClick();
    // Resigning gives the computer the win. rated_result takes White's rating first, so the
    // argument order follows the colours.
    const uint8_t computer_wins = c.computer_black ? kBlackWins : kWhiteWins;
    const auto rated = c.computer_black ? rated_result(c.human, c.computer, computer_wins)
                                        : rated_result(c.computer, c.human, computer_wins);
    ASSERT_TRUE(rated.has_value());
    const int32_t human_after = c.computer_black ? rated->white : rated->black;
    const int32_t computer_after = c.computer_black ? rated->black : rated->white;
    EXPECT_LT(human_after, c.human) << c.player;
    std::string points = std::to_string(computer_after) + "\r\n1700\r\n" +
                         (c.human_line == 2 ? std::to_string(human_after) : "1800") + "\r\n";
    EXPECT_EQ(read("points.dat"), points) << c.player;
    EXPECT_EQ(read("joueurs.dat"), "Kelvoro\r\nAna\r\nBruno\r\n") << c.player;
    EXPECT_NE(f().Resultat_blanc->Caption().find(" passe de "), std::string::npos);
    f().fin_de_parties->Hide();
  }
  EXPECT_TRUE(shown_errors.empty());
  f().Commentaires1->SetChecked(true);
  f().Ombrelix_noir1->SetChecked(true);
  // The board is turned back if a case left it turned.
  if (board_flipped) f().Inverser();
}

TEST_F(NewGameDialog, RatingsForAPlayerDeletedSinceAreRefusedWithAMessage) {
  f().ListBox9->SetItemIndex(2);
  f().Joueur1->SetText("Bruno");
  f().BitBtn16Click();
  ASSERT_EQ(white_player_line, 2);
  // The register shrank under the match (another copy of the program, a hand edit).
  std::ofstream(folder_ / "joueurs.dat", std::ios::binary) << "Kelvoro\r\nAna\r\n";
  std::ofstream(folder_ / "points.dat", std::ios::binary) << "2000\r\n1700\r\n";
  f().Commentaires1->SetChecked(false);
  f().AbandonClick();
  f().Commentaires1->SetChecked(true);
  f().fin_de_parties->Hide();
  EXPECT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(read("points.dat"), "2000\r\n1700\r\n");
}

// Two players of one name, Ana at 1500 and Ana at 1800: the one a match is played against is
// rated, and once another copy of the program has deleted her, the other Ana who took her line
// is not.
TEST_F(NewGameDialog, TheRatingOfAMatchGoesOnlyToThePlayerChosen) {
  const std::string names = "Kelvoro\r\nAna\r\nAna\r\nBruno\r\n";
  f().Commentaires1->SetChecked(false);
  for (const bool overtaken : {false, true}) {
    SCOPED_TRACE(overtaken ? "overtaken" : "as chosen");
    shown_errors.clear();
    std::ofstream(folder_ / "joueurs.dat", std::ios::binary) << names;
    std::ofstream(folder_ / "points.dat", std::ios::binary) << "2000\r\n1500\r\n1800\r\n1700\r\n";
    f().Nouveau2Click();
    f().ListBox9->SetItemIndex(1);
    f().ListBox9Click();
    f().BitBtn16Click();
    ASSERT_EQ(match_state, 1);
    ASSERT_EQ(white_rating, 1500);
    if (overtaken) {
      std::ofstream(folder_ / "joueurs.dat", std::ios::binary) << "Kelvoro\r\nAna\r\nBruno\r\n";
      std::ofstream(folder_ / "points.dat", std::ios::binary) << "2000\r\n1800\r\n1700\r\n";
    }
    f().AbandonClick();
    f().fin_de_parties->Hide();
    if (overtaken) {
      ASSERT_EQ(shown_errors.size(), 1u);
      EXPECT_EQ(shown_errors[0],
                "Le registre des joueurs a changé : Ana n'est plus à sa ligne, classement non "
                "enregistré");
      EXPECT_EQ(read("points.dat"), "2000\r\n1800\r\n1700\r\n");
    } else {
      EXPECT_TRUE(shown_errors.empty());
      const auto rated = rated_result(1500, 2000, kBlackWins);
      ASSERT_TRUE(rated.has_value());
      EXPECT_EQ(read("points.dat"), std::to_string(rated->black) + "\r\n" +
                                        std::to_string(rated->white) + "\r\n1800\r\n1700\r\n");
      EXPECT_EQ(read("joueurs.dat"), names);
    }
  }
  f().Commentaires1->SetChecked(true);
}

TEST_F(NewGameDialog, DeletingAPlayerForgetsTheMatchLines) {
  f().ListBox9->SetItemIndex(2);
  f().Joueur1->SetText("Bruno");
  f().BitBtn16Click();
  ASSERT_EQ(white_player_line, 2);
  ASSERT_EQ(black_player_line, 0);
  // The match ends while its saved lines stay set, so only the deletion can reset them.
  match_state = 0;
  f().Effacerunjoueur1Click();
  f().ListBox15->SetItemIndex(1);
  f().BitBtn20Click();
  EXPECT_EQ(read("joueurs.dat"), "Kelvoro\r\nBruno\r\n");
  EXPECT_EQ(white_player_line, -1);
  EXPECT_EQ(black_player_line, -1);
  f().Efface_j->Hide();
}

}  // namespace
