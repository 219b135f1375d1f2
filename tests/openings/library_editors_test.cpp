/*
 * Tests the two opening library editors, Form2 for White and Form3 for Black, on a fresh program
 * folder. SetUp writes the active libraries ouvert_b.ouv and ouvert_n.ouv and the set Duo under
 * Parametres, then points the program at that folder. It also clears the game history and the
 * three lists, and TearDown restores the history, ply and folder. The tests drive widgets through
 * QTest and through platform_test, which answers file dialogs and records message boxes. They then
 * compare list lines, file bytes and the host's opening book.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/board.h"
#include "engine/host.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "support/test_folder.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Each library line ends in CRLF in the file and is shown without it. Every move takes five
// characters plus a space: "9-13" becomes " 9-13 ", so "21-17  9-13 " holds two moves.
const std::string kWhiteBytes = "21-17  9-13 \r\n22-18 11-15 \r\n";
const std::string kBlackBytes = "22-18  9-14 \r\n";
const std::string kSetWhiteBytes = "23-19 \r\n";
const std::string kSetBlackBytes = "21-17 11-15 \r\n22-18 10-14 \r\n";

// The click goes to the Qt widget behind the wrapper, so the handler runs through real mouse
// events.
void click(TControl* control) {
  QTest::mouseClick(control->widget(), Qt::LeftButton);
}

// Clicks the centre of item i's rectangle in the viewport, selecting it as a user would.
void click_line(TListBox* list_box, int i) {
  auto* list = static_cast<QListWidget*>(list_box->widget());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(i)).center());
}

// The edit is cleared first because keyClicks appends to any text already there.
void type(TEdit* edit, const char* text) {
  edit->SetText("");
  QTest::keyClicks(edit->widget(), QString::fromUtf8(text));
}

// The editors on a program folder of their own: two active libraries and the set "Duo".
class LibraryEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fresh_test_folder("program");
    fs::create_directories(folder_ / "Parametres");
    write("ouvert_b.ouv", kWhiteBytes);
    write("ouvert_n.ouv", kBlackBytes);
    // The set file is empty here. Its libraries are the _b and _n files beside it.
    write("Parametres/Duo.ovv", "");
    write("Parametres/Duo_b.ouv", kSetWhiteBytes);
    write("Parametres/Duo_n.ouv", kSetBlackBytes);
    saved_folder_ = program_folder();
    set_program_folder(folder_.string());
    std::memcpy(saved_history_, game_history, sizeof saved_history_);
    saved_ply_ = game_ply;
    // The history is zeroed so editors opened by a test offer an empty game line unless the test
    // sets moves.
    std::memset(game_history, 0, sizeof game_history);
    game_ply = 0;
    // ListBox6's lines are what a save writes into the .ovv set file.
    Form1->ListBox6->Items().Clear();
    Form2->Liste_Ouvertures->Items().Clear();
    Form3->Liste_Ouvertures->Items().Clear();
    // Clears the recorded messages and dialogs, so each test sees only its own.
    platform_test::reset();
  }
  void TearDown() override {
    // The editors are hidden so the next test finds them closed.
    Form2->Hide();
    Form3->Hide();
    std::memcpy(game_history, saved_history_, sizeof saved_history_);
    game_ply = saved_ply_;
    set_program_folder(saved_folder_);
    fs::remove_all(folder_);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static Lines lines_of(OpeningLibraryForm* editor) {
    return editor->Liste_Ouvertures->Items().lines();
  }
  // Every recorded message must carry the caption "Erreur". Only the texts are returned.
  static Lines messages() {
    Lines texts;
    for (const auto& message : platform_test::shown_messages()) {
      EXPECT_EQ(message.caption, "Erreur");
      texts.push_back(message.text);
    }
    return texts;
  }

  fs::path folder_;
  std::string saved_folder_;
  // Copy of the game history taken in SetUp and written back in TearDown.
  GameHistory saved_history_;
  uint8_t saved_ply_;
};

TEST_F(LibraryEditors, OpeningAnEditorOffersTheGameLineAndShowsTheActiveLibrary) {
  // Plies 1 and 2 are set and index 0 is left alone. The editors show them as one line, "22-18
  // 9-14 ".
  game_history[1].from = 22, game_history[1].to = 18;
  game_history[2].from = 9, game_history[2].to = 14;
  game_ply = 2;
  Form1->Ouverturespourlesblancs1Click();
  ASSERT_TRUE(Form2->Visible());
  EXPECT_TRUE(Form2->Fiche_Ouvertures->Visible());
  EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-18  9-14 ");
  EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "22-18  9-14 ");
  EXPECT_EQ(lines_of(Form2), (Lines{"21-17  9-13 ", "22-18 11-15 "}));
  click(Form2->Valide_Ouverture);
  // Valide_Ouverture inserts the offered line in its sorted place rather than at the end.
  EXPECT_EQ(lines_of(Form2), (Lines{"21-17  9-13 ", "22-18  9-14 ", "22-18 11-15 "}));
  click_line(Form2->Liste_Ouvertures, 0);
  QApplication::processEvents();
  EXPECT_TRUE(
      Form2->client()->grab().save(QString::fromStdString(test_path("opening_library_white.png"))));
  Form1->Ouverturespourlesnoirs1Click();
  EXPECT_TRUE(Form3->Visible());
  // Form3 is filled from ouvert_n.ouv when its menu is chosen.
  EXPECT_EQ(lines_of(Form3), Lines{"22-18  9-14 "});
}

TEST_F(LibraryEditors, AddedLinesTakeTheirSortedPlaceAndReachTheBookAtOnce) {
  Form1->Ouverturespourlesblancs1Click();
  type(Form2->Nouvelle_Ouverture, "9-14");
  click(Form2->Valide_Ouverture);
  type(Form2->Nouvelle_Ouverture, "22-18 11-15");
  click(Form2->Valide_Ouverture);
  // " 9-14 " sorts first because of its leading space. The second "22-18 11-15 " is kept, so
  // duplicates are allowed.
  EXPECT_EQ(lines_of(Form2), (Lines{" 9-14 ", "21-17  9-13 ", "22-18 11-15 ", "22-18 11-15 "}));
  // The host's White book already holds all four lines without a save, and the Black book stays
  // empty.
  EXPECT_EQ(host_opening_line_count(kWhite), 4);
  EXPECT_EQ(host_opening_line(kWhite, 0), " 9-14 ");
  EXPECT_EQ(host_opening_line_count(kBlack), 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(LibraryEditors, AWrongMoveTextIsRefusedWithAMessageAndLosesNothing) {
  Form1->Ouverturespourlesblancs1Click();
  type(Form2->Nouvelle_Ouverture, "22-18 9-45");
  click(Form2->Valide_Ouverture);
  // The message names the bad move, here the second, and the typed text stays in the edit.
  EXPECT_EQ(messages(), Lines{"Ouverture incorrecte, coup 2 : « 9-45 »"});
  EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-18 9-45");
  EXPECT_EQ(lines_of(Form2), (Lines{"21-17  9-13 ", "22-18 11-15 "}));
}

TEST_F(LibraryEditors, AClickedLineIsCopiedAndEffacerDeletesOnlyTheSelectedLine) {
  Form1->Ouverturespourlesnoirs1Click();
  type(Form3->Nouvelle_Ouverture, "21-17");
  click(Form3->Valide_Ouverture);
  click_line(Form3->Liste_Ouvertures, 1);
  EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "22-18  9-14 ");
  click(Form3->Effacer);
  EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "");
  EXPECT_EQ(lines_of(Form3), Lines{"21-17 "});
  Form3->Liste_Ouvertures->SetItemIndex(-1);
  Form3->Nouvelle_Ouverture->SetText("21-17 ");
  // With no selection, Effacer removes nothing even though the text matches a line. It only clears
  // the edit.
  click(Form3->Effacer);
  EXPECT_EQ(lines_of(Form3), Lines{"21-17 "});
  EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "");
}

TEST_F(LibraryEditors, CancelDropsTheChangesAndBringsTheMainWindowBack) {
  Form1->Ouverturespourlesblancs1Click();
  click_line(Form2->Liste_Ouvertures, 0);
  click(Form2->Effacer);
  ASSERT_EQ(lines_of(Form2).size(), 1u);
  // Cancelling reloads the list from the unchanged file and brings back the main window with its
  // menu enabled.
  click(Form2->BitBtn2);
  EXPECT_EQ(lines_of(Form2), (Lines{"21-17  9-13 ", "22-18 11-15 "}));
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_TRUE(Form1->Onglet->Visible());
  EXPECT_TRUE(Form1->XSpecial1->Enabled());
  EXPECT_EQ(read("ouvert_b.ouv"), kWhiteBytes);
}

TEST_F(LibraryEditors, SavingFromTheWhiteEditorPairsItsListWithTheActiveBlackLibrary) {
  Form1->ListBox6->Items().Add("1. 22-18 +0,15");
  // The typed name may lack the extension or have it in either case. The set file keeps the typed
  // extension, while the libraries take the base name plus _b.ouv and _n.ouv.
  struct {
    const char* typed;
    const char* set_file;
    const char* base;
  } cases[] = {{"Ouv1", "Ouv1.ovv", "Ouv1"},
               {"Ouv2.ovv", "Ouv2.ovv", "Ouv2"},
               {"Ouv3.OVV", "Ouv3.OVV", "Ouv3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    platform_test::reset();
    Form1->Ouverturespourlesblancs1Click();
    type(Form2->Nouvelle_Ouverture, "23-19");
    click(Form2->Valide_Ouverture);
    // Queues the name that the next file dialog returns.
    platform_test::answer_dialog(c.typed);
    click(Form2->BitBtn1);
    ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
    const auto& dialog = platform_test::shown_dialogs()[0];
    EXPECT_EQ(dialog.kind, "save");
    EXPECT_EQ(dialog.filter, "Fichiers d'ouvertures (*.ovv)|*.OVV| ");
    EXPECT_EQ(dialog.file_name, "*.ovv");
    EXPECT_EQ(fs::path(dialog.initial_dir).filename(), "Parametres");
    const std::string base = std::string("Parametres/") + c.base;
    const std::string edited = "21-17  9-13 \r\n22-18 11-15 \r\n23-19 \r\n";
    // The set file holds ListBox6's line with CRLF added.
    EXPECT_EQ(read(std::string("Parametres/") + c.set_file), "1. 22-18 +0,15\r\n");
    if (std::string(c.typed) != c.base) {
      // A name already ending in .ovv gets no second extension.
      EXPECT_FALSE(fs::exists(folder_ / "Parametres" / (std::string(c.typed) + ".ovv")));
    }
    EXPECT_EQ(read(base + "_b.ouv"), edited);
    EXPECT_EQ(read(base + "_n.ouv"), kBlackBytes);
    // The saved set pairs the edited White list with the active Black bytes. The active White
    // library is rewritten too.
    EXPECT_EQ(read("ouvert_b.ouv"), edited);
    EXPECT_EQ(read("ouvert_n.ouv"), kBlackBytes);
    EXPECT_EQ(lines_of(Form2), (Lines{"21-17  9-13 ", "22-18 11-15 ", "23-19 "}));
    EXPECT_EQ(lines_of(Form3), Lines{});
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(messages().empty());
    // Restores the active White library so each case starts from the same bytes.
    write("ouvert_b.ouv", kWhiteBytes);
  }
}

TEST_F(LibraryEditors, SavingFromTheBlackEditorPairsItsListWithTheActiveWhiteLibrary) {
  Form1->Ouverturespourlesnoirs1Click();
  type(Form3->Nouvelle_Ouverture, "21-17 11-15");
  click(Form3->Valide_Ouverture);
  platform_test::answer_dialog("Noirs");
  click(Form3->BitBtn1);
  const std::string edited = "21-17 11-15 \r\n22-18  9-14 \r\n";
  // ListBox6 is empty in this test, so the set file is written empty.
  EXPECT_EQ(read("Parametres/Noirs.ovv"), "");
  EXPECT_EQ(read("Parametres/Noirs_b.ouv"), kWhiteBytes);
  EXPECT_EQ(read("Parametres/Noirs_n.ouv"), edited);
  EXPECT_EQ(read("ouvert_n.ouv"), edited);
  EXPECT_EQ(read("ouvert_b.ouv"), kWhiteBytes);
  EXPECT_FALSE(Form3->Visible());
}

// A failure leaves the edited list in its editor, open, and the active library as it was.
TEST_F(LibraryEditors, ASaveThatFailsKeepsTheEditorOpenWithItsOwnLines) {
  // Four failing cases: a bad Black library, a missing one, and two names that would fall outside
  // Parametres, one in a subfolder and one in the parent.
  struct {
    const char* black_library;  // nullptr: missing
    const char* typed;
    const char* message;
  } cases[] = {
      {"22-18  9-1x\r\n", "Ouv1",
       "Bibliothèque d'ouvertures endommagée : ouvert_n.ouv, ligne 1 (Ouverture incorrecte, coup "
       "2 : « 9-1x »)"},
      {nullptr, "Ouv1", "Fichier introuvable : ouvert_n.ouv"},
      {"22-18  9-14 \r\n", "Absent/Ouv1",
       "Un jeu de bibliothèques d'ouvertures s'enregistre dans le dossier Parametres : Ouv1.ovv "
       "n'est pas enregistré"},
      {"22-18  9-14 \r\n", "../Ouv1",
       "Un jeu de bibliothèques d'ouvertures s'enregistre dans le dossier Parametres : Ouv1.ovv "
       "n'est pas enregistré"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform_test::reset();
    if (c.black_library)
      write("ouvert_n.ouv", c.black_library);
    else
      fs::remove(folder_ / "ouvert_n.ouv");
    Form1->Ouverturespourlesblancs1Click();
    type(Form2->Nouvelle_Ouverture, "23-19");
    click(Form2->Valide_Ouverture);
    platform_test::answer_dialog(c.typed);
    click(Form2->BitBtn1);
    const Lines shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], c.message);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->Fiche_Ouvertures->Visible());
    EXPECT_EQ(lines_of(Form2), (Lines{"21-17  9-13 ", "22-18 11-15 ", "23-19 "}));
    // The active White library keeps its old bytes, and no library file of the set is written
    // either inside or outside Parametres.
    EXPECT_EQ(read("ouvert_b.ouv"), kWhiteBytes);
    EXPECT_FALSE(fs::exists(folder_ / "Parametres" / "Ouv1_b.ouv"));
    EXPECT_FALSE(fs::exists(folder_ / "Ouv1_b.ouv"));
  }
}

TEST_F(LibraryEditors, AnActiveLibraryThatCannotBeReadIsReportedAndTheListKept) {
  Form2->Liste_Ouvertures->Items().Add("21-17 ");
  write("ouvert_b.ouv", "21-17\r\n22-18 9\r\n");
  Form1->Ouverturespourlesblancs1Click();
  EXPECT_TRUE(Form2->Visible());
  click(Form2->BitBtn2);
  EXPECT_FALSE(Form2->Visible());
  const Lines shown = messages();
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& text : shown)
    EXPECT_EQ(text,
              "Bibliothèque d'ouvertures endommagée : ouvert_b.ouv, ligne 2 (Ouverture "
              "incorrecte, coup 2 : « 9 »)");
  EXPECT_EQ(lines_of(Form2), Lines{"21-17 "});
}

// The active libraries are read under another spelling ("Ouvert_n.ouv") and written under their
// own: the other spelling is another file, which stays.
TEST_F(LibraryEditors, ChangingTheSetReplacesBothActiveLibrariesAndBothLists) {
  fs::rename(folder_ / "ouvert_n.ouv", folder_ / "Ouvert_n.ouv");
  platform_test::answer_dialog("Duo.ovv");
  Form1->Changerbibliothqueouvertures1Click();
  ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
  EXPECT_EQ(platform_test::shown_dialogs()[0].kind, "open");
  EXPECT_EQ(platform_test::shown_dialogs()[0].filter, "Fichiers d'ouvertures (*.ovv)|*.OVV| ");
  EXPECT_EQ(read("ouvert_b.ouv"), kSetWhiteBytes);
  EXPECT_EQ(read("ouvert_n.ouv"), kSetBlackBytes);
  // The renamed file keeps its old bytes next to the newly written ouvert_n.ouv.
  EXPECT_EQ(read("Ouvert_n.ouv"), kBlackBytes);
  EXPECT_EQ(lines_of(Form2), Lines{"23-19 "});
  EXPECT_EQ(lines_of(Form3), (Lines{"21-17 11-15 ", "22-18 10-14 "}));
  // The host's Black book now holds the set's lines, index 1 being the second.
  EXPECT_EQ(host_opening_line(kBlack, 1), "22-18 10-14 ");
  EXPECT_TRUE(messages().empty());
}

TEST_F(LibraryEditors, ASetWithAMissingOrBadLibraryChangesNothing) {
  Form2->Liste_Ouvertures->Items().Add("21-17  9-13 ");
  Form3->Liste_Ouvertures->Items().Add("22-18  9-14 ");
  struct {
    const char* file;
    const char* bytes;  // nullptr: missing
  } cases[] = {{"Parametres/Duo_n.ouv", nullptr}, {"Parametres/Duo_b.ouv", "23-19\r\nfin\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    platform_test::reset();
    if (c.bytes)
      write(c.file, c.bytes);
    else
      fs::remove(folder_ / c.file);
    platform_test::answer_dialog("Duo.ovv");
    Form1->Changerbibliothqueouvertures1Click();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(read("ouvert_b.ouv"), kWhiteBytes);
    EXPECT_EQ(read("ouvert_n.ouv"), kBlackBytes);
    EXPECT_EQ(lines_of(Form2), Lines{"21-17  9-13 "});
    EXPECT_EQ(lines_of(Form3), Lines{"22-18  9-14 "});
  }
  platform_test::reset();
  // With the dialog cancelled there is no message and the lists stay as they were.
  platform_test::cancel_dialog();
  Form1->Changerbibliothqueouvertures1Click();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(lines_of(Form2), Lines{"21-17  9-13 "});

  // The Black library cannot be written: neither active library changes.
  write("Parametres/Duo_b.ouv", kSetWhiteBytes);
  write("Parametres/Duo_n.ouv", kSetBlackBytes);
  fs::remove(folder_ / "ouvert_n.ouv");
  // A directory in place of ouvert_n.ouv makes its write fail. The message says that no file
  // changed, and the White library and both lists are indeed untouched.
  fs::create_directory(folder_ / "ouvert_n.ouv");
  platform_test::answer_dialog("Duo.ovv");
  Form1->Changerbibliothqueouvertures1Click();
  EXPECT_EQ(messages(),
            Lines{"Impossible d'écrire le fichier ouvert_n.ouv : aucun fichier n'a été modifié"});
  EXPECT_EQ(read("ouvert_b.ouv"), kWhiteBytes);
  EXPECT_EQ(lines_of(Form2), Lines{"21-17  9-13 "});
  EXPECT_EQ(lines_of(Form3), Lines{"22-18  9-14 "});
}

}  // namespace
