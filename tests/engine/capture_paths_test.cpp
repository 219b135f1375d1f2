// Captures that from and to squares alone do not name, written paths that still fit several, and
// listing moves of another position without disturbing the engine.
#include "engine/capture_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/board_setup.h"

namespace {

// 1..32 for "b8" .. "g1".
int square(const std::string& name) {
  const int column = name[0] - 'a', row = name[1] - '0';
  return (8 - row) * 4 + column / 2 + 1;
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
  static const char* names[] = {"",   "b8", "d8", "f8", "h8", "a7", "c7", "e7", "g7", "b6", "d6",
                                "f6", "h6", "a5", "c5", "e5", "g5", "b4", "d4", "f4", "h4", "a3",
                                "c3", "e3", "g3", "b2", "d2", "f2", "h2", "a1", "c1", "e1", "g1"};
  for (int k = 0; k < r.count; ++k) text += std::string(k ? " " : "") + names[r.captured[k]];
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

std::vector<PathMove> moves_of(const Position& p) {
  set_up(p.white, p.black);
  generate_root_moves(p.side);
  return legal_path_moves(p.side);
}

TEST(CapturePathMatcher, FromAndToAreAmbiguousOnlyWhenTheBoardsLeftDiffer) {
  const struct {
    const char* name;
    const Position& position;
    const char *from, *to;
    bool ambiguous;
  } cases[] = {
      {"two ways to a5", kTwoWaysToA5, "h8", "a5", true},
      {"the man's capture beside them", kTwoWaysToA5, "h6", "f8", false},
      {"a loop in either order", kLoopFromC3, "c3", "c3", false},
      {"two ways to c1", kTwoWaysToC1, "a3", "c1", true},
      {"one capture", kCrowned, "f6", "a5", false},
  };
  for (const auto& c : cases) {
    const std::vector<PathMove> moves = moves_of(c.position);
    EXPECT_EQ(from_to_is_ambiguous(moves, square(c.from), square(c.to)), c.ambiguous) << c.name;
  }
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

TEST(CapturePathMatcher, WrittenPathsNameOneCaptureOrSaySeveralFit) {
  const struct {
    const char* name;
    const Position& position;
    std::vector<std::string> path;
    int fits;
    bool one_result;
    const char* taken;  // of the capture named, when one is
  } cases[] = {
      {"from and to alone", kTwoWaysToA5, {"h8", "a5"}, 2, false, ""},
      {"every landing, over d6", kTwoWaysToA5, {"h8", "e5", "c7", "a5"}, 1, true, "g7 d6 b6"},
      {"every landing, over e7", kTwoWaysToA5, {"h8", "f6", "d8", "a5"}, 1, true, "g7 e7 b6"},
      {"one landing names it", kTwoWaysToA5, {"h8", "c7", "a5"}, 1, true, "g7 d6 b6"},
      {"the first landing names it", kTwoWaysToA5, {"h8", "f6", "a5"}, 1, true, "g7 e7 b6"},
      {"a landing of neither", kTwoWaysToA5, {"h8", "d4", "a5"}, 0, true, ""},
      {"several with one board", kLoopFromC3, {"c3", "c7", "c3"}, 2, true, ""},
      {"the landing where it turns", kTwoWaysToC1, {"a3", "e7", "c1"}, 1, true, "b4 f6 d2"},
      {"a landing past the turn", kTwoWaysToC1, {"a3", "c5", "c1"}, 0, true, ""},
      {"any landing between two on one line", kOneLine, {"h2", "e5", "b8"}, 1, true, "g3 c7"},
  };
  for (const auto& c : cases) {
    const std::vector<PathMove> moves = moves_of(c.position);
    const PathMatch match = match_capture_path(moves, squares_of(c.path));
    EXPECT_EQ(match.fits, c.fits) << c.name;
    EXPECT_EQ(match.one_result, c.one_result) << c.name;
    if (match.fits == 1) {
      ASSERT_GE(match.index, 0) << c.name;
      EXPECT_EQ(taken(moves[match.index].record), c.taken) << c.name;
    }
    if (match.fits > 1) {
      EXPECT_GE(match.index, 0) << c.name;  // the first that fits
    }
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
