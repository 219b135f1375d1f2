/*
 * Checks the bit-board helpers against the array board: single steps against the neighbours table,
 * board_masks against a scan of random boards, count_squares against std::popcount, and turn_mask
 * and turn_masks against a mirror built square by square. Square s is bit s. Fixed seeds make any
 * failure repeat with the same boards.
 */
#include "engine/bit_board.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "engine/board.h"
#include "engine/rule_view.h"

namespace {

// Mask of square s alone; squares run 1..kSquares, so bit 0 never holds a square.
uint64_t bit(int s) {
  return uint64_t{1} << s;
}

// step_toward moves a square's bit to its neighbour in direction d, and squares_before moves it
// back; a neighbour of 0 means off the board, where both must give an empty mask.
template <int d>
void expect_steps_follow_the_table() {
  for (int s = 1; s <= kSquares; ++s) {
    EXPECT_EQ(neighbour_of(d, s), neighbours[d][s]) << "direction " << d << " square " << s;
    const int t = neighbours[d][s];
    EXPECT_EQ(step_toward<d>(bit(s)), t == 0 ? 0 : bit(t)) << "direction " << d << " square " << s;
    EXPECT_EQ(squares_before<d>(t == 0 ? 0 : bit(t)), t == 0 ? 0 : bit(s));
  }
}

TEST(BitBoard, StepsAreTheNeighbourTable) {
  expect_steps_follow_the_table<0>();
  expect_steps_follow_the_table<1>();
  expect_steps_follow_the_table<2>();
  expect_steps_follow_the_table<3>();
}

TEST(BitBoard, MasksOfRandomBoardsMatchTheCells) {
  std::mt19937 rng(7);
  // Only the second half of the rounds draws from all six codes, so kTaken appears there and must
  // still count as occupied.
  const uint8_t codes[] = {kEmpty, kWhiteMan, kWhiteKing, kBlackMan, kBlackKing, kTaken};
  for (int round = 0; round < 2000; ++round) {
    Board board{};
    board[0] = kOffBoard;
    for (int s = 1; s <= kSquares; ++s) board[s] = codes[rng() % (round < 1000 ? 5 : 6)];
    BoardMasks expected;
    for (int s = 1; s <= kSquares; ++s) {
      const uint8_t c = board[s];
      if (c == kWhiteMan) expected.white_men |= bit(s);
      if (c == kWhiteKing) expected.white_kings |= bit(s);
      if (c == kBlackMan) expected.black_men |= bit(s);
      if (c == kBlackKing) expected.black_kings |= bit(s);
      if (c != kEmpty) expected.occupied |= bit(s);
    }
    const BoardMasks got = board_masks(board);
    ASSERT_EQ(got.white_men, expected.white_men) << round;
    ASSERT_EQ(got.white_kings, expected.white_kings) << round;
    ASSERT_EQ(got.black_men, expected.black_men) << round;
    ASSERT_EQ(got.black_kings, expected.black_kings) << round;
    ASSERT_EQ(got.occupied, expected.occupied) << round;
  }
}

TEST(BitBoard, CountsEverySetBit) {
  std::mt19937_64 rng(3);
  EXPECT_EQ(count_squares(0), 0);
  EXPECT_EQ(count_squares(~uint64_t{0}), 64);
  EXPECT_EQ(count_squares(kAllSquares), 32);
  for (int round = 0; round < 10000; ++round) {
    // ANDing two draws leaves about a quarter of the bits set, giving sparser masks than one draw.
    const uint64_t bits = rng() & rng();
    ASSERT_EQ(count_squares(bits), std::popcount(bits)) << bits;
  }
}

TEST(BitBoard, TurnedMasksReadSquareThirtyThreeMinusS) {
  std::mt19937_64 rng(9);
  for (int round = 0; round < 1000; ++round) {
    const uint64_t a = rng() & kAllSquares, b = rng() & kAllSquares;
    uint64_t expected_a = 0, expected_b = 0;
    for (int s = 1; s <= kSquares; ++s) {
      // The test name gives the turned square as 33 - s: square 1 becomes 32 and 32 becomes 1.
      if (a >> s & 1) expected_a |= bit(kBoardCells - s);
      if (b >> s & 1) expected_b |= bit(kBoardCells - s);
    }
    ASSERT_EQ(turn_mask(a), expected_a);
    uint64_t turned_a = 0, turned_b = 0;
    // turn_masks turns two masks in one call and must agree with turn_mask on each.
    turn_masks(a, b, turned_a, turned_b);
    ASSERT_EQ(turned_a, expected_a);
    ASSERT_EQ(turned_b, expected_b);
  }
}

}  // namespace
