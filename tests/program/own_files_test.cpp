// The program's saves and reads touch only their own files, made as the user makes them: a save
// writes exactly the names it is given and leaves every other spelling of them alone, a folder
// where a file is read is named and nothing changes, and a journal of the libraries that is not
// one of their groups is set aside without reaching any other file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game_state/game_state.h"
#include "openings/library_editors.h"
#include "platform/text_files.h"
#include "players/player_register.h"
#include "playing/new_game_dialog.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/folder_snapshot.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/test_folder.h"
#include "support/user_saves.h"

namespace {

namespace fs = std::filesystem;
using namespace user_saves;

// The two other spellings a player may have kept of a name: all capitals, and a capital first.
std::vector<std::string> other_spellings(const std::string& relative) {
  const fs::path path(relative);
  std::string upper = path.filename().string(), capital = upper;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
  std::vector<std::string> spellings;
  for (const std::string& name : {upper, capital})
    if (name != path.filename().string()) spellings.push_back((path.parent_path() / name).string());
  return spellings;
}

class OwnFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(private_program_folder(
        "program", {"joueurs.dat", "points.dat", "ouvert_b.ouv", "ouvert_n.ouv", "Parametres"}));
    start_quick_game();
    ASSERT_TRUE(play_c3_d4_answered());
    platform_test::reset();
  }
  std::string at(const std::string& relative) const { return (folder_ / relative).string(); }
  fs::path folder_;
};

struct SaveCase {
  const char* what;
  const char* path;  // the file the save is given, below the program folder
  void (*save)(const std::string& path);
  std::vector<const char*> written;
};

const SaveCase kSaves[] = {
    {"game", "Sauve/partie.dam", save_game, {"Sauve/partie.dam"}},
    {"text export", "partie.pdn", export_text, {"partie.pdn"}},
    {"analysis report", "rapport.txt", save_report, {"rapport.txt"}},
    {"board picture", "plateau.bmp", save_board_picture, {"plateau.bmp"}},
    {"parameters", "Parametres/reglages.par", save_parameters, {"Parametres/reglages.par"}},
    {"learning file", "Parametres/lecons.dal", save_learning, {"Parametres/lecons.dal"}},
    {"register", "", new_player, {"joueurs.dat", "points.dat"}},
    {"active pair", "", change_library_set, {"ouvert_b.ouv", "ouvert_n.ouv"}},
    {"library set",
     "Parametres/solide",
     save_library_set,
     {"Parametres/solide.ovv", "Parametres/solide_b.ouv", "Parametres/solide_n.ouv",
      "ouvert_b.ouv"}},
};

// Beside each file a save writes stand files whose names differ from its name only in case:
// the save writes its own and every other stays byte for byte.
TEST_F(OwnFiles, EverySaveWritesItsOwnNamesAndLeavesEachOtherSpellingByteForByte) {
  for (const SaveCase& s : kSaves) {
    SCOPED_TRACE(s.what);
    std::map<std::string, std::string> others;
    for (const char* file : s.written)
      for (const std::string& other : other_spellings(file)) {
        others[other] = std::string("kept as ") + other;
        write_bytes(at(other), others[other]);
      }
    s.save(at(s.path));
    Form2->Hide();
    for (const auto& shown : platform_test::shown_messages()) ADD_FAILURE() << shown.text;
    platform_test::reset();
    for (const auto& [other, bytes] : others) EXPECT_EQ(read_bytes(at(other)), bytes) << other;
    for (const char* file : s.written) {
      ASSERT_TRUE(fs::is_regular_file(at(file))) << file;
      EXPECT_NE(read_bytes(at(file)).rfind("kept as ", 0), 0u) << file;
    }
  }
}

struct ReadCase {
  const char* what;
  const char* folder;  // made a folder in the file's place, below the program folder
  void (*read)(const std::string& path);
};

void open_game(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Ouvrir1->Click();
  settle();
}
void import_text(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Ouvrirunfichiertexte1->Click();
  settle();
}
void load_parameters(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Chargerdesparamtres1->Click();
}
void load_learning(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Chargerdesleons1->Click();
  settle();
}
void show_register(const std::string&) {
  Form1->Match21Click();
  Form1->OClick();
}
void switch_to_solide(const std::string&) {
  change_library_set("");
}
void save_a_set(const std::string&) {
  save_library_set(program_path("Parametres/Trio"));
}

