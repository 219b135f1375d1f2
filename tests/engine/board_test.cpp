/*
 * Tests the board tables: steps off the board land on sentinel cell 0, each step can be reversed,
 * and the neighbour table and row_table match row and column geometry. It also checks that a
 * second init_move_lists keeps the same block and list pointers while clearing the counts.
 */
#include "engine/board.h"

#include <gtest/gtest.h>

TEST(Neighbours, StepsOffTheBoardReachTheSentinelCell) {
  EXPECT_EQ(neighbours[0][5], 0);
  EXPECT_EQ(neighbours[2][5], 0);
  EXPECT_EQ(neighbours[1][12], 0);
  EXPECT_EQ(neighbours[3][12], 0);
  for (int d = 0; d < kDirections; ++d) EXPECT_EQ(neighbours[d][0], 0);
}

TEST(Neighbours, ReverseStepReturnsToTheSquare) {
  for (int d = 0; d < kDirections; ++d)
    for (int s = 1; s <= kSquares; ++s)
      if (int t = neighbours[d][s]) {
        // Direction 3 - d is the opposite of d (0 with 3, 1 with 2), so stepping back from t
        // returns to s.
        EXPECT_EQ(neighbours[3 - d][t], s) << d << " " << s;
      }
}

TEST(MoveLists, SecondInitKeepsTheBlock) {
  init_move_lists();
  MoveList* block = move_list_block;
  MoveRecord* first = move_lists[1];
  move_counts[3] = 7;
  init_move_lists();
  EXPECT_EQ(move_list_block, block);
  EXPECT_EQ(move_lists[1], first);
  EXPECT_EQ(move_counts[3], 0);
}

// The table against the board's geometry: rows from the top, dark columns b d f h on even rows.
TEST(Neighbours, MatchTheDiagonalsOfTheBoard) {
  // Four squares per row from the top; rows 0, 2, … use columns 1, 3, 5, 7, the others 0, 2, 4, 6.
  // Square 5 is row 1, column 0.
  auto column = [](int s) { return 2 * ((s - 1) % 4) + (((s - 1) / 4) % 2 == 0 ? 1 : 0); };
  auto row = [](int s) { return (s - 1) / 4; };
  for (int d = 0; d < kDirections; ++d)
    for (int s = 1; s <= kSquares; ++s) {
      // Directions 0 and 1 go up a row, 2 and 3 down; even directions go one column left, odd ones
      // right.
      const int r = row(s) + (d < 2 ? -1 : 1);
      const int c = column(s) + (d % 2 == 0 ? -1 : 1);
      int expected = 0;
      for (int t = 1; t <= kSquares; ++t)
        if (row(t) == r && column(t) == c) expected = t;
      EXPECT_EQ(neighbours[d][s], expected) << d << " " << s;
    }
  for (int s = 1; s <= kSquares; ++s) EXPECT_EQ(row_table[s], row(s));
}
