/*
 * These tests check the opening-line parser, the helpers that name a library set's files, the
 * recorder that turns the played game into a line, and the two library readers, judging each only
 * by what it returns. Every accepted line is rewritten in one form: each move is two right-aligned
 * two-character squares joined by a dash, followed by a space, so "22-18 9-14" becomes "22-18
 * 9-14 ". A library file is read as one line per row, with any line end, and comes back sorted in
 * byte order. The strict reader refuses the whole file at its first bad line, while the lenient
 * reader keeps the good lines and names each bad one. The shipped libraries must match their own
 * rewrite byte for byte.
 */
#include "openings/opening_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game_state/game_state.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// One parser case: the typed text, the form it must become, and the fault it must give.
struct LineCase {
  const char* typed;
  const char* line;  // nullptr: refused
  // Compared only when the parse is refused, so accepted cases leave it empty.
  const char* fault;
};

// The cases accept spaces after a dash and "x" for a capture. They refuse leading zeros ("09-013",
// "022-18"), square 0, 45, values past 32-bit range and a dangling dash. The fault counts moves
// from 1, so in "22-18 abc 9-14" it names move 2, "abc".
TEST(OpeningLines, TypedTextBecomesTheLinesOwnFormOrIsRefusedWithItsFault) {
  const LineCase cases[] = {
      {"22-18  9-14 ", "22-18  9-14 ", ""},
      {"22-18 9-14", "22-18  9-14 ", ""},
      {"  5- 9 ", " 5- 9 ", ""},
      {"21x14 9x18", "21-14  9-18 ", ""},
      {"09-013", nullptr, "Ouverture incorrecte, coup 1 : « 09-013 »"},
      {"", nullptr, "Ouverture vide"},
      {"   ", nullptr, "Ouverture vide"},
      {"22-45", nullptr, "Ouverture incorrecte, coup 1 : « 22-45 »"},
      {"22-18 abc 9-14", nullptr, "Ouverture incorrecte, coup 2 : « abc »"},
      {"22-18 11-", nullptr, "Ouverture incorrecte, coup 2 : « 11- »"},
      {"22-18 0-4", nullptr, "Ouverture incorrecte, coup 2 : « 0-4 »"},
      {"22-18x", nullptr, "Ouverture incorrecte, coup 1 : « 22-18x »"},
      {"22 18", nullptr, "Ouverture incorrecte, coup 1 : « 22 »"},
      {"99999999999-15", nullptr, "Ouverture incorrecte, coup 1 : « 99999999999-15 »"},
      {"22-99999999999", nullptr, "Ouverture incorrecte, coup 1 : « 22-99999999999 »"},
      {"22-18 2147483648-1", nullptr, "Ouverture incorrecte, coup 2 : « 2147483648-1 »"},
      {"022-18", nullptr, "Ouverture incorrecte, coup 1 : « 022-18 »"},
  };
  for (const LineCase& c : cases) {
    // The output starts as "before" so the check can show that a refused parse leaves it
    // untouched.
    std::string line = "before", fault;
    const bool ok = parse_opening_line(c.typed, line, fault);
    EXPECT_EQ(ok, c.line != nullptr) << c.typed;
    EXPECT_EQ(line, c.line ? c.line : "before") << c.typed;
    if (!ok) {
      EXPECT_EQ(fault, c.fault) << c.typed;
    }
  }
}

// Exactly kMaxLineMoves moves are accepted and one more is refused, and the fault states the limit
// as 252. The same legal-looking move repeated shows that only the form is checked here, not play.
TEST(OpeningLines, ALineLongerThanAGameIsRefused) {
  std::string typed;
  for (int i = 0; i < kMaxLineMoves; ++i) typed += "22-18 ";
  std::string line, fault;
  EXPECT_TRUE(parse_opening_line(typed, line, fault));
  EXPECT_FALSE(parse_opening_line(typed + "18-22", line, fault));
  EXPECT_EQ(fault, "Ouverture trop longue : plus de 252 coups");
}

// ".ovv" is matched at the end of the path in any letter case. "/p/Ouv1ovv" has no dot, so it
// keeps its name and gains ".ovv". "/p/Ouv1.txt" keeps ".txt" and gains ".ovv" after it.
TEST(OpeningLines, ASetLosesItsExtensionOnlyWhenItEndsWithIt) {
  struct {
    const char* chosen;
    const char* file;
    const char* base;
  } cases[] = {
      {"/p/Ouv1", "/p/Ouv1.ovv", "/p/Ouv1"},
      {"/p/Ouv1.ovv", "/p/Ouv1.ovv", "/p/Ouv1"},
      {"/p/Ouv1.OvV", "/p/Ouv1.OvV", "/p/Ouv1"},
      {"/p/Ouv1ovv", "/p/Ouv1ovv.ovv", "/p/Ouv1ovv"},
      {"/p/Ouv1.txt", "/p/Ouv1.txt.ovv", "/p/Ouv1.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(library_set_file(c.chosen), c.file);
    EXPECT_EQ(library_set_base(c.chosen), c.base);
  }
  // A set's two members add "_b.ouv" for side 0 and "_n.ouv" for side 1 to the base.
  EXPECT_EQ(library_set_member("/p/Ouv1", 0), "/p/Ouv1_b.ouv");
  EXPECT_EQ(library_set_member("/p/Ouv1", 1), "/p/Ouv1_n.ouv");
}

// record_opening_line reads the global game_history and game_ply. This fixture saves both, zeroes
// the history for the test and puts them back afterwards, so other tests see the game unchanged.
class RecordLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_, game_history, sizeof saved_);
    saved_ply_ = game_ply;
    std::memset(game_history, 0, sizeof game_history);
  }
  void TearDown() override {
    std::memcpy(game_history, saved_, sizeof saved_);
    game_ply = saved_ply_;
  }
  // Fills plies 1..plies, leaving entry 0 unused. Ply i moves from i%32+1 to (i+4)%32+1, so ply 1
  // is 2-6, ply 2 is 3-7 and ply 3 is 4-8.
  void play(int plies) {
    for (int i = 1; i <= plies; ++i) {
      game_history[i].from = static_cast<uint8_t>(i % 32 + 1);
      game_history[i].to = static_cast<uint8_t>((i + 4) % 32 + 1);
    }
    game_ply = static_cast<uint8_t>(plies);
  }
  GameHistory saved_;
  uint8_t saved_ply_;
};