const ReadCase kReads[] = {
    {"game file", "Sauve/partie.dam", open_game},
    {"text import", "partie.txt", import_text},
    {"parameters", "Parametres/reglages.par", load_parameters},
    {"learning file", "Parametres/lecons.dal", load_learning},
    {"register", "points.dat", show_register},
    {"library of a set", "Parametres/Solide_b.ouv", switch_to_solide},
    {"active library of a set save", "ouvert_n.ouv", save_a_set},
};

// Whatever reads a file finds a folder in its place: it names the file and says it is a
// folder, and the command that needed it changes neither the game nor any file.
TEST_F(OwnFiles, AFolderWhereAFileIsReadIsNamedAndNothingChanges) {
  for (const ReadCase& r : kReads) {
    SCOPED_TRACE(r.what);
    const fs::path place = folder_ / r.folder;
    const bool had_file = fs::exists(place);
    const std::string file_bytes = had_file ? read_bytes(place.string()) : "";
    fs::remove(place);
    fs::create_directory(place);
    const auto files = folder_snapshot(folder_);
    HistorySnapshot history[kHistorySlots];
    std::memcpy(history, game_history, sizeof history);
    const int ply = game_ply;
    platform_test::reset();
    r.read(place.string());
    Form2->Hide();
    ASSERT_EQ(platform_test::shown_messages().size(), 1u);
    EXPECT_EQ(platform_test::shown_messages()[0].text,
              "Impossible d'ouvrir ce fichier : " + place.filename().string() + " est un dossier");
    EXPECT_EQ(folder_snapshot(folder_), files);
    EXPECT_EQ(game_ply, ply);
    EXPECT_EQ(std::memcmp(history, game_history, sizeof history), 0);
    fs::remove(place);
    if (had_file) write_bytes(place.string(), file_bytes);
  }
}

// A journal of the libraries is finished only when it names one of their groups, each file in
// its own folder with links resolved. Any other is set aside and named once, nothing else is
// renamed, created or removed, in the program folder or outside it, and the libraries are read
// as they stand; the next command goes on without a word.
TEST_F(OwnFiles, ALibraryJournalThatIsNotOneOfTheirGroupsIsSetAsideAndReachesNothing) {
  const fs::path canary = fresh_test_folder("canary");
  for (const char* name :
       {"x_b.ouv", "x_b.ouv.tmp", "x_b.ouv.old", "X_B.OUV", "y_b.ouv", "y_b.ouv.tmp", "y.ovv",
        "y.ovv.tmp", "y_n.ouv", "y_n.ouv.tmp", ".y_b.ouv.0123456789.new"})
    write_bytes((canary / name).string(), std::string("canary ") + name);
  fs::create_directory_symlink(canary, folder_ / "Parametres/out");
  write_bytes(at("ouvert_b.ouv.tmp"), "21-17 \r\n");
  write_bytes(at("Parametres/Duo_b.ouv.tmp"), "23-19 \r\n");
  write_bytes(at("joueurs.dat.tmp"), "Kelvoro\r\nIntrus\r\n");
  write_bytes(at(".joueurs.dat.0123456789.new"), "Kelvoro\r\nIntrus\r\n");
  const std::string kJournals[] = {
      "../canary/x_b.ouv\r\n",
      (canary / "x_b.ouv").string() + "\r\n",
      "Parametres/out/y_b.ouv\r\n",
      "Parametres/out/y.ovv\r\nParametres/out/y_b.ouv\r\nParametres/out/y_n.ouv\r\n"
      "ouvert_b.ouv\r\n",
      "ouvert_b.ouv\r\n",
      "Parametres/Duo.ovv\r\nParametres/Duo_b.ouv\r\nParametres/Duo_n.ouv\r\n",
      "Parametres/Duo.ovv\r\nParametres/Trio_b.ouv\r\nParametres/Duo_n.ouv\r\nouvert_b.ouv\r\n",
      "Parametres/../ouvert_b.ouv\r\nouvert_n.ouv\r\n",
      "joueurs.dat\r\npoints.dat\r\n",
      // a set with another file of the program folder in the place of an active library
      "Parametres/Duo.ovv\r\nParametres/Duo_b.ouv\r\nParametres/Duo_n.ouv\r\njoueurs.dat\r\n",
      "#0123456789\r\nParametres/Duo.ovv\r\nParametres/Duo_b.ouv\r\nParametres/Duo_n.ouv\r\n"
      "joueurs.dat\r\n",
      "#0123456789\r\nParametres/out/y.ovv\r\nParametres/out/y_b.ouv\r\nParametres/out/y_n.ouv\r\n"
      "ouvert_b.ouv\r\n",
  };
  for (const std::string& journal : kJournals) {
    SCOPED_TRACE(journal);
    write_bytes(at("ouvert.jnl"), journal);
    const auto files = folder_snapshot(folder_);
    const auto outside = folder_snapshot(canary);
    platform_test::reset();
    Form1->Ouverturespourlesblancs1Click();
    Form2->Hide();
    ASSERT_EQ(platform_test::shown_messages().size(), 1u);
    EXPECT_EQ(platform_test::shown_messages()[0].text,
              "ouvert.jnl ne nomme pas de bibliothèques d'ouvertures : il est mis de côté sous "
              "ouvert.jnl.refusé, dans le même dossier, et les fichiers sont lus tels qu'ils "
              "sont");
    auto expected = files;
    expected.erase("ouvert.jnl");
    expected["ouvert.jnl.refusé"] = journal;
    EXPECT_EQ(folder_snapshot(folder_), expected);
    EXPECT_EQ(folder_snapshot(canary), outside);
    EXPECT_EQ(Form2->Liste_Ouvertures->Items().Count(),
              static_cast<int>(split_lines(read_bytes(at("ouvert_b.ouv"))).size()));
    platform_test::reset();
    Form1->Ouverturespourlesblancs1Click();
    Form2->Hide();
    EXPECT_TRUE(platform_test::shown_messages().empty());
    fs::remove(at("ouvert.jnl.refusé"));
  }
}

