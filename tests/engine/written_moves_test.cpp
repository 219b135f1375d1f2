// Move texts split into squares, written squares read as legal moves (whole paths, landings
// left out, from and to alone), and the fewest squares that name each move.
#include "engine/written_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/algebraic_squares.h"
#include "path_positions.h"

namespace {

TEST(SplitMoveText, ReadsAlgebraicSquaresJoinedByOneSeparatorEach) {
  const struct {
    const char* text;
    std::vector<std::string> squares;
    size_t end;  // where the last square read ends
  } cases[] = {
      {"c3-d4", {"c3", "d4"}, 5},
      {"a1xc3xe5", {"a1", "c3", "e5"}, 8},
      {"A1:C3/E5", {"a1", "c3", "e5"}, 8},
      {"c3-d4!", {"c3", "d4"}, 5},
      {"c3-d4-", {"c3", "d4"}, 5},
      {"c3-c4", {"c3"}, 2},  // c4 is a light square
      {"c3--d4", {"c3"}, 2},
      {"c3d4", {"c3"}, 2},
      {"c3", {"c3"}, 2},
      {"c", {}, 0},
      {"", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const WrittenSquares written = split_move_text(c.text);
    EXPECT_EQ(written.squares, squares_of(c.squares));
    EXPECT_EQ(written.end, c.end);
    ASSERT_EQ(written.starts.size(), written.squares.size());
    for (size_t k = 0; k < written.starts.size(); ++k) EXPECT_EQ(written.starts[k], 3 * k);
  }
}

// Names of any length, here the numbers 1 to 32: the separator follows where each name ends.
int read_number(std::string_view text, size_t* at) {
  int square = 0;
  size_t i = *at;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && square <= kSquares)
    square = 10 * square + (text[i++] - '0');
  if (square < 1 || square > kSquares) return 0;
  *at = i;
  return square;
}

TEST(SplitMoveText, TakesTheNamesItsReaderReads) {
  const WrittenSquares written = split_move_text("9-13x2-32-33", read_number);
  EXPECT_EQ(written.squares, (std::vector<int>{9, 13, 2, 32}));
  EXPECT_EQ(written.starts, (std::vector<size_t>{0, 2, 5, 7}));
  EXPECT_EQ(written.end, 9u);
  EXPECT_TRUE(split_move_text("0-13", read_number).squares.empty());
}

TEST(ReadWrittenMove, NamesTheMoveOfTheWholePathElseTheFirstMoveTheSquaresFit) {
  const struct {
    const char* name;
    const Position& position;
    std::vector<std::string> path;
    const char* taken;  // of the move read, null when none is
    bool several;
  } cases[] = {
      {"from and to alone: the first of two", kTwoWaysToA5, {"h8", "a5"}, "g7 e7 b6", true},
      {"every landing, over d6", kTwoWaysToA5, {"h8", "e5", "c7", "a5"}, "g7 d6 b6", false},
      {"every landing, over e7", kTwoWaysToA5, {"h8", "f6", "d8", "a5"}, "g7 e7 b6", false},
      {"one landing names it", kTwoWaysToA5, {"h8", "c7", "a5"}, "g7 d6 b6", false},
      {"the first landing names it", kTwoWaysToA5, {"h8", "f6", "a5"}, "g7 e7 b6", false},
      {"a landing of neither", kTwoWaysToA5, {"h8", "d4", "a5"}, nullptr, false},
      {"the man's capture beside them", kTwoWaysToA5, {"h6", "f8"}, "g7", false},
      {"a plain move while a capture is due", kTwoWaysToA5, {"a3", "b4"}, nullptr, false},
      {"several with one board", kLoopFromC3, {"c3", "c7", "c3"}, "b4 b6 d6 d4", false},
      {"a loop from and to alone", kLoopFromC3, {"c3", "c3"}, "b4 b6 d6 d4", false},
      {"the landing where it turns", kTwoWaysToC1, {"a3", "e7", "c1"}, "b4 f6 d2", false},
      {"a landing past the turn", kTwoWaysToC1, {"a3", "c5", "c1"}, nullptr, false},
      {"two ways to c1 from and to alone", kTwoWaysToC1, {"a3", "c1"}, "b4 e5 d2", true},
      {"any landing between two on one line", kOneLine, {"h2", "e5", "b8"}, "g3 c7", false},
      {"a crowned man from and to alone", kCrowned, {"f6", "a5"}, "e7 b6", false},
      // From and to that are the whole path of a capture of one piece name it, though a longer
      // capture between them comes first.
      {"the whole path of one piece", kShortAndLongToF2, {"d4", "f2"}, "e3", false},
      {"the long one by a landing", kShortAndLongToF2, {"d4", "b6", "f2"}, "e5 e7 c7 e3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PathMove> moves = moves_of(c.position);
    const MoveReading reading = read_written_move(moves, squares_of(c.path));
    if (c.taken == nullptr) {
      EXPECT_EQ(reading.index, -1);
      continue;
    }
    ASSERT_GE(reading.index, 0);
    EXPECT_EQ(taken(moves[reading.index].record), c.taken);
    EXPECT_EQ(reading.several, c.several);
  }
}

// Read back, the squares that name a move leave the board that move leaves, and fit no move
// that leaves another; from and to are enough unless they fit another capture too (one of a
// single piece between them, or one that leaves another board).
TEST(TellingSquares, ReadBackAsTheirMove) {
  const struct {
    const Position& position;
    std::vector<std::string> long_paths;  // the moves that need more than from and to
  } cases[] = {
      {kTwoWaysToA5, {"h8xf6xd8xa5", "h8xe5xc7xa5"}},
      {kLoopFromC3, {}},
      {kTwoWaysToC1, {"a3xd6xf4xc1", "a3xe7xg5xc1"}},
      {kShortAndLongToF2, {"d4xf6xd8xb6xf2", "d4xf6xd8xb6xg1"}},
      {kCrowned, {}},
      {{{"a1", "c1", "Ke1"}, {"h8"}, kWhite}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<PathMove> moves = moves_of(c.position);
    std::vector<std::string> long_paths;
    for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
      const std::string path = written_path(moves[i], algebraic_name);
      SCOPED_TRACE(path);
      const std::vector<int> squares = telling_squares(moves, i);
      const MoveReading reading = read_written_move(moves, squares);
      ASSERT_GE(reading.index, 0);
      EXPECT_FALSE(reading.several);
      EXPECT_EQ(std::memcmp(moves[reading.index].after, moves[i].after, sizeof(Board)), 0);
      if (squares.size() > 2) long_paths.push_back(telling_path(moves, i, algebraic_name));
    }
    EXPECT_EQ(long_paths, c.long_paths);
  }
}

}  // namespace
