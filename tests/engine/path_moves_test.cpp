// Written squares read as legal moves: whole paths, landings left out, from and to alone; the
// fewest squares that name each move; listing moves of another position without disturbing the
// engine, in an order the search cannot change.
#include "engine/path_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/algebraic_squares.h"
#include "engine/move_ordering.h"
#include "engine/search_state.h"
#include "engine/written_moves.h"
#include "support/board_setup.h"

namespace {

int square(const std::string& name) {
  return algebraic_square(name);
}

// Pieces by name, "K" before a king: {"e1", "Kh8"} for White, the same for Black.
void set_up(const std::vector<std::string>& white, const std::vector<std::string>& black) {
  std::memset(search_board, 0, sizeof search_board);
  for (const auto* side : {&white, &black})
    for (const std::string& name : *side) {
      const bool king = name[0] == 'K';
      const uint8_t man = side == &white ? kWhiteMan : kBlackMan;
      search_board[square(king ? name.substr(1) : name)] = king ? uint8_t(man + 1) : man;
    }
  recount_pieces();
}

std::vector<int> squares_of(const std::vector<std::string>& names) {
  std::vector<int> squares;
  for (const std::string& name : names) squares.push_back(square(name));
  return squares;
}

std::string taken(const MoveRecord& r) {
  std::string text;
  for (int k = 0; k < r.count; ++k) text += (k ? " " : "") + algebraic_name(r.captured[k]);
  return text;
}

// White's king on h8 takes g7 and then either e7 or d6 on its way to a5, taking b6 last.
const std::vector<std::string> kKingWhite = {"e1", "a1", "h2", "d2", "g3",
                                             "e3", "a3", "b4", "h6", "Kh8"};
const std::vector<std::string> kKingBlack = {"d6", "b6", "g7", "e7", "a7"};

struct Position {
  std::vector<std::string> white, black;
  int side;
};

const Position kTwoWaysToA5{kKingWhite, kKingBlack, kWhite};
// The same four pieces taken in either order, back on c3: one board either way.
const Position kLoopFromC3{{"Kc3"}, {"b4", "b6", "d6", "d4"}, kWhite};
// From a3 over b4, then over e5 or f6, to c1 over d2.
const Position kTwoWaysToC1{{"Ka3"}, {"d2", "e5", "b6", "f6", "b4"}, kWhite};
// A king on h2 takes g3 and then c7 on the same line: f4, e5 or d6 in between.
const Position kOneLine{{"Kh2"}, {"g3", "c7", "a7"}, kWhite};
// A man crowned on d8 goes on as a king over b6.
const Position kCrowned{{"f6"}, {"e7", "b6"}, kWhite};
// A king on d4 takes e3 alone to f2, or e5, e7, c7 and e3 to f2 as well.
const Position kShortAndLongToF2{{"Kd4"}, {"e5", "g7", "c7", "e3", "e7"}, kWhite};

std::vector<PathMove> moves_of(const Position& p) {
  set_up(p.white, p.black);
  return legal_path_moves(p.side);
}

std::vector<std::string> paths_of(const std::vector<PathMove>& moves) {
  std::vector<std::string> paths;
  for (const PathMove& move : moves) paths.push_back(written_path(move, algebraic_name));
  return paths;
}

TEST(CapturePathMatcher, EachMoveCarriesItsPathAndTheBoardItLeaves) {
  const std::vector<PathMove> moves = moves_of(kCrowned);
  ASSERT_EQ(moves.size(), 1u);
  const PathMove& m = moves[0];
  ASSERT_EQ(m.square_count, 3);
  EXPECT_EQ(std::vector<int>(m.squares, m.squares + 3), squares_of({"f6", "d8", "a5"}));
  Board expected{};
  expected[0] = kOffBoard;
  expected[square("a5")] = kWhiteKing;  // crowned on d8, though it ends on a5
  EXPECT_EQ(std::memcmp(m.after, expected, sizeof expected), 0);
}

TEST(CapturePathMatcher, WrittenSquaresNameTheWholePathElseTheFirstMoveTheyFit) {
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
    std::vector<int> squares;
    for (const std::string& name : c.path) squares.push_back(square(name));
    const MoveReading reading = read_written_move(moves, squares);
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
TEST(CapturePathMatcher, TellingSquaresReadBackAsTheirMove) {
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

// The first move between two squares is the first the generation gives, whatever killers, best
// moves and principal variation an earlier search left.
TEST(CapturePathMatcher, TheOrderOfTheMovesOwesNothingToTheSearch) {
  for (const Position* p : {&kTwoWaysToA5, &kTwoWaysToC1, &kShortAndLongToF2}) {
    const std::vector<std::string> fresh = paths_of(moves_of(*p));
    ASSERT_GT(fresh.size(), 1u);
    const std::vector<PathMove> moves = moves_of(*p);
    follow_pv = 1;
    iteration_depth = 10;
    pv_table[1][1] = moves.back().record;
    best_move_table[1] = moves.back().record;
    killer_table[1].second = moves.back().record;
    EXPECT_EQ(paths_of(moves_of(*p)), fresh);
    follow_pv = 0;
    iteration_depth = 0;
    clear_killers();
    clear_best_moves();
  }
}

TEST(CapturePathMatcher, ListingAnotherPositionLeavesTheEngineAsItWas) {
  // The engine in the middle of its work: a position on the board, its root list, a list of
  // ply 2 and the capture state of the last generation.
  set_up_start_board();
  const int root = generate_root_moves(kWhite);
  current_ply = 2;
  generate_moves(kBlack);
  Board board;
  std::memcpy(board, search_board, sizeof board);
  std::vector<MoveRecord> root_list(move_lists[1], move_lists[1] + root);
  uint16_t counts[kMaxPly + 1];
  std::memcpy(counts, move_counts, sizeof counts);
  uint8_t pieces[5];
  std::memcpy(pieces, piece_counts, sizeof pieces);

  set_up(kKingWhite, kKingBlack);
  Board other;
  std::memcpy(other, search_board, sizeof other);
  const std::vector<PathMove> direct = legal_path_moves(kWhite);
  std::memcpy(search_board, board, sizeof board);
  recount_pieces();
  std::memcpy(move_lists[1], root_list.data(), root * sizeof(MoveRecord));
  std::memcpy(move_counts, counts, sizeof counts);
  current_ply = 2;
  const uint8_t captures = capture_count;

  const std::vector<PathMove> aside = legal_path_moves_of(other, kWhite);
  ASSERT_EQ(aside.size(), direct.size());
  for (size_t i = 0; i < aside.size(); ++i)
    EXPECT_EQ(std::memcmp(aside[i].after, direct[i].after, sizeof(Board)), 0) << i;
  EXPECT_EQ(std::memcmp(search_board, board, sizeof board), 0);
  EXPECT_EQ(std::memcmp(move_counts, counts, sizeof counts), 0);
  EXPECT_EQ(std::memcmp(piece_counts, pieces, sizeof pieces), 0);
  EXPECT_EQ(std::memcmp(move_lists[1], root_list.data(), root * sizeof(MoveRecord)), 0);
  EXPECT_EQ(current_ply, 2);
  EXPECT_EQ(capture_count, captures);
}

}  // namespace
