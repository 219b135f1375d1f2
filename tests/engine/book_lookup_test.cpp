/*
 * Tests find_book_moves against small hand-written libraries fed through the engine_host
 * callbacks. The fixture points line counts, lines, game length, game moves and side to move at
 * file-level data, clears that data before each test and restores an empty host afterwards.
 * candidates() runs the lookup and collects the book_move_from and book_move_to pairs in order.
 * The cases pin down its rules: only the side to move's library is read, and a line must agree
 * with every played half-move and go on past it. An x may replace the dash, squares outside the
 * board are rejected, a repeat is dropped only right after itself, and at most 20 are kept.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/host.h"
#include "engine/opening_book.h"

namespace {

// Library lines per side, 0 for White and 1 for Black, the values side_to_move returns.
std::vector<std::string> lines[2];
// Played half-moves as (from, to); game_move(k) reads entry k - 1, so k counts from 1.
std::vector<std::pair<int, int>> game;
int to_move;

// "%2d-%2d " for each half-move, as the library editors write them.
std::string line_of(const std::vector<std::pair<int, int>>& moves) {
  std::string text;
  char half[8];
  for (auto [from, to] : moves) {
    std::snprintf(half, sizeof half, "%2d-%2d ", from, to);
    text += half;
  }
  return text;
}

class BookLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    lines[0].clear();
    lines[1].clear();
    game.clear();
    to_move = 0;
    engine_host.opening_line_count = [](int side) { return int(lines[side].size()); };
    engine_host.opening_line = [](int side, int i) { return lines[side][i]; };
    engine_host.game_ply = [] { return int(game.size()); };
    engine_host.game_move = [](int k, int* from, int* to) {
      *from = game[k - 1].first;
      *to = game[k - 1].second;
    };
    engine_host.side_to_move = [] { return to_move; };
  }
  void TearDown() override { engine_host = EngineHost{}; }
  static std::vector<std::pair<int, int>> candidates() {
    find_book_moves();
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < book_move_count; ++i) out.push_back({book_move_from[i], book_move_to[i]});
    return out;
  }
};

using Moves = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(BookLookup, RepeatIsDroppedOnlyRightAfterTheSameCandidate) {
  lines[0] = {line_of({{22, 18}, {11, 15}}), line_of({{22, 18}, {9, 13}}), line_of({{21, 17}})};
  // The two lines starting 22-18 follow each other and give one candidate.
  EXPECT_EQ(candidates(), (Moves{{22, 18}, {21, 17}}));
  lines[0] = {line_of({{22, 18}}), line_of({{21, 17}}), line_of({{22, 18}})};
  // The second 22-18 stays because 21-17 came between: only a candidate equal to the one just
  // before it is dropped.
  EXPECT_EQ(candidates(), (Moves{{22, 18}, {21, 17}, {22, 18}}));
}

TEST_F(BookLookup, LinesMustAgreeWithTheWholeGame) {
  game = {{22, 18}, {9, 13}};
  lines[0] = {
      line_of({{22, 18}, {9, 13}, {18, 9}}),    // agrees: 18x9 next
      line_of({{22, 18}, {11, 15}, {23, 19}}),  // differs at half-move 2
      line_of({{22, 18}, {9, 13}}),             // too short
      line_of({{21, 17}, {9, 13}, {17, 14}}),   // differs at half-move 1
      "22-18  9-13 24-20 ",
  };
  lines[1] = {line_of({{22, 18}, {9, 13}, {18, 14}})};  // the other colour's list is not read
  // The hand-written "22-18  9-13 24-20 " has the same form and also agrees, giving 24-20.
  EXPECT_EQ(candidates(), (Moves{{18, 9}, {24, 20}}));
}

TEST_F(BookLookup, CaptureWrittenWithXAgreesWithThePlayedCapture) {
  game = {{22, 18}, {9, 13}, {18, 9}};
  to_move = 1;
  // The second line has "18x9" unpadded and no trailing blank, yet 6-13 is still read.
  lines[1] = {"22-18  9-13 18x 9  5x14 ", "22-18  9-13 18x9 6x13"};
  EXPECT_EQ(candidates(), (Moves{{5, 14}, {6, 13}}));
}

TEST_F(BookLookup, LastOneDigitSquareWithoutBlankIsRead) {
  to_move = 1;
  game = {{22, 17}};
  lines[1] = {"22-17 13-9", "22-17 13-"};  // the second has no to square: 0, never valid
  EXPECT_EQ(candidates(), (Moves{{13, 9}}));
}

TEST_F(BookLookup, SquaresOutsideTheBoardAreRejectedForWhite) {
  lines[0] = {"33-18 ", " 0-18 ", "22-40 ", "ab-cd ", "22-18 "};
  EXPECT_EQ(candidates(), (Moves{{22, 18}}));
}

TEST_F(BookLookup, SquaresOutsideTheBoardAreRejectedForBlack) {
  to_move = 1;
  game = {{22, 18}};
  lines[1] = {"22-18 33- 9 ", "22-18 11-40 ", "22-18 99-99 ", "22-18  9-14 "};
  EXPECT_EQ(candidates(), (Moves{{9, 14}}));
}

TEST_F(BookLookup, AtMostTwentyCandidates) {
  for (int i = 0; i < 30; ++i) lines[0].push_back(line_of({{21 + i % 4, 17 + i % 3}}));
  const Moves found = candidates();
  ASSERT_EQ(found.size(), 20u);
  EXPECT_EQ(found[19], (std::pair<int, int>{21 + 19 % 4, 17 + 19 % 3}));
}

TEST_F(BookLookup, NoLinesNoCandidates) {
  game = {{22, 18}};
  to_move = 1;
  // Blank lines and a line no longer than the game give no candidate.
  lines[1] = {"", "  ", line_of({{22, 18}})};
  EXPECT_TRUE(candidates().empty());
}
