/*
 * Tests PlayerRegister against two files kept line for line in step, a names file and a points
 * file, in a fresh temporary folder. Each test starts from four CRLF lines, the computer's own
 * line first. The tests call add_player, delete_player, record_ratings, load and
 * choose_match_player, then read both files back as raw bytes. Accepted calls must rewrite both
 * files in step, and refused calls must leave every byte as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/player_register.h"

namespace fs = std::filesystem;

namespace {

class RegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Joining the run's random seed with the test's name gives each test a folder of its own.
    folder_ =
        fs::temp_directory_path() /
        ("kelvoro_register_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier, interrupted run may have left under the same name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    write(kNamesFile, "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n");
    write(kPointsFile, "2050\r\n1700\r\n1800\r\n1600\r\n");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode keeps "\r\n" exactly as given; the unnamed stream is flushed and closed at the end
  // of the statement.
  void write(const char* file, const std::string& text) {
    std::ofstream(folder_ / file, std::ios::binary) << text;
  }
  std::string read(const char* file) {
    std::ifstream in(folder_ / file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder_;
};

TEST_F(RegisterTest, AddingAppendsALineToBothFiles) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.add_player("Élodie", 1700, &error)) << error;
  // The accented first letter is stored as the one byte \xC9, while lines() below still gives the
  // name back as it was passed in.
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n\xC9lodie\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n1600\r\n1700\r\n");
  ASSERT_EQ(reg.size(), 5);
  EXPECT_EQ(reg.lines()[4].name, "Élodie");
  // After a successful add, no temporary file is left in the folder.
  EXPECT_FALSE(fs::exists(folder_ / "joueurs.dat.tmp"));
}

TEST_F(RegisterTest, AddingReadsTheFilesAgainFirst) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error));
  // Another command deleted Bruno since the list was read: he must not come back.
  write(kNamesFile, "Kelvoro\r\nAna\r\nCarla\r\n");
  write(kPointsFile, "2050\r\n1700\r\n1600\r\n");
  // add_player reads the files again before appending, so Dan follows Carla and Bruno, dropped
  // from the files but still in the list loaded above, stays gone.
  ASSERT_TRUE(reg.add_player("Dan", 1600, &error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nCarla\r\nDan\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1600\r\n1600\r\n");
}

TEST_F(RegisterTest, RefusedAdditionsWriteNothing) {
  const std::string names = read(kNamesFile), points = read(kPointsFile);
  PlayerRegister reg(folder_.string());
  // An empty name and "Inconnu" are both refused, each with a message.
  for (const char* name : {"", "Inconnu"}) {
    std::string error;
    EXPECT_FALSE(reg.add_player(name, 1800, &error)) << name;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(read(kNamesFile), names);
  EXPECT_EQ(read(kPointsFile), points);
}

TEST_F(RegisterTest, DeletingRemovesTheLineFromBothFilesAndForgetsThePlayers) {
  PlayerRegister reg(folder_.string());
  int32_t white_line = 2, black_line = 0;
  std::string error;
  ASSERT_TRUE(reg.delete_player(1, &white_line, &black_line, &error)) << error;
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nBruno\r\nCarla\r\n");
  EXPECT_EQ(read(kPointsFile), "2050\r\n1800\r\n1600\r\n");
  EXPECT_EQ(white_line, -1);
  EXPECT_EQ(black_line, -1);
}

TEST_F(RegisterTest, RefusedDeletionsLeaveFilesAndLines) {
  const std::string names = read(kNamesFile), points = read(kPointsFile);
  PlayerRegister reg(folder_.string());
  // Lines -1 and 4 lie outside 0 to 3, 9 lies far beyond, and 0 is the computer's line; each is
  // refused, and the remembered lines stay 2 and 3.
  for (int line : {-1, 0, 4, 9}) {
    int32_t white_line = 2, black_line = 3;
    std::string error;
    EXPECT_FALSE(reg.delete_player(line, &white_line, &black_line, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
    EXPECT_EQ(white_line, 2);
    EXPECT_EQ(black_line, 3);
  }
  EXPECT_EQ(read(kNamesFile), names);
  EXPECT_EQ(read(kPointsFile), points);
}

TEST_F(RegisterTest, FilesOutOfStepAreRefusedAndKept) {
  // Two points against four names: every writing call is refused, and neither file is touched.
  write(kPointsFile, "2050\r\n1700\r\n");
  const std::string names = read(kNamesFile);
  PlayerRegister reg(folder_.string());
  std::string error;
  EXPECT_FALSE(reg.add_player("Dan", 1600, &error));
  EXPECT_NE(error.find("même nombre de lignes"), std::string::npos) << error;
  int32_t w = 1, b = 0;
  EXPECT_FALSE(reg.delete_player(1, &w, &b, &error));
  EXPECT_FALSE(reg.record_ratings(1, 1750, 0, 2000, &error));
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
  // Lone LF, lone CR and a missing final line ending are all accepted as line breaks.
  write(kNamesFile, "Kelvoro\nAna\rBruno");
  // A leading space, a plus sign and trailing text around the digits still give 2050 and 1700.
  write(kPointsFile, " 2050 pts\n+1700\r1800");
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
  ASSERT_TRUE(reg.record_ratings(3, 1655, 0, 1995, &error)) << error;
  EXPECT_EQ(read(kPointsFile), "1995\r\n1700\r\n1800\r\n1655\r\n");
  EXPECT_EQ(read(kNamesFile), "Kelvoro\r\nAna\r\nBruno\r\nCarla\r\n");
}

TEST_F(RegisterTest, AMatchAgainstInconnuWritesOnlyTheComputer) {
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.record_ratings(0, 2040, -1, 1510, &error)) << error;
  EXPECT_EQ(read(kPointsFile), "2040\r\n1700\r\n1800\r\n1600\r\n");
  EXPECT_EQ(read(kNamesFile).find("Inconnu"), std::string::npos);
}

TEST_F(RegisterTest, MatchRatingsForALineNoLongerThereAreRefused) {
  PlayerRegister reg(folder_.string());
  std::string error;
  EXPECT_FALSE(reg.record_ratings(0, 2040, 7, 1510, &error));
  EXPECT_EQ(read(kPointsFile), "2050\r\n1700\r\n1800\r\n1600\r\n");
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
  // Each case gives the typed name, the selected line, whether it is accepted, and the line and
  // rating expected; Inconnu always maps to line -1 with 1500.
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
    MatchPlayer player;
    // Cleared on each pass, so every refused case must leave its own message.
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

}  // namespace

namespace {

TEST_F(RegisterTest, NamesWrittenInUtf8AreReadAsTheyStand) {
  // Élodie is stored as the two-byte UTF-8 form and Émile with the one byte \xC9; both are read
  // back as the same UTF-8 strings.
  write(kNamesFile, "Kelvoro\r\n\xC3\x89lodie\r\n\xC9mile\r\n");
  write(kPointsFile, "2050\r\n1700\r\n1800\r\n");
  PlayerRegister reg(folder_.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  EXPECT_EQ(reg.lines()[1].name, "Élodie");
  EXPECT_EQ(reg.lines()[2].name, "Émile");
}

}  // namespace
