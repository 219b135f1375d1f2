#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/evaluation_terms.h"
#include "engine/host.h"
#include "evaluation_position.h"

namespace {

class Evaluation : public ::testing::Test {
 protected:
  void SetUp() override { clear_evaluation_state(); }
};

// At an odd ply a window far above the material makes evaluate return it bare.
int16_t bare_material(int side) {
  current_ply = 1;
  return evaluate(side, 32000, 32000);
}

TEST_F(Evaluation, MaterialAndKingValueByPhase) {
  const struct {
    Pieces pieces;
    int8_t thresholds[3];
    int white_score;
  } cases[] = {
      // pieces 3: not above threshold 2 (6): a king is 2 * 330, alone 30 more.
      {{{}, {18}, {1, 2}, {}}, {16, 10, 6}, 690 - 400},
      // Two kings: no bonus for a single king.
      {{{}, {18, 19}, {1, 2}, {}}, {16, 10, 6}, 2 * 660 - 400},
      // pieces 8: above threshold 2, so 310 doubled.
      {{{21, 22, 23}, {18, 19}, {1, 2}, {3}}, {16, 10, 6}, 200 + 620},
      // pieces 12: above threshold 1: 290 doubled.
      {{{21, 22, 23, 24, 25, 26, 27}, {18}, {1, 2, 3}, {7}}, {16, 10, 6}, 4 * 200},
      {{{21, 22, 23, 24, 25, 26, 27}, {18, 19}, {1, 2, 3}, {7}}, {16, 10, 6}, 800 + 580},
      // Above threshold 0: 260 doubled.
      {{{21, 22, 23, 24, 25, 26, 27}, {18, 19}, {1, 2, 3}, {7}}, {8, 4, 2}, 800 + 520},
      // A negative threshold 0 puts every count above it.
      {{{}, {18}, {1, 2}, {}}, {-1, 10, 6}, 2 * 260 + 30 - 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    place(c.pieces);
    std::copy(c.thresholds, c.thresholds + 3, phase_thresholds);
    EXPECT_EQ(bare_material(kWhite), c.white_score);
    EXPECT_EQ(bare_material(kBlack), -c.white_score);
  }
}

TEST_F(Evaluation, LazyExitOnTheSideOfThePlyParity) {
  // White a man up: material 200 for White.
  place({{29, 30}, {}, {1}, {}});
  evaluate_position(kWhite);
  current_ply = 3;
  EXPECT_EQ(evaluate(kWhite, 385, 32000), 200);
  EXPECT_NE(evaluate(kWhite, 384, 32000), 200);
  current_ply = 4;
  EXPECT_EQ(evaluate(kWhite, -32000, 15), 200);
  EXPECT_NE(evaluate(kWhite, -32000, 16), 200);
  // The other parity never exits on that side.
  current_ply = 3;
  EXPECT_NE(evaluate(kWhite, -32000, 15), 200);
}

TEST_F(Evaluation, PositionalSumIsCutAt45OnlyAboveThreshold2) {
  // White man on 29 reads cell 4, black man on 1 reads cell 1.
  place({{29}, {}, {1}, {}});
  active_man_table[4] = 200;
  game_phase = 3;
  phase_thresholds[0] = phase_thresholds[1] = 100;
  // Above threshold 2: 200 - 10 (centre) cut to 45, plus the runaway term 10.
  phase_thresholds[2] = 0;
  EXPECT_EQ(evaluate_position(kWhite), 55);
  // Not above it: no centre term and no cut but the final one at 170.
  phase_thresholds[2] = 100;
  EXPECT_EQ(evaluate_position(kWhite), 180);
}

TEST_F(Evaluation, FourKingsAgainstTwoOnTheDoubleCornersHalveTheScore) {
  game_phase = 3;
  // Material 2 * 520; white kings on value 1 squares, black kings on corners (0).
  place({{}, {9, 10, 13, 14}, {}, {1, 5}});
  EXPECT_EQ(evaluate_position(kWhite), (1040 + 4) / 2);
  place({{}, {9, 10, 13, 14}, {}, {28, 32}});
  EXPECT_EQ(evaluate_position(kWhite), (1040 + 4) / 2);
  place({{}, {9, 10, 13, 14}, {}, {2, 6}});
  EXPECT_EQ(evaluate_position(kWhite), 1040 + 4 - 2);
  // Four against one: the corners 1 and 5 are worth 40, squares 10 and 14 10.
  place({{}, {9, 10, 13, 14}, {}, {1}});
  EXPECT_EQ(evaluate_position(kWhite), 3 * 520 + 22 - 40);
}

TEST_F(Evaluation, SevenPiecesWithTwoKingsAndAManEachAreDividedBy4) {
  game_phase = 3;
  // Material -200 and -8 for the wings of the black men on 12 and 13.
  place({{21}, {2, 3}, {12, 13}, {16, 17}});
  EXPECT_EQ(evaluate_position(kWhite), -208 / 4);
  place({{21}, {2, 3}, {4, 12, 13}, {16, 17}});
  EXPECT_EQ(evaluate_position(kWhite), -400);
}

TEST_F(Evaluation, ThreatOnTheSquareOfTheLastMove) {
  const struct {
    Pieces pieces;
    int last;
    int change_at_odd_ply;
  } cases[] = {
      {{{}, {18}, {1}, {}}, 18, -100},    // a white king between two empty squares
      {{{}, {}, {1}, {18}}, 18, 0},       // a black king there: 4 and 0 differ by 4
      {{{18}, {}, {22}, {}}, 18, -100},   // a man facing an enemy man, 15 empty
      {{{18}, {}, {22}, {}}, 22, -100},   // the same seen from the black man, 25 empty
      {{{18, 15}, {}, {22}, {}}, 18, 0},  // the landing square is taken
      {{{}, {18}, {1}, {22}}, 18, -100},  // a king facing an enemy king
      {{{}, {29}, {1}, {}}, 29, 0},       // off the board reads as the sentinel
  };
  for (const auto& c : cases) {
    place(c.pieces);
    game_phase = 3;
    last_to_square = 0;
    const int quiet_odd = evaluate_at_ply(kWhite, 3);
    const int quiet_even = evaluate_at_ply(kWhite, 4);
    const int quiet_two = evaluate_at_ply(kWhite, 2);
    last_to_square = static_cast<uint8_t>(c.last);
    EXPECT_EQ(evaluate_at_ply(kWhite, 3) - quiet_odd, c.change_at_odd_ply) << c.last;
    EXPECT_EQ(evaluate_at_ply(kWhite, 4) - quiet_even, -c.change_at_odd_ply) << c.last;
    // At ply 2 the test is not made.
    EXPECT_EQ(evaluate_at_ply(kWhite, 2), quiet_two) << c.last;
  }
}

TEST_F(Evaluation, ThreeKingsAgainstAManByFiles) {
  const struct {
    Pieces pieces;
    int king_code;
    int expected;
  } cases[] = {
      // K1 on 4 (file h, long diagonal), K2 on 10 (d), K3 on 21 (a).
      {{{}, {4, 10, 21}, {12}, {}}, kWhiteKing, 120},  // the man on K1's file
      {{{}, {4, 10, 21}, {23}, {}}, kWhiteKing, 35},   // beside K2's file
      {{{}, {4, 10, 21}, {17}, {}}, kWhiteKing, 30},   // beside K3's file
      {{{}, {4, 10, 21}, {8}, {}}, kWhiteKing, 40},    // beside K1's file
      // No king on the long diagonal: K1's own file gives nothing.
      {{{}, {2, 9, 21}, {26}, {}}, kWhiteKing, 0},
      {{{}, {2, 10, 21}, {14}, {}}, kWhiteKing, 40 + 35},
      // Black's kings, scanned from square 1 all the same: 3 (f), 13 (a), 30 (c).
      {{{26}, {}, {}, {3, 13, 30}}, kBlackKing, 30},
      {{{27}, {}, {}, {3, 13, 29}}, kBlackKing, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    place(c.pieces);
    EXPECT_EQ(score_three_kings_v_man(c.king_code), c.expected);
  }
}

TEST_F(Evaluation, ConstantTablesFollowTheBoard) {
  for (int s = 1; s <= kSquares; ++s) {
    const std::string name = host_square_name(s);
    const int file = name[0] - 'a' + 1, row = name[1] - '0';
    EXPECT_EQ(file_of_square[s], file) << s;
    EXPECT_EQ(diagonal_index_tables[0][s], (file + row) / 2) << s;
    EXPECT_EQ(diagonal_index_tables[1][s], (file - row) / 2 + 4) << s;
    EXPECT_EQ(row_table[s], 8 - row) << s;
    const int by_file[9] = {0, 0, 2, 3, 5, 5, 3, 2, 0};
    EXPECT_EQ(centre_table[s], by_file[file]) << s;
    EXPECT_EQ(interior_squares[s], file > 1 && file < 8 && row > 1 && row < 8) << s;
    const bool left = (s - 1) % 4 < 2;
    const int zone = s > 28 ? 0 : s <= 16 ? (left ? 1 : 2) : (left ? 3 : 4);
    EXPECT_EQ(zone_table[s], zone) << s;
    // The king table of the long diagonal values a1-h8 at 10.
    if (diagonal_index_tables[1][s] == 4) {
      EXPECT_EQ(long_diagonal_king_table[s], 10) << s;
    }
  }
}

TEST_F(Evaluation, EvaluatePositionRebuildsTheRunningTerms) {
  place({{21, 22}, {}, {9, 13}, {}});
  active_man_table[9] = 7;        // under the black man on 9
  active_man_table[33 - 21] = 3;  // under the white man on 21
  piece_square_score = 12345;
  tempo_score = 12345;
  evaluate_position(kWhite);
  EXPECT_EQ(current_ply, 2);
  EXPECT_EQ(piece_square_score, 3 - 7);
  EXPECT_EQ(tempo_score, (2 + 2) - (2 + 3));
  // White's men on 21 and 22 stand in zone 2 of their side, Black's in zone 1.
  const uint8_t zones[10] = {0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(zone_counts[i], zones[i]) << i;
  EXPECT_EQ(centre_sums[0], 0 + 3);
  EXPECT_EQ(centre_sums[1], 2 + 0);
  evaluate_position(kBlack);
  EXPECT_EQ(piece_square_score, 7 - 3);
  EXPECT_EQ(tempo_score, 1);
  EXPECT_EQ(zone_counts[1], 2);
  EXPECT_EQ(zone_counts[7], 2);
  EXPECT_EQ(centre_sums[0], 2);
}

}  // namespace

namespace {

// Any board the set-up panel can make, men on their crowning row included.
TEST(EvaluationOfAnyBoard, StaysInsideTheScoreRange) {
  clear_evaluation_state();
  ASSERT_TRUE(load_parameter_file(std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par"));
  std::mt19937 rng(5);
  for (int trial = 0; trial < 3000; ++trial) {
    std::memset(search_board, kEmpty, sizeof search_board);
    search_board[0] = kOffBoard;
    const int pieces = 1 + static_cast<int>(rng() % 32);
    for (int i = 0; i < pieces; ++i)
      search_board[1 + rng() % 32] = static_cast<uint8_t>(1 + rng() % 4);
    recount_pieces();
    std::memcpy(active_man_table, man_tables[rng() % kManTables], sizeof active_man_table);
    game_phase = static_cast<uint8_t>(rng() % 4);
    root_piece = static_cast<uint8_t>(rng() % 5);
    last_to_square = static_cast<uint8_t>(rng() % 33);
    for (int side : {kWhite, kBlack}) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << ", side " << side);
      const int score = evaluate_at_ply(side, 1 + static_cast<int>(rng() % 6));
      ASSERT_LT(std::abs(score), 30000) << trial;
      const int men = piece_counts[side == kWhite ? kBlackMan : kWhiteMan];
      if (piece_counts[side == kWhite ? kBlackKing : kWhiteKing] == 0 && men < 7) {
        ASSERT_EQ(std::abs(recognise_won_ending(men, side)) % 30000, 0);
      }
    }
  }
}

}  // namespace
