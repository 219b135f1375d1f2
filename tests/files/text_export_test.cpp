/*
 * Checks the text export and its helpers against a 12-half-move test game that each test's SetUp
 * plays. The export's lines are cut at CR LF by crlf_lines, which also fails on any bare LF. The
 * cases cover: the first line for each result, how many lines game_ply and game_length give, the
 * printout's three moves to a line, and the write through a temporary file.
 */
#include "files/text_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "platform/text_files.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "text_game_fixture.h"

namespace {

// The text split at CR LF; fails on a bare LF or a missing last line end.
std::vector<std::string> crlf_lines(const std::string& text) {
  // Each line is taken up to the next CR LF, and the scan goes on two bytes later. A tail with no
  // CR LF is reported and dropped, and a lone LF inside a line is reported too.
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "last line without CR LF";
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

class TextExport : public ::testing::Test {
 protected:
  void SetUp() override { moves = play_test_game(12, 7); }
  // Restores the algebraic square names in case a test changed them, so that later tests format
  // moves the same way.
  void TearDown() override { use_square_names(square_names_algebraic); }
  std::vector<PlayedHalfMove> moves;
};

TEST_F(TextExport, SevenHalfMovesWonByWhite) {
  ASSERT_EQ(moves.size(), 12u);
  // With 7 of the 12 half-moves on show, the export holds four numbered entries, and the fourth
  // carries White's seventh half-move alone.
  game_ply = 7;
  const std::vector<std::string> lines = crlf_lines(game_export_text("Ana", "Bob", 2));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Ana-Bob  2-0");
  EXPECT_EQ(lines[1], "Kelvoro101");
  const std::vector<std::string> record = record_move_lines();
  ASSERT_EQ(record.size(), 4u);
  // Each move entry is followed by two spaces on the export's move line, including the last one.
  EXPECT_EQ(lines[2], record[0] + "  " + record[1] + "  " + record[2] + "  " + record[3] + "  ");
  const std::string seventh = move_text(moves[6].from, moves[6].to, moves[6].count);
  EXPECT_EQ(record[3], " 4." + seventh);
}

TEST_F(TextExport, FirstLineByResult) {
  const struct {
    int result;
    const char* line;
  } cases[] = {{2, "Ana-Bob  2-0"}, {1, "Ana-Bob  1-1"}, {0, "Ana-Bob  0-2"}, {3, "Ana-Bob "}};
  for (const auto& c : cases)
    EXPECT_EQ(crlf_lines(game_export_text("Ana", "Bob", c.result))[0], c.line) << c.result;
}

TEST_F(TextExport, LinesFollowTheHalfMoveOnShowWithinTheRecord) {
  const struct {
    int ply, length;
    size_t text_lines;
    size_t move_lines;
  } cases[] = {
      {0, 12, 2, 0},   // no move: the first two lines only
      {4, 12, 3, 2},   // stepped back: two move-list lines
      {12, 12, 4, 6},  // four lines, then two
      {12, 5, 3, 3},   // never past what the record holds
  };
  for (const auto& c : cases) {
    game_ply = static_cast<uint8_t>(c.ply);
    game_length = c.length;
    // The export follows game_ply but never goes past game_length: ply 12 with length 5 gives
    // ceil(5/2) = 3 entries, one move line. With ply 12 and length 12 there are 6 entries, four on
    // one line and two on the next.
    EXPECT_EQ(crlf_lines(game_export_text("Ana", "Bob", 3)).size(), c.text_lines) << c.ply;
    EXPECT_EQ(record_move_lines().size(), c.move_lines) << c.ply;
  }
}

TEST_F(TextExport, PrintoutHasThreeLinesToAPrintedLine) {
  const std::vector<std::string> lines = printout_lines("Ana", "Bob");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "AnaxBob ");
  const std::vector<std::string> record = record_move_lines();
  // In the printout, entries are joined by a single space, three to a line, after a first line of
  // the names joined by 'x'.
  EXPECT_EQ(lines[1], record[0] + " " + record[1] + " " + record[2] + " ");
  EXPECT_EQ(lines[2], record[3] + " " + record[4] + " " + record[5] + " ");
  game_ply = 0;
  EXPECT_EQ(printout_lines("Ana", "Bob").size(), 1u);
}

TEST_F(TextExport, WritesThroughATemporaryFileAndRefusesAMissingFolder) {
  const std::string folder = test_folder().string();
  const std::string path = folder + "/game.txt";
  const std::string text = game_export_text("Ana", "Bob", 1);
  ASSERT_TRUE(write_file_atomically(path, text));
  EXPECT_EQ(read_bytes(path), text);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(write_file_atomically(folder + "/no such folder/game.txt", text));
  // text_of_lines ends every line with CR LF, an empty line and the last one included.
  EXPECT_EQ(text_of_lines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace
