#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/search_state.h"
#include "tests/engine/endgame_placements.h"

using namespace endgame_test;

namespace {

// Outcome of a table byte from the side to move's view; plies to the end of the game.
struct Outcome {
  int sign;  // +1 win, -1 loss, 0 draw
  int plies;
};

Outcome decode(int8_t v) {
  if (v > 0) return {1, v};
  if (v < 0) return {-1, v == -1 ? 0 : -v};
  return {0, 0};
}

class EndgameTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    load_endgame_tables(KELVORO_GAME_DIR);
    init_move_lists();
    root_side = kWhite;
    root_opponent = kBlack;
    iteration_depth = 0;
  }

  // The outcomes, for Black to move, of the positions after each of White's moves.
  static std::vector<Outcome> successors(const Board& board) {
    set_search_board(board);
    SavedPosition saved;
    save_position(saved);
    current_ply = 2;
    const int n = generate_moves(kWhite);
    std::vector<Outcome> out;
    for (int i = 0; i < n; ++i) {
      current_ply = 2;
      make_move(i);
      if (piece_counts[kBlackMan] + piece_counts[kBlackKing] == 0) {
        out.push_back({-1, 0});
      } else {
        const int t = endgame_table_for(piece_counts, kBlack);
        EXPECT_GE(t, 0);
        if (t >= 0) out.push_back(decode(endgame_value(t, endgame_index(t, search_board, kBlack))));
      }
      restore_position(saved);
    }
    return out;
  }

  // Checks a position's value against the values of its successors; returns a message for
  // the first fault, empty when it holds.
  static std::string check(int table, const Board& board) {
    const Outcome own = decode(endgame_value(table, endgame_index(table, board, kWhite)));
    const std::vector<Outcome> next = successors(board);
    if (own.sign > 0) {
      bool found = false;
      for (const Outcome& o : next) {
        if (o.sign < 0 && o.plies < own.plies - 1) return "a shorter win exists";
        if (o.sign < 0 && o.plies == own.plies - 1) found = true;
      }
      return found ? "" : "win without a move to a loss one ply shorter";
    }
    if (own.sign < 0) {
      if (next.empty()) return own.plies == 0 ? "" : "no move but not lost at once";
      int longest = -1;
      for (const Outcome& o : next) {
        if (o.sign <= 0) return "loss with a move that is not a win for the opponent";
        if (o.plies > longest) longest = o.plies;
      }
      return longest == own.plies - 1 ? "" : "loss not one ply longer than the longest win";
    }
    bool escape = false;
    for (const Outcome& o : next) {
      if (o.sign < 0) return "draw with a move to a lost position";
      if (o.sign == 0) escape = true;
    }
    return escape ? "" : "draw without a drawing move";
  }
};

}  // namespace

TEST_F(EndgameTables, ShippedFilesHaveTheirSizes) {
  for (int t = 0; t < kEndgameTableCount; ++t)
    EXPECT_TRUE(endgame_table_present(t)) << endgame_table_info[t].name;
  for (const EndgameTableInfo& info : endgame_table_info)
    EXPECT_TRUE(std::filesystem::file_size(std::string(KELVORO_GAME_DIR) + "/" + info.name) ==
                uint64_t(info.size))
        << info.name;
}

TEST_F(EndgameTables, ValuesAgreeWithTheirSuccessorsOnSampledPositions) {
  for (int t = 0; t < kEndgameTableCount; ++t) {
    ASSERT_TRUE(endgame_table_present(t));
    int64_t count = 0, checked = 0, wins = 0, losses = 0, draws = 0;
    for_each_placement(t, [&](const Board&) { ++count; });
    const int64_t stride = count / 1500 + 1;
    int64_t i = 0;
    for_each_placement(t, [&](const Board& board) {
      if (i++ % stride != 0) return;
      const int8_t v = endgame_value(t, endgame_index(t, board, kWhite));
      (v > 0 ? wins : v < 0 ? losses : draws)++;
      const std::string fault = check(t, board);
      EXPECT_EQ(fault, "") << endgame_table_info[t].name << " index "
                           << endgame_index(t, board, kWhite) << " value " << int(v);
      ++checked;
    });
    EXPECT_GT(checked, 0) << endgame_table_info[t].name;
  }
}

TEST_F(EndgameTables, PositionsOfTheGamesEndgameTheory) {
  struct Case {
    const char* what;
    int table;
    std::vector<PlacedPiece> pieces;  // White to move
    int8_t value;
  } cases[] = {
      // A king that must step onto the long diagonal in front of the other is taken.
      {"king h8 against king a1", kTableDod, {{4, kWhiteKing}, {29, kBlackKing}}, -2},
      {"king a1 takes king c3", kTableDod, {{29, kWhiteKing}, {22, kBlackKing}}, 1},
      {"man a7 blocked by man b8", kTablePop, {{5, kWhiteMan}, {1, kBlackMan}}, -1},
      // Three kings win against a lone king off the long diagonal, not against one on it.
      {"three kings b8 d8 f8, lone king a1",
       kTableDddod,
       {{1, kWhiteKing}, {2, kWhiteKing}, {3, kWhiteKing}, {29, kBlackKing}},
       0},
      {"lone king d4 on the long diagonal",
       kTableDoddd,
       {{18, kWhiteKing}, {1, kBlackKing}, {2, kBlackKing}, {3, kBlackKing}},
       0},
      {"two kings c1 g1 against a king on e5",
       kTableDdod,
       {{30, kWhiteKing}, {32, kWhiteKing}, {15, kBlackKing}},
       0},
  };
  for (const Case& c : cases) {
    Board b;
    set_board(b, c.pieces);
    EXPECT_EQ(endgame_value(c.table, endgame_index(c.table, b, kWhite)), c.value) << c.what;
  }
  Board b;
  set_board(b, {{30, kWhiteKing}, {31, kWhiteKing}, {32, kWhiteKing}, {1, kBlackKing}});
  EXPECT_GT(endgame_value(kTableDddod, endgame_index(kTableDddod, b, kWhite)), 0)
      << "three kings c1 e1 g1 against a king on b8";
}

TEST_F(EndgameTables, SearchNodeTakesItsScoreFromTheTables) {
  // Black to move at ply 2 of a search for White: the black king on a1 is lost in 2.
  set_search_board({{4, kBlackKing}, {29, kWhiteKing}});
  int16_t score = 0;
  ASSERT_TRUE(probe_endgame_position(kWhite, 2, &score));
  EXPECT_EQ(score, 32000 - 2 - 2);
  // A man each with the white man to move and blocked: lost at once.
  set_search_board({{5, kWhiteMan}, {1, kBlackMan}});
  ASSERT_TRUE(probe_endgame_position(kWhite, 3, &score));
  EXPECT_EQ(score, -(32000 - 1 - 3));
  // Turned: the black man on h2 blocked by the white man on g1, Black to move.
  set_search_board({{28, kBlackMan}, {32, kWhiteMan}});
  ASSERT_TRUE(probe_endgame_position(kWhite, 2, &score));
  EXPECT_EQ(score, 32000 - 1 - 2);
}