// Fifty plies give 42 moves of 6 characters each, 252 in all, so recording stops at the 42nd move.
TEST_F(RecordLine, TheOfferedLineStopsAtTheFortySecondMove) {
  play(50);
  EXPECT_EQ(record_opening_line().size(), 42u * 6);
  play(3);
  EXPECT_EQ(record_opening_line(), " 2- 6  3- 7  4- 8 ");
  game_history[1].from = 9;
  game_history[1].to = 13;
  // With from set to 0 at ply 2, recording stops there even though game_ply still says 3.
  game_history[2].from = 0;
  EXPECT_EQ(record_opening_line(), " 9-13 ");
  play(0);
  EXPECT_EQ(record_opening_line(), "");
}

// Each test gets a fresh folder, which is removed with everything in it afterwards.
class LibraryFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = fresh_test_folder(); }
  void TearDown() override { fs::remove_all(folder_); }
  std::string file(const char* name, const std::string& bytes) {
    // Written in binary so the line ends reach the file exactly as given.
    std::ofstream((folder_ / name).string(), std::ios::binary) << bytes;
    return (folder_ / name).string();
  }
  fs::path folder_;
};

TEST_F(LibraryFiles, LinesAreReadInByteOrderWithDuplicatesAndAnyLineEnds) {
  // The file mixes CRLF, LF, a blank line, a lone CR and no final end. The blank line is dropped,
  // the lone CR splits " 9-14" from "22-18 ", and the duplicate "22-18 " is kept.
  const std::string path = file("a.ouv", "22-18 \r\n21-17  9-13 \n\r\n22-18 \r 9-14");
  std::vector<std::string> lines;
  std::string fault;
  ASSERT_TRUE(read_library(path, lines, fault)) << fault;
  EXPECT_EQ(lines, (std::vector<std::string>{" 9-14 ", "21-17  9-13 ", "22-18 ", "22-18 "}));
}

// Each refusal must leave the caller's vector as it was. The fault starts with the file's name,
// not its path, and gives the line number and the parser's own fault.
TEST_F(LibraryFiles, AFileThatIsNotALibraryIsRefusedAndChangesNothing) {
  struct {
    const char* name;
    std::string bytes;
    const char* fault_end;
  } cases[] = {
      {"cut.ouv", "22-18  9-14 \r\n21-17 11-",
       ", ligne 2 (Ouverture incorrecte, coup 2 : « 11- »)"},
      {"bin.ouv", std::string("\x01\x00\xff\x10", 4), ", ligne 1 (Ouverture incorrecte, coup 1 : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name, c.bytes);
    std::vector<std::string> lines = {"kept"};
    std::string fault;
    EXPECT_FALSE(read_library(path, lines, fault));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    EXPECT_EQ(fault.rfind(std::string("Bibliothèque d'ouvertures endommagée : ") + c.name, 0), 0u)
        << fault;
    EXPECT_NE(fault.find(c.fault_end), std::string::npos) << fault;
  }
  std::vector<std::string> lines;
  std::string fault;
  // A missing file is named by its file name alone.
  EXPECT_FALSE(read_library((folder_ / "none.ouv").string(), lines, fault));
  EXPECT_EQ(fault, "Fichier introuvable : none.ouv");
}

TEST_F(LibraryFiles, GoodLinesOfADamagedFileAreKeptAndEachBadLineIsNamed) {
  const std::string path =
      file("mixed.ouv", "22-18  9-14 \r\n99999999999-15\r\n\r\n21-17 \r\n22-45 \r\n 9-13 ");
  std::vector<std::string> lines = {"before"}, dropped;
  ASSERT_TRUE(read_library_good_lines(path, lines, dropped));
  EXPECT_EQ(lines, (std::vector<std::string>{" 9-13 ", "21-17 ", "22-18  9-14 "}));
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0], "ligne 2 (Ouverture incorrecte, coup 1 : « 99999999999-15 »)");
  EXPECT_EQ(dropped[1], "ligne 5 (Ouverture incorrecte, coup 1 : « 22-45 »)");

  lines = {"kept"};
  // A missing file returns false and leaves the vector as it was.
  EXPECT_FALSE(read_library_good_lines((folder_ / "none.ouv").string(), lines, dropped));
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

// If the read lines, each with CRLF after it, rebuild the file exactly, then every row was already
// in its own form, sorted, not blank, and ended by CRLF, the last one included.
TEST(ShippedLibraries, EveryLineIsAnOpeningLineInItsOwnFormAndInByteOrder) {
  for (const char* name :
       {"ouvert_b.ouv", "ouvert_n.ouv", "Parametres/Solide_b.ouv", "Parametres/Solide_n.ouv"}) {
    const std::string path = std::string(KELVORO_GAME_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    std::string fault;
    ASSERT_TRUE(read_library(path, lines, fault)) << fault;
    std::string rewritten;
    for (const std::string& line : lines) rewritten += line + "\r\n";
    EXPECT_EQ(rewritten, bytes) << name;
    EXPECT_GT(lines.size(), 10u) << name;
  }
}

}  // namespace