// A file that differs only in case from one the program writes or a journal it looks for, alone
// in its folder, is another file: the saves write their own names beside it, and a journal of
// another spelling is neither finished nor set aside, nor does it stop a save.
TEST_F(OwnFiles, AFileOfAnotherSpellingAloneIsNeverTakenForTheProgramsOwn) {
  fs::remove(at("last32.dam"));
  const std::map<std::string, std::string> others = {
      {"LAST32.DAM", "kept LAST32.DAM"},
      {"BESTMOVE.TXT", "kept BESTMOVE.TXT"},
      {"OUVERT.JNL", "ouvert_b.ouv\r\nouvert_n.ouv\r\n"},
      {"ouvert_b.ouv.tmp", "21-17 \r\n"}};
  for (const auto& [file, bytes] : others) write_bytes(at(file), bytes);
  const std::string white = read_bytes(at("ouvert_b.ouv"));
  Form1->Ouverturespourlesblancs1Click();
  Form2->Hide();
  EXPECT_EQ(read_bytes(at("ouvert_b.ouv")), white);
  change_library_set("");
  save_best_moves("");
  Form1->Quitter1->Click();
  for (const auto& shown : platform_test::shown_messages()) ADD_FAILURE() << shown.text;
  for (const auto& [file, bytes] : others) EXPECT_EQ(read_bytes(at(file)), bytes) << file;
  EXPECT_EQ(read_bytes(at("ouvert_b.ouv")), read_bytes(at("Parametres/Solide_b.ouv")));
  EXPECT_TRUE(fs::is_regular_file(at("Bestmove.txt")));
  EXPECT_EQ(fs::file_size(at("last32.dam")), 22442u);
}

// A new player whose save is left to be completed at the next read is added: the panel closes,
// the box says the save will be completed, and the register holds the player once.
TEST_F(OwnFiles, ANewPlayerWhoseSaveIsLeftToCompleteIsAddedOnce) {
  Form1->Match21Click();
  {
    // joueurs.dat not replaced, nor put back
    const PlannedFileSteps planned({.at = 11, .through = 12});
    new_player("");
  }
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "Impossible d'écrire le fichier joueurs.dat : l'enregistrement sera terminé à la "
            "prochaine lecture du registre");
  EXPECT_FALSE(Form1->Nouveau_joueur->Visible());
  PlayerRegister reg = program_register();
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  int dans = 0;
  for (const RegisterLine& line : reg.lines()) dans += line.name == "Dan";
  EXPECT_EQ(dans, 1);
}

}  // namespace
