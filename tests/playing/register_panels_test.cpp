/*
 * Tests the player register's panels on the main form against a register written fresh into a
 * temporary program folder. Adding a player appends a name line and a points line to the two
 * files. Refused names leave both files untouched. Deletion removes the selected line from both
 * files, and renaming reaches the captions and the game record. Error boxes are routed into
 * shown_errors so a test can check a box by its text, and SetUp and TearDown swap the program
 * folder in and back out around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/host.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "players/player_register.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "windows/main_form.h"

namespace fs = std::filesystem;

namespace {

// Collects each text given to engine_host.show_error while a test runs; SetUp clears it, so a test
// expecting no box finds it empty.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

// The register panels on a register of their own, never the shared game folder's.
class RegisterPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fresh_test_folder("program");
    // The two files are matched line by line, so Kelvoro has 2050, Ana 1700 and Bruno 1800; binary
    // mode keeps the CRLF bytes as written, so the byte-for-byte reads below compare exactly.
    std::ofstream(folder_ / kNamesFile, std::ios::binary) << "Kelvoro\r\nAna\r\nBruno\r\n";
    std::ofstream(folder_ / kPointsFile, std::ios::binary) << "2050\r\n1700\r\n1800\r\n";
    // The previous program folder is kept before being replaced so TearDown can restore it for the
    // tests that follow.
    saved_folder_ = program_folder();
    set_program_folder(folder_.string());
    platform_test::reset();
    shown_errors.clear();
    engine_host.show_error = record_error;
  }
  void TearDown() override {
    // The hook goes back to nullptr before the folder is removed, so no later test records into
    // shown_errors.
    engine_host.show_error = nullptr;
    set_program_folder(saved_folder_);
    fs::remove_all(folder_);
    // A refused entry leaves Nouveau_joueur open and a refused deletion leaves Efface_j open; the
    // form outlives each test, so both are hidden here.
    Form1->Nouveau_joueur->Hide();
    Form1->Efface_j->Hide();
  }
  // Returns a test-folder file's raw bytes, CRLF line ends included.
  std::string read(const char* file) { return read_bytes((folder_ / file).string()); }

  fs::path folder_;
  std::string saved_folder_;
};

// The register lists its three entries when the panel opens; K1700 gives the newcomer 1700 points,
// which land as the fourth line of the points file and at index 3 of ListBox14.
TEST_F(RegisterPanels, NewPlayerIsAppendedToBothFiles) {
  TForm1& f = *Form1;
  f.Match21Click();
  EXPECT_TRUE(f.Nouveau_joueur->Visible());
  EXPECT_EQ(f.ListBox9->Items().Count(), 3);
  f.Joueur->SetText("Carla");
  f.K1700->SetChecked(true);
  f.BitBtn7Click();
  EXPECT_FALSE(f.Nouveau_joueur->Visible());
  EXPECT_EQ(f.Joueur->Text(), "");
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n1700\r\n");
  EXPECT_EQ(f.ListBox14->Items()[3], "1700");
}

// This name is refused through the panel's own Refus_joueur caption rather than an error box, so
// shown_errors stays empty while the panel stays open.
TEST_F(RegisterPanels, InconnuIsRefusedWithAMessageAndThePanelStaysOpen) {
  TForm1& f = *Form1;
  f.Match21Click();
  f.Joueur->SetText("Inconnu");
  f.BitBtn7Click();
  EXPECT_TRUE(f.Nouveau_joueur->Visible());
  EXPECT_EQ(f.Joueur->Text(), "Inconnu");
  EXPECT_NE(f.Refus_joueur->Caption().find("Inconnu"), std::string::npos);
  EXPECT_TRUE(shown_errors.empty());
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\n");
}

// A name the register holds already, whatever the case of its letters, gets a box that says
// so; the panel stays open with the name typed, and nothing is written.
TEST_F(RegisterPanels, ANameTheRegisterHoldsIsRefusedWithABox) {
  TForm1& f = *Form1;
  // One exact match and one differing only in case; the message quotes the register's spelling
  // ("Bruno") and then the typed one ("bRUNO").
  for (const auto& [typed, held] : {std::pair{"Ana", "Ana"}, {"bRUNO", "Bruno"}}) {
    SCOPED_TRACE(typed);
    // Cleared on each pass so the size check counts only this pass's box.
    shown_errors.clear();
    f.Match21Click();
    f.Joueur->SetText(typed);
    f.BitBtn7Click();
    EXPECT_TRUE(f.Nouveau_joueur->Visible());
    EXPECT_EQ(f.Joueur->Text(), typed);
    ASSERT_EQ(shown_errors.size(), 1u);
    EXPECT_EQ(shown_errors[0], std::string("Le registre des joueurs contient déjà ") + held +
                                   " : " + typed +
                                   " n'est pas ajouté, aucun fichier n'a été modifié");
    EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\n");
    EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n");
  }
}

TEST_F(RegisterPanels, DeletionGoesByTheSelectedLineAndSparesTheComputer) {
  TForm1& f = *Form1;
  f.Effacerunjoueur1Click();
  ASSERT_EQ(f.ListBox15->Items().Count(), 3);
  f.ListBox15->SetItemIndex(0);
  f.BitBtn20Click();
  EXPECT_TRUE(f.Efface_j->Visible());
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\n");
  f.ListBox15->SetItemIndex(1);
  f.ListBox7Click();
  EXPECT_EQ(f.joueur_efface->Text(), "Ana");
  f.BitBtn20Click();
  EXPECT_FALSE(f.Efface_j->Visible());
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nBruno\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1800\r\n");
}

// With game_ply at 3 the new names also go into game_history[3]. The 28-character name keeps its
// first 19 characters, "Une joueuse au nom " with its trailing space, so B3D shows two spaces
// before the colon.
TEST_F(RegisterPanels, ChangedNamesReachTheCaptionsAndTheSnapshotOnShow) {
  TForm1& f = *Form1;
  game_ply = 3;
  f.Changerlesnoms1Click();
  EXPECT_TRUE(f.Joueurs->Visible());
  f.Edit2->SetText("Une joueuse au nom trop long");
  f.Edit3->SetText("Bruno");
  f.OKjoueurClick();
  EXPECT_FALSE(f.Joueurs->Visible());
  // The edit takes what a game's name field holds, and that is what shows.
  EXPECT_EQ(f.Nom_blanc->Caption(), "Une joueuse au nom ");
  EXPECT_EQ(f.B3D->Caption(), "Une joueuse au nom  : ");
  EXPECT_EQ(f.N3D->Caption(), "Bruno : ");
  EXPECT_EQ(player_name(white_name), "Une joueuse au nom ");
  EXPECT_STREQ(game_history[3].black_name, "Bruno");
  // Put back to 0 so later tests do not start on ply 3.
  game_ply = 0;
}

}  // namespace
