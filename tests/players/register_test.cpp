#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <vector>

#include "platform/files.h"
#include "players/player_register.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

class RegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fresh_test_folder();
    write(kNamesFile, "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n");
    write(kPointsFile, "2050\r\n1700\r\n1800\r\n1600\r\n");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write(const char* file, const std::string& text) {
    write_bytes((folder_ / file).string(), text);
  }
  std::string read(const char* file) { return read_bytes((folder_ / file).string()); }

  fs::path folder_;
};

TEST_F(RegisterTest, AddingAppendsALineToBothFiles) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.add_player("Élodie", 1700, &error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n\xC9lodie\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n1600\r\n1700\r\n");
  ASSERT_EQ(reg.size(), 5);
  EXPECT_EQ(reg.lines()[4].name, "Élodie");
  EXPECT_FALSE(fs::exists(folder_ / "joueurs.dat.tmp"));
}

TEST_F(RegisterTest, AddingReadsTheFilesAgainFirst) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error));
  // Another command deleted Bruno since the list was read: he must not come back.
  write(kNamesFile, "Kelvoro\r\nAna\r\nCarla\r\n");
  write(kPointsFile, "2050\r\n1700\r\n1600\r\n");
  ASSERT_TRUE(reg.add_player("Dan", 1600, &error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nCarla\r\nDan\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1600\r\n1600\r\n");
}

// A name the register holds already is refused whatever the case of its letters, accented ones
// included, as the names file holds them; other names go in.
TEST_F(RegisterTest, ANameTheRegisterHoldsIsRefusedWhateverItsCase) {
  write(kNamesFile, "Kelvoro\r\nAna\r\n\xC9lodie\r\n\xC6sa \xD8ye\r\n");
  write(kPointsFile, "2050\r\n1700\r\n1800\r\n1600\r\n");
  const struct {
    const char* name;
    const char* held;  // none when the name goes in
  } cases[] = {
      {"Ana", "Ana"},       {"aNA", "Ana"},         {"kelvoro", "Kelvoro"}, {"ÉLODIE", "Élodie"},
      {"élodie", "Élodie"}, {"æsa øye", "Æsa Øye"}, {"Elodie", nullptr},    {"Anna", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string names = read(kNamesFile), points = read(kPointsFile);
    PlayerRegister reg(folder_.string());
    std::string error;
    EXPECT_EQ(reg.add_player(c.name, 1600, &error), c.held == nullptr);
    if (c.held != nullptr) {
      EXPECT_EQ(error, std::string("Le registre des joueurs contient déjà ") + c.held + " : " +
                           c.name + " n'est pas ajouté, aucun fichier n'a été modifié");
      EXPECT_EQ(read(kNamesFile), names);
      EXPECT_EQ(read(kPointsFile), points);
    } else {
      EXPECT_EQ(reg.lines().back().name, c.name);
    }
  }
}

// A register that holds one name twice, written before names were told apart, keeps working:
// each of the two is deleted, or rated, as the player chosen on its own line.
TEST_F(RegisterTest, ARegisterHoldingANameTwiceKeepsWorking) {
  write(kNamesFile, "Kelvoro\r\nAna\r\nAna\r\nBob\r\n");
  write(kPointsFile, "2050\r\n1500\r\n1800\r\n1600\r\n");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  MatchPlayer player;
  ASSERT_TRUE(choose_match_player(reg, "Ana", 2, &player, &error)) << error;
  EXPECT_EQ(player.rating, 1800);
  ASSERT_TRUE(reg.record_ratings({0, "Kelvoro", 2040, 2050}, {2, "Ana", 1810, 1800}, &error))
      << error;
  EXPECT_EQ(read(kPointsFile), "2040\r\n1500\r\n1810\r\n1600\r\n");
  int32_t white = 2, black = 0;
  ASSERT_TRUE(reg.delete_player(1, {"Ana", "1500"}, &white, &black, &error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBob\r\n");
  EXPECT_EQ(read(kPointsFile), "2040\r\n1810\r\n1600\r\n");
  ASSERT_TRUE(reg.add_player("Dan", 1600, &error)) << error;
  EXPECT_EQ(reg.size(), 4);
}

TEST_F(RegisterTest, RefusedAdditionsWriteNothing) {
  const std::string names = read(kNamesFile), points = read(kPointsFile);
  PlayerRegister reg(folder_.string());
  for (const char* name : {"", "Inconnu"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(reg.add_player(name, 1800, &error)) << name;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(read(kNamesFile), names);
  EXPECT_EQ(read(kPointsFile), points);
}

// A new name holds at most 19 characters, as a game's name field does; each character the code
// page has counts one, however many bytes it takes in UTF-8.
TEST_F(RegisterTest, NewNamesOfUpTo19CharactersAreTakenAndLongerOnesRefused) {
  const struct {
    const char* name;
    const char* line;  // as the names file holds it; none when refused
  } cases[] = {
      {"Anne-Sophie Durandal", nullptr},                              // 20
      {"Anne-Sophie Duranda", "Anne-Sophie Duranda"},                 // 19
      {"Éloïse Gaëlle Zoé àé", nullptr},                              // 20, 26 bytes in UTF-8
      {"Éloïse Gaëlle Zoé à", "\xC9lo\xEFse Ga\xEBlle Zo\xE9 \xE0"},  // 19, 24 bytes
      {"€€€€€€€€€€€€€€€€€€€",
       "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"
       "\x80\x80\x80\x80"},                        // 19, 57 bytes
      {"Ana-Maria Ferreira dos Santos", nullptr},  // 29
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(kNamesFile, "Kelvoro\r\nAna\r\n");
    write(kPointsFile, "2050\r\n1700\r\n");
    PlayerRegister reg(folder_.string());
    std::string error;
    EXPECT_EQ(reg.add_player(c.name, 1650, &error), c.line != nullptr);
    if (c.line == nullptr) {
      EXPECT_EQ(error, "Le nom du joueur a plus de 19 caractères");
      EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\n");
      EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n");
    } else {
      EXPECT_EQ(read(kNamesFile), std::string("Kelvoro\r\nAna\r\n") + c.line + "\r\n");
      EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1650\r\n");
      ASSERT_EQ(reg.size(), 3);
      EXPECT_EQ(reg.lines()[2].name, c.name);
    }
  }
}

// Names longer than a new one may be, of registers of older versions, are read whole and written
// back whole by every save.
TEST_F(RegisterTest, LongerNamesOfOlderFilesAreKeptWhole) {
  const std::string old_names =
      "Kelvoro\r\nJean-Baptiste de la Tour d'Auvergne\r\nAnne-Sophie Durandal\r\n";
  write(kNamesFile, old_names);
  write(kPointsFile, "2050\r\n1700\r\n1800\r\n");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  ASSERT_EQ(reg.size(), 3);
  EXPECT_EQ(reg.lines()[1].name, "Jean-Baptiste de la Tour d'Auvergne");
  EXPECT_EQ(reg.lines()[2].name, "Anne-Sophie Durandal");
  ASSERT_TRUE(reg.add_player("Dan", 1600, &error)) << error;
  EXPECT_EQ(read(kNamesFile), old_names + "Dan\r\n");
  ASSERT_TRUE(reg.record_ratings({2, "Anne-Sophie Durandal", 1790, 1800},
                                 {0, "Kelvoro", 2060, 2050}, &error))
      << error;
  EXPECT_EQ(read(kNamesFile), old_names + "Dan\r\n");
  EXPECT_EQ(reg.lines()[1].name, "Jean-Baptiste de la Tour d'Auvergne");
}

TEST_F(RegisterTest, DeletingRemovesTheLineFromBothFilesAndForgetsThePlayers) {
  PlayerRegister reg(folder_.string());
  int32_t white_line = 2, black_line = 0;
  std::string error;
  ASSERT_TRUE(reg.delete_player(1, {"Ana", "1700"}, &white_line, &black_line, &error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nBruno\r\nCarla\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1800\r\n1600\r\n");
  EXPECT_EQ(white_line, -1);
  EXPECT_EQ(black_line, -1);
}

// A deletion goes only to the line that still holds the player the panel showed there, as the
// line was read: a line gone, or one another player (of the same name, another rating) now
// stands on, writes nothing and says so.
TEST_F(RegisterTest, RefusedDeletionsLeaveFilesAndLines) {
  const std::string names = read(kNamesFile), points = read(kPointsFile);
  PlayerRegister reg(folder_.string());
  const std::string moved = " n'est plus à sa ligne, joueur non effacé";
  const struct {
    int line;
    const char* name;
    const char* points;
    std::string error;
  } cases[] = {
      {-1, "", "", "Aucun joueur choisi"},
      {0, "Kelvoro", "2050", "L'ordinateur ne peut pas être effacé"},
      {4, "Dan", "1600", "Le registre des joueurs a changé : Dan" + moved},
      {9, "Ana", "1700", "Le registre des joueurs a changé : Ana" + moved},
      {2, "Ana", "1700", "Le registre des joueurs a changé : Ana" + moved},
      {1, "ana", "1700", "Le registre des joueurs a changé : ana" + moved},
      {3, "Bruno", "1800", "Le registre des joueurs a changé : Bruno" + moved},
      {1, "Ana", "1800", "Le registre des joueurs a changé : Ana" + moved},
      {1, "Ana", " 1700", "Le registre des joueurs a changé : Ana" + moved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.name << " " << c.points);
    int32_t white_line = 2, black_line = 3;
    std::string error;
    EXPECT_FALSE(reg.delete_player(c.line, {c.name, c.points}, &white_line, &black_line, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(white_line, 2);
    EXPECT_EQ(black_line, 3);
  }
  EXPECT_EQ(read(kNamesFile), names);
  EXPECT_EQ(read(kPointsFile), points);
}

TEST_F(RegisterTest, FilesOutOfStepAreRefusedAndKept) {
  write(kPointsFile, "2050\r\n1700\r\n");
  const std::string names = read(kNamesFile);
  PlayerRegister reg(folder_.string());
  std::string error;
  EXPECT_FALSE(reg.add_player("Dan", 1600, &error));
  EXPECT_NE(error.find("même nombre de lignes"), std::string::npos) << error;
  int32_t w = 1, b = 0;
  EXPECT_FALSE(reg.delete_player(1, {"Ana", "1700"}, &w, &b, &error));
  EXPECT_FALSE(reg.record_ratings({1, "Ana", 1750, 1700}, {0, "Kelvoro", 2000, 2050}, &error));
  EXPECT_EQ(read(kNamesFile), names);
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n");
}

TEST_F(RegisterTest, MissingFileIsNamed) {
  fs::remove(folder_ / kPointsFile);
  PlayerRegister reg(folder_.string());
  std::string error;
  EXPECT_FALSE(reg.load(&error));
  EXPECT_NE(error.find(kPointsFile), std::string::npos) << error;
}

TEST_F(RegisterTest, LinesEndingInLfOrCrAloneAreRead) {
  write(kNamesFile, "Kelvoro\nAna\rBruno");
  write(kPointsFile, " 2050 \n+1700\r1800");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  ASSERT_EQ(reg.size(), 3);
  EXPECT_EQ(reg.lines()[2].name, "Bruno");
  EXPECT_EQ(reg.lines()[0].rating(), 2050);
  EXPECT_EQ(reg.lines()[1].rating(), 1700);
}

TEST_F(RegisterTest, MatchRatingsWriteBothLinesInPlainDecimal) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.record_ratings({3, "Carla", 1655, 1600}, {0, "Kelvoro", 1995, 2050}, &error))
      << error;
  EXPECT_EQ(read(kPointsFile), "1995\r\n1700\r\n1800\r\n1655\r\n");
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n");
}

TEST_F(RegisterTest, AMatchAgainstInconnuWritesOnlyTheComputer) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.record_ratings({0, "Kelvoro", 2040, 2050}, {-1, "Inconnu", 1510, 1500}, &error))
      << error;
  EXPECT_EQ(read(kPointsFile), "2040\r\n1700\r\n1800\r\n1600\r\n");
  EXPECT_EQ(read(kNamesFile).find("Inconnu"), std::string::npos);
}

// A rating goes only to the line that still holds its player, of the name and the rating the
// match was played with: a line gone, or one that another player moved into since the match
// began, writes nothing at all and says why.
TEST_F(RegisterTest, MatchRatingsForALineNoLongerHoldingItsPlayerAreRefused) {
  const struct {
    int line;
    const char* name;
    int32_t played_at;
  } cases[] = {{7, "Dan", 1600}, {2, "Ana", 1700}, {1, "ana", 1700}, {1, "Ana", 1800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << " at " << c.played_at);
    PlayerRegister reg(folder_.string());
    std::string error;
    EXPECT_FALSE(reg.record_ratings({0, "Kelvoro", 2040, 2050}, {c.line, c.name, 1510, c.played_at},
                                    &error));
    EXPECT_EQ(error, std::string("Le registre des joueurs a changé : ") + c.name +
                         " n'est plus à sa ligne, classement non enregistré");
    EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n1600\r\n");
  }
  // Ana deleted: Bruno now stands on her line, and keeps his rating.
  PlayerRegister reg(folder_.string());
  int32_t white = 1, black = 0;
  std::string error;
  ASSERT_TRUE(reg.delete_player(1, {"Ana", "1700"}, &white, &black, &error)) << error;
  EXPECT_FALSE(reg.record_ratings({1, "Ana", 1750, 1700}, {0, "Kelvoro", 2000, 2050}, &error));
  EXPECT_EQ(read(kPointsFile), "2050\r\n1800\r\n1600\r\n");
}

TEST_F(RegisterTest, ChoosingTheHumanOfAMatch) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error));
  struct Case {
    const char* typed;
    int selected;
    bool accepted;
    int32_t line;
    int32_t rating;
  };
  const Case cases[] = {
      {"Bruno", 2, true, 2, 1800},
      {"Inconnu", 2, true, -1, 1500},  // whatever line is selected
      {"Inconnu", -1, true, -1, 1500},
      {"Bruno", -1, false, 0, 0},   // no selection: no remembered line stands in
      {"Bruno", 1, false, 0, 0},    // typed name differs from the selection
      {"Kelvoro", 0, false, 0, 0},  // the computer's line
      {"Carla", 4, false, 0, 0},    // beyond the register
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.typed << " at line " << c.selected);
    MatchPlayer player;
    error.clear();
    EXPECT_EQ(choose_match_player(reg, c.typed, c.selected, &player, &error), c.accepted)
        << c.typed << " " << c.selected;
    if (c.accepted) {
      EXPECT_EQ(player.line, c.line);
      EXPECT_EQ(player.rating, c.rating);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST_F(RegisterTest, RatingLinesThatAreNotNumbersOf1To9999AreRefusedWithFileAndLine) {
  const struct {
    const char* points;
    const char* fault;
  } cases[] = {
      {"2050\r\n1700\r\nabc\r\n1600\r\n", "points.dat, ligne 3 : classement « abc » invalide"},
      {"2050\r\n\r\n1800\r\n1600\r\n", "points.dat, ligne 2 : classement «  » invalide"},
      {"2050\r\n1700\r\n1800\r\n0\r\n", "points.dat, ligne 4 : classement « 0 » invalide"},
      {"2050\r\n-5\r\n1800\r\n1600\r\n", "points.dat, ligne 2 : classement « -5 » invalide"},
      {"10000\r\n1700\r\n1800\r\n1600\r\n", "points.dat, ligne 1 : classement « 10000 » invalide"},
      {"2050\r\n1700\r\n99999999999999\r\n1600\r\n",
       "points.dat, ligne 3 : classement « 99999999999999 » invalide"},
      {"2050\r\n1700 pts\r\n1800\r\n1600\r\n",
       "points.dat, ligne 2 : classement « 1700 pts » invalide"},
      {"2050\r\n17 00\r\n1800\r\n1600\r\n", "points.dat, ligne 2 : classement « 17 00 » invalide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    write(kPointsFile, c.points);
    PlayerRegister reg(folder_.string());
    std::string error;
    EXPECT_FALSE(reg.load(&error)) << c.points;
    EXPECT_EQ(error, c.fault);
    EXPECT_EQ(reg.size(), 0);
    EXPECT_FALSE(reg.add_player("Dan", 1600, &error));
    EXPECT_EQ(read(kPointsFile), c.points);
    EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n");
  }
  write(kPointsFile, "   1\r\n9999\r\n+1700 \r\n 1600\t\r\n");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  EXPECT_EQ(reg.lines()[1].rating(), 9999);
}

class RegisterSaves : public RegisterTest {
 protected:
  // Adds "Dan" with the file steps planned; whatever happens, a fresh load afterwards must give
  // the old register or the new one, and leave no temporary or journal behind.
  void save_with(int at, bool crash, bool* saved, bool* new_pair) {
    write(kNamesFile, "Kelvoro\r\nAna\r\n");
    write(kPointsFile, "2050\r\n1700\r\n");
    std::string error;
    *saved = false;
    {
      const PlannedFileSteps planned({.at = at, .crash = crash});
      try {
        *saved = PlayerRegister(folder_.string()).add_player("Dan", 1600, &error);
      } catch (const FileStepCrash&) {
      }
    }
    error_ = error;
    PlayerRegister reg(folder_.string());
    ASSERT_TRUE(reg.load(&error)) << "step " << at << ": " << error;
    *new_pair = reg.size() == 3;
    if (*new_pair) {
      EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nDan\r\n");
      EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1600\r\n");
    } else {
      EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\n");
      EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n");
    }
    for (const auto& e : fs::directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == kNamesFile || name == kPointsFile) << "step " << at << ": " << name;
    }
  }
  std::string error_;  // of the last save_with
};

TEST_F(RegisterSaves, AStopAtAnyStepLeavesTheOldPairOrTheNewOne) {
  bool saved = false, new_pair = false;
  ASSERT_NO_FATAL_FAILURE(save_with(-1, false, &saved, &new_pair));
  ASSERT_TRUE(saved);
  ASSERT_TRUE(new_pair);
  const int steps = static_cast<int>(planned_steps_seen().size());
  EXPECT_GE(steps, 17);  // three files written, five renames, three removals
  std::vector<bool> completed;
  for (int at = 0; at < steps; ++at) {
    SCOPED_TRACE(::testing::Message() << "a crash at step " << at);
    ASSERT_NO_FATAL_FAILURE(save_with(at, true, &saved, &new_pair));
    EXPECT_FALSE(saved) << at;
    completed.push_back(new_pair);
  }
  // Before the journal is in place the save never happened; from then on it is completed.
  const auto first_new = std::find(completed.begin(), completed.end(), true);
  EXPECT_NE(first_new, completed.begin());
  EXPECT_NE(first_new, completed.end());
  EXPECT_TRUE(std::all_of(first_new, completed.end(), [](bool b) { return b; }));
}

// The message names the file whose step failed, a temporary, the journal or a rename, and the
// pair is as it was; a step after the last rename fails without undoing the save.
TEST_F(RegisterSaves, AFailedStepIsReportedAndLeavesTheOldPair) {
  const std::string unchanged = " : aucun fichier n'a été modifié";
  const std::string names = "Impossible d'écrire le fichier joueurs.dat" + unchanged;
  const std::string points = "Impossible d'écrire le fichier points.dat" + unchanged;
  const std::string journal = "Impossible d'écrire le fichier joueurs.jnl" + unchanged;
  const struct {
    const char* step;
    std::string error;  // empty: saved all the same
  } expected[] = {
      {"joueurs.jnl.tmp created", journal},
      {"joueurs.jnl.tmp written", journal},
      {"joueurs.jnl.tmp synced", journal},
      {"joueurs.dat.tmp created", names},
      {"joueurs.dat.tmp written", names},
      {"joueurs.dat.tmp synced", names},
      {"points.dat.tmp created", points},
      {"points.dat.tmp written", points},
      {"points.dat.tmp synced", points},
      {"joueurs.jnl.tmp renamed to joueurs.jnl", journal},
      {"joueurs.dat moved to joueurs.dat.old", names},
      {"joueurs.dat renamed", names},
      {"points.dat moved to points.dat.old", points},
      {"points.dat renamed", points},
      {"joueurs.dat.old removed", ""},
      {"points.dat.old removed", ""},
      {"joueurs.jnl removed", ""},
  };
  bool saved = false, new_pair = false;
  ASSERT_NO_FATAL_FAILURE(save_with(-1, false, &saved, &new_pair));
  const int steps = static_cast<int>(planned_steps_seen().size());
  ASSERT_EQ(steps, static_cast<int>(std::size(expected)));
  for (int at = 0; at < steps; ++at) {
    SCOPED_TRACE(expected[at].step);
    ASSERT_NO_FATAL_FAILURE(save_with(at, false, &saved, &new_pair));
    EXPECT_EQ(saved, expected[at].error.empty());
    EXPECT_EQ(saved ? std::string() : error_, expected[at].error);
    EXPECT_EQ(new_pair, saved);
  }
}

// A pending save that the load cannot complete is named by the file it could not write, and
// left for the next load.
TEST_F(RegisterSaves, ALeftoverJournalThatCannotBeCompletedNamesTheFile) {
  const struct {
    FileStep failing;
    const char* error;
  } cases[] = {
      {FileStep::Rename, "Impossible d'écrire le fichier points.dat"},
      {FileStep::Remove, "Impossible d'écrire le fichier joueurs.jnl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    write(kNamesFile, "Kelvoro\r\nAna\r\nDan\r\n");
    write("points.dat.tmp", "2050\r\n1700\r\n1600\r\n");
    write(kRegisterJournal, "joueurs.dat\r\npoints.dat\r\n");
    write(kPointsFile, "2050\r\n1700\r\n");
    PlayerRegister reg(folder_.string());
    std::string error;
    {
      const PlannedFileSteps planned({.failing = c.failing});
      EXPECT_FALSE(reg.load(&error));
    }
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(fs::exists(folder_ / kRegisterJournal));
    ASSERT_TRUE(reg.load(&error)) << error;
    EXPECT_EQ(reg.size(), 3);
    EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1600\r\n");
  }
}

// The pair is written under its own names; files whose names differ only in case are others'
// and stay as they are.
TEST_F(RegisterSaves, ASaveWritesItsOwnNamesAndLeavesOtherSpellingsAlone) {
  write("POINTS.DAT", "2050\r\n");
  write("Joueurs.dat", "Kelvoro\r\n");
  std::string error;
  ASSERT_TRUE(PlayerRegister(folder_.string()).add_player("Dan", 1600, &error)) << error;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Joueurs.dat", "POINTS.DAT", kNamesFile, kPointsFile}));
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n1600\r\n1600\r\n");
  EXPECT_EQ(read("POINTS.DAT"), "2050\r\n");
  EXPECT_EQ(read("Joueurs.dat"), "Kelvoro\r\n");
}

TEST_F(RegisterSaves, ALeftoverJournalIsCompletedAndTemporariesWithoutOneAreDiscarded) {
  // Stopped after the journal and the first rename: the load finishes the pair.
  write(kNamesFile, "Kelvoro\r\nAna\r\nDan\r\n");
  write("points.dat.tmp", "2050\r\n1700\r\n1600\r\n");
  write(kRegisterJournal, "joueurs.dat\r\npoints.dat\r\n");
  write(kPointsFile, "2050\r\n1700\r\n");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  EXPECT_EQ(reg.size(), 3);
  EXPECT_FALSE(fs::exists(folder_ / kRegisterJournal));
  EXPECT_FALSE(fs::exists(folder_ / "points.dat.tmp"));

  // Temporaries of a save stopped before its journal, which its journal's temporary names: the
  // old pair stays, and they go; a previous copy without a journal is not touched.
  write("joueurs.jnl.tmp", "joueurs.dat\r\npoints.dat\r\n");
  write("joueurs.dat.tmp", "Kelvoro\r\nAna\r\nDan\r\nEve\r\n");
  write("points.dat.tmp", "2050\r\n17");
  write("joueurs.dat.old", "a copy the user keeps");
  ASSERT_TRUE(reg.load(&error)) << error;
  EXPECT_EQ(reg.size(), 3);
  EXPECT_FALSE(fs::exists(folder_ / "joueurs.jnl.tmp"));
  EXPECT_FALSE(fs::exists(folder_ / "joueurs.dat.tmp"));
  EXPECT_FALSE(fs::exists(folder_ / "points.dat.tmp"));
  EXPECT_EQ(read("joueurs.dat.old"), "a copy the user keeps");
  EXPECT_EQ(reg.take_notice(), "");
}

// A journal that is not the pair's is set aside and named once; the register is then read as
// it stands, and its commands work again. One that names the pair in another folder, by its
// path or through a link, reaches nothing there.
TEST_F(RegisterSaves, AJournalThatIsNotThePairsIsSetAsideAndTheRegisterReadAsItStands) {
  const std::string canary_path =
      (fs::path(test_folder()).parent_path() / (test_folders::running_test_name() + ".canary"))
          .string();
  const std::string kJournals[] = {
      "garbage",
      "points.dat\r\n",
      "joueurs.dat\r\npoints.dat\r\njoueurs.dat\r\n",
      "lnk/../joueurs.dat\r\npoints.dat\r\n",
      "../joueurs.dat\r\n../points.dat\r\n",
      "JOUEURS.DAT\r\npoints.dat\r\n",
      canary_path + "/joueurs.dat\r\n" + canary_path + "/points.dat\r\n",
      "lnk/joueurs.dat\r\nlnk/points.dat\r\n",
      "#0123456789\r\nlnk/joueurs.dat\r\nlnk/points.dat\r\n",
      "#0123456789\r\n" + canary_path + "/joueurs.dat\r\n" + canary_path + "/points.dat\r\n"};
  for (const std::string& text : kJournals) {
    SCOPED_TRACE(text);
    SetUp();
    // The other folder holds a register and the steps of a save of it.
    fs::remove_all(canary_path);
    fs::create_directories(canary_path);
    const std::map<std::string, std::string> canary = {
        {"joueurs.dat", "Kelvoro\r\nAutre\r\n"},
        {"points.dat", "2050\r\n1500\r\n"},
        {"joueurs.dat.tmp", "Kelvoro\r\nIntrus\r\n"},
        {"points.dat.tmp", "2050\r\n1900\r\n"},
        {"joueurs.dat.old", "Kelvoro\r\n"},
        {".joueurs.dat.0123456789.new", "Kelvoro\r\nIntrus\r\n"},
        {".points.dat.0123456789.new", "2050\r\n1900\r\n"}};
    for (const auto& [file, bytes] : canary) write_bytes(canary_path + "/" + file, bytes);
    fs::create_directory_symlink(canary_path, folder_ / "lnk");
    write("joueurs.dat.tmp", "Kelvoro\r\n");
    write(kRegisterJournal, text);
    PlayerRegister reg(folder_.string());
    std::string error;
    ASSERT_TRUE(reg.load(&error)) << error;
    EXPECT_EQ(reg.take_notice(),
              "joueurs.jnl ne nomme pas joueurs.dat et points.dat : il est mis de côté sous "
              "joueurs.jnl.refusé, dans le même dossier, et les fichiers sont lus tels qu'ils "
              "sont");
    EXPECT_EQ(reg.size(), 4);
    EXPECT_EQ(read("joueurs.jnl.refusé"), text);
    EXPECT_EQ(read("joueurs.dat.tmp"), "Kelvoro\r\n");
    EXPECT_FALSE(fs::exists(folder_ / kRegisterJournal));
    size_t in_canary = 0;
    for (const auto& e : fs::directory_iterator(canary_path)) {
      ++in_canary;
      const std::string name = e.path().filename().string();
      EXPECT_EQ(read_bytes(e.path().string()), canary.count(name) ? canary.at(name) : "") << name;
    }
    EXPECT_EQ(in_canary, canary.size());
    ASSERT_TRUE(reg.add_player("Dan", 1600, &error)) << error;
    EXPECT_EQ(reg.take_notice(), "");
    EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\nDan\r\n");
  }
  fs::remove_all(canary_path);
}

// A save whose undoing failed is completed by the next read: its callers take it as made, say
// so, and the change is made once.
TEST_F(RegisterSaves, ASaveLeftToBeCompletedCountsAsMade) {
  const std::string pending = " : l'enregistrement sera terminé à la prochaine lecture du registre";
  {
    PlayerRegister reg(folder_.string());
    std::string error;
    {
      const PlannedFileSteps planned({.at = 11, .from_then_on = true});  // joueurs.dat renamed
      ASSERT_TRUE(reg.add_player("Dan", 1600, &error)) << error;
    }
    EXPECT_EQ(reg.take_notice(), "Impossible d'écrire le fichier joueurs.dat" + pending);
    EXPECT_TRUE(fs::exists(folder_ / kRegisterJournal));
    ASSERT_TRUE(reg.load(&error)) << error;
    EXPECT_EQ(reg.size(), 5);
    EXPECT_EQ(reg.lines()[4].name, "Dan");
  }
  PlayerRegister reg(folder_.string());
  int32_t white = 2, black = 0;
  std::string error;
  {
    const PlannedFileSteps planned({.at = 11, .from_then_on = true});
    ASSERT_TRUE(reg.delete_player(2, {"Bruno", "1800"}, &white, &black, &error)) << error;
  }
  EXPECT_EQ(white, -1);
  EXPECT_EQ(black, -1);
  EXPECT_EQ(reg.take_notice(), "Impossible d'écrire le fichier joueurs.dat" + pending);
  ASSERT_TRUE(reg.load(&error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nCarla\r\nDan\r\n");
}

}  // namespace

namespace {

TEST_F(RegisterTest, NamesWrittenInUtf8AreReadAsTheyStand) {
  write(kNamesFile, "Kelvoro\r\n\xC3\x89lodie\r\n\xC9mile\r\n");
  write(kPointsFile, "2050\r\n1700\r\n1800\r\n");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  EXPECT_EQ(reg.lines()[1].name, "Élodie");
  EXPECT_EQ(reg.lines()[2].name, "Émile");
}

}  // namespace
