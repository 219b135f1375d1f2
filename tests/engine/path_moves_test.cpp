// The legal moves with their whole paths and the boards they leave, listed in an order the search
// cannot change and for another position without disturbing the engine; the move a record names.
#include "engine/path_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/algebraic_squares.h"
#include "engine/move_ordering.h"
#include "engine/search_state.h"
#include "engine/written_moves.h"
#include "path_positions.h"
#include "support/board_setup.h"

namespace {

std::vector<std::string> paths_of(const std::vector<PathMove>& moves) {
  std::vector<std::string> paths;
  for (const PathMove& move : moves) paths.push_back(written_path(move, algebraic_name));
  return paths;
}

TEST(LegalPathMoves, EachMoveCarriesItsPathAndTheBoardItLeaves) {
  const std::vector<PathMove> moves = moves_of(kCrowned);
  ASSERT_EQ(moves.size(), 1u);
  const PathMove& m = moves[0];
  ASSERT_EQ(m.square_count, 3);
  EXPECT_EQ(std::vector<int>(m.squares, m.squares + 3), squares_of({"f6", "d8", "a5"}));
  Board expected{};
  expected[0] = kOffBoard;
  expected[algebraic_square("a5")] = kWhiteKing;  // crowned on d8, though it ends on a5
  EXPECT_EQ(std::memcmp(m.after, expected, sizeof expected), 0);
}

// The first move between two squares is the first the generation gives, whatever killers, best
// moves and principal variation an earlier search left.
TEST(LegalPathMoves, TheOrderOfTheMovesOwesNothingToTheSearch) {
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

TEST(LegalPathMovesOf, ListingAnotherPositionLeavesTheEngineAsItWas) {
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

// A record names its move by from, to, the number taken and the board it leaves, that board set
// up here by hand: a ring back to its own square, two captures between the same squares that
// only their boards tell apart, and records that fit no legal move.
TEST(RecordedMove, FindsTheMoveOfTheRecordedBoard) {
  const struct {
    const char* name;
    const Position& position;
    const char *from, *to;
    int count;
    Position after;     // the pieces the record's board holds
    const char* taken;  // of the move found, null when there is none
  } cases[] = {
      {"a ring back to c3", kLoopFromC3, "c3", "c3", 4, {{"Kc3"}, {}, kBlack}, "b4 b6 d6 d4"},
      {"the first way to c1",
       kTwoWaysToC1,
       "a3",
       "c1",
       3,
       {{"Kc1"}, {"b6", "f6"}, kBlack},
       "b4 e5 d2"},
      {"the second way to c1",
       kTwoWaysToC1,
       "a3",
       "c1",
       3,
       {{"Kc1"}, {"e5", "b6"}, kBlack},
       "b4 f6 d2"},
      {"over e7 to a5",
       kTwoWaysToA5,
       "h8",
       "a5",
       3,
       {{"e1", "a1", "h2", "d2", "g3", "e3", "a3", "b4", "h6", "Ka5"}, {"d6", "a7"}, kBlack},
       "g7 e7 b6"},
      {"over d6 to a5",
       kTwoWaysToA5,
       "h8",
       "a5",
       3,
       {{"e1", "a1", "h2", "d2", "g3", "e3", "a3", "b4", "h6", "Ka5"}, {"e7", "a7"}, kBlack},
       "g7 d6 b6"},
      {"one piece where a longer capture ends too",
       kShortAndLongToF2,
       "d4",
       "f2",
       1,
       {{"Kf2"}, {"e5", "g7", "c7", "e7"}, kBlack},
       "e3"},
      {"a ring that takes nothing",
       kLoopFromC3,
       "c3",
       "c3",
       4,
       {{"Kc3"}, {"b4", "b6", "d6", "d4"}, kBlack},
       nullptr},
      {"a board neither way to c1 leaves",
       kTwoWaysToC1,
       "a3",
       "c1",
       3,
       {{"Kc1"}, {"e5", "f6"}, kBlack},
       nullptr},
      {"a number the captures do not take",
       kTwoWaysToC1,
       "a3",
       "c1",
       2,
       {{"Kc1"}, {"b6", "f6"}, kBlack},
       nullptr},
      {"a to square no capture ends on",
       kTwoWaysToC1,
       "a3",
       "e1",
       3,
       {{"Kc1"}, {"b6", "f6"}, kBlack},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(c.after.white, c.after.black);
    Board recorded;
    std::memcpy(recorded, search_board, sizeof recorded);
    const std::vector<PathMove> moves = moves_of(c.position);
    const int found = recorded_move(moves, algebraic_square(c.from), algebraic_square(c.to),
                                    c.count, recorded + 1);
    if (c.taken == nullptr) {
      EXPECT_EQ(found, -1);
      continue;
    }
    if (found < 0) {
      ADD_FAILURE() << "no move found";
      continue;
    }
    EXPECT_EQ(taken(moves[found].record), c.taken);
    EXPECT_EQ(std::memcmp(moves[found].after + 1, recorded + 1, kSquares), 0);
  }
}

}  // namespace
