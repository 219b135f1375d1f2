/*
 * Tests the endgame tables: file sizes, index computation for each material class, score
 * conversion, table choice from material, loading from a folder and probing during search. Boards
 * come from set_board with (square, piece) lists. turned() gives the same position with colours
 * exchanged and the board turned, so a Black-to-move board can be compared with its White-to-move
 * twin. Table files written into test folders as one repeated byte let loading and probing be
 * checked without the shipped files. endgame_table_storage gives a test write access to a loaded
 * table.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "support/test_folder.h"
#include "tests/engine/endgame_placements.h"

using namespace endgame_test;

namespace {

using Piece = PlacedPiece;

std::string folder_for(const char* name) {
  return fresh_test_folder(name).string();
}

// Writes size copies of fill under the table's file name; a size other than the listed one makes a
// wrong-sized file.
void write_table(const std::string& dir, int table, int size, int8_t fill) {
  std::ofstream out(dir + "/" + endgame_table_info[table].name, std::ios::binary);
  const std::vector<char> bytes(size, char(fill));
  out.write(bytes.data(), size);
}

}  // namespace

TEST(EndgameIndex, FilesHaveTheirSizes) {
  int64_t total = 0;
  for (const EndgameTableInfo& info : endgame_table_info) total += info.size;
  EXPECT_EQ(total, 2687410);
  EXPECT_EQ(endgame_table_info[kTableDod].size, 1056);
  EXPECT_EQ(endgame_table_info[kTableDoppd].size, 523683);
}

TEST(EndgameIndex, LastByteOfDod) {
  Board b;
  set_board(b, {{32, kWhiteKing}, {31, kBlackKing}});
  // Index own * 32 + opponent: kings on 32 and 31 give 32 * 32 + 31 = 1055, the last of dod's 1056
  // bytes.
  EXPECT_EQ(endgame_index(kTableDod, b, kWhite), 1055);
}

TEST(EndgameIndex, KingsOnlyTablesUseTheRealSquaresForBlack) {
  Board b;
  set_board(b, {{31, kWhiteKing}, {32, kBlackKing}});
  // With Black to move, the king-only index uses the squares as they stand, not turned ones, so
  // Black's king on 32 and White's on 31 give 1055 again.
  EXPECT_EQ(endgame_index(kTableDod, b, kBlack), 1055);
}

TEST(EndgameIndex, PairTakesTheSquaresInAscendingOrder) {
  Board b;
  set_board(b, {{7, kWhiteKing}, {3, kWhiteKing}, {1, kBlackKing}});
  // Pair index over squares minus one, a < b: b * (b - 1) / 2 + a; squares 3 and 7 become 2 and 6,
  // giving 15 + 2 = 17, and the lone king on square 1 adds nothing.
  EXPECT_EQ(endgame_index(kTableDdod, b, kWhite), 17);  // 6 * 5 / 2 + 2
  // Triple index over squares minus one: 2, 3, 7 become 1, 2, 6, giving 20 + 1 + 1 = 22; the black
  // king on 5 counts in steps of 4960, the number of triples of 32 squares.
  set_board(b, {{7, kWhiteKing}, {3, kWhiteKing}, {2, kWhiteKing}, {5, kBlackKing}});
  // triple(2, 3, 7) = 6 * 5 * 4 / 6 + 2 * 1 / 2 + 1
  EXPECT_EQ(endgame_index(kTableDddod, b, kWhite), 4 * 4960 + 20 + 1 + 1);
}

TEST(EndgameIndex, BlackToMoveReadsTheTurnedBoard) {
  // A man against a king, and the same with colours exchanged and the board turned.
  const std::vector<Piece> white_to_move = {{22, kWhiteMan}, {9, kBlackKing}};
  Board a, b;
  set_board(a, white_to_move);
  set_board(b, turned(white_to_move));
  // Man square * 32 + king square: 22 * 32 + 9 = 713.
  EXPECT_EQ(endgame_index(kTablePod, a, kWhite), 22 * 32 + 9);
  // The turned board with Black to move must read the same byte, so one file serves both colours.
  EXPECT_EQ(endgame_index(kTablePod, b, kBlack), endgame_index(kTablePod, a, kWhite));
  // The turned pair of a four-piece table is put in ascending order again.
  const std::vector<Piece> four = {
      {30, kWhiteKing}, {5, kWhiteKing}, {18, kWhiteMan}, {12, kBlackKing}};
  set_board(a, four);
  set_board(b, turned(four));
  // Turning reverses the kings' squares, which must be sorted again for the pair index to match.
  EXPECT_EQ(endgame_index(kTablePddod, b, kBlack), endgame_index(kTablePddod, a, kWhite));
}

TEST(EndgameIndex, EveryPlacementHasItsOwnIndexInsideTheFile) {
  for (int t = 0; t < kEndgameTableCount; ++t) {
    const int32_t size = endgame_table_info[t].size;
    std::vector<bool> used(size);
    int64_t placements = 0, collisions = 0, outside = 0;
    for_each_placement(t, [&](const Board& b) {
      ++placements;
      const int32_t i = endgame_index(t, b, kWhite);
      if (i < 0 || i >= size) {
        ++outside;
      } else {
        if (used[i]) ++collisions;
        used[i] = true;
      }
    });
    EXPECT_GT(placements, 0) << endgame_table_info[t].name;
    EXPECT_EQ(outside, 0) << endgame_table_info[t].name;
    EXPECT_EQ(collisions, 0) << endgame_table_info[t].name;
  }
}

TEST(EndgameScore, ConvertsTheEncodingForTheSideToMove) {
  struct Case {
    int8_t value;
    int ply;
    int16_t score;
  } cases[] = {{5, 3, 31992}, {5, 4, 31991},   {-5, 3, -31992},  {0, 3, 0},        {0, 4, 0},
               {1, 2, 31997}, {-1, 2, -31997}, {127, 33, 31840}, {-128, 2, -31870}};
  // Score = ±(32000 - |value| - ply): 5 at ply 3 gives 31992, -128 at ply 2 gives -(32000 - 128 -
  // 2) = -31870, and 0 stays 0 at any ply.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.value) << " at ply " << c.ply);
    EXPECT_EQ(endgame_score(c.value, c.ply), c.score);
  }
}

TEST(EndgameChoice, MaterialNamesItsTable) {
  struct Case {
    int own_men, own_kings, opp_men, opp_kings;
    int table;
  } cases[] = {
      {0, 1, 0, 1, kTableDod},   {1, 0, 1, 0, kTablePop},   {1, 0, 0, 1, kTablePod},
      {0, 1, 1, 0, kTableDop},   {0, 2, 0, 1, kTableDdod},  {0, 1, 0, 2, kTableDodd},
      {0, 2, 1, 0, kTableDdop},  {1, 0, 0, 2, kTablePodd},  {1, 1, 0, 1, kTablePdod},
      {0, 1, 1, 1, kTableDopd},  {1, 1, 1, 0, kTablePdop},  {1, 0, 1, 1, kTablePopd},
      {2, 0, 0, 1, kTablePpod},  {0, 1, 2, 0, kTableDopp},  {2, 0, 1, 0, kTablePpop},
      {1, 0, 2, 0, kTablePopp},  {0, 3, 0, 1, kTableDddod}, {0, 1, 0, 3, kTableDoddd},
      {1, 2, 0, 1, kTablePddod}, {0, 1, 1, 2, kTableDopdd}, {2, 1, 0, 1, kTablePpdod},
      {0, 1, 2, 1, kTableDoppd}, {0, 2, 0, 2, -1},          {1, 1, 1, 1, -1},
      {3, 0, 0, 1, -1},          {0, 1, 3, 0, -1},          {0, 3, 1, 0, -1},
      {0, 2, 0, 0, -1},          {2, 2, 0, 1, -1},
  };
  for (const Case& c : cases) {
    // Own counts come first, then the opponent's; material with no table, such as two kings each
    // or a side with nothing, gives -1.
    EXPECT_EQ(find_endgame_table(c.own_men, c.own_kings, c.opp_men, c.opp_kings), c.table)
        << c.own_men << c.own_kings << c.opp_men << c.opp_kings;
  }
  // The side to move is named first.
  const uint8_t counts[5] = {0, 1, 2, 0, 1};  // a white man and two white kings, a black king
  EXPECT_EQ(endgame_table_for(counts, kWhite), kTablePddod);
  // Changing the side to move changes which material counts as own, so the same board picks the
  // mirrored table.
  EXPECT_EQ(endgame_table_for(counts, kBlack), kTableDopdd);
  const uint8_t five[5] = {0, 1, 2, 0, 2};
  // One more black king makes five pieces, for which there is no table.
  EXPECT_EQ(endgame_table_for(five, kWhite), -1);
}

TEST(EndgameLoad, MissingOrWrongSizedFilesAreAbsentAndSearched) {
  const std::string dir = folder_for("endgame_load");
  write_table(dir, kTableDod, 1056, 0);
  write_table(dir, kTablePod, 1055, 3);  // one byte short
  // Only the full-sized dod file loads; the short pod file and every unwritten file are reported,
  // 21 faults, the first naming pod.bib and the last doppd.bib.
  const std::vector<std::string> faults = load_endgame_tables(dir);
  for (int t = 0; t < kEndgameTableCount; ++t)
    EXPECT_EQ(endgame_table_present(t), t == kTableDod) << endgame_table_info[t].name;
  ASSERT_EQ(faults.size(), 21u);
  EXPECT_NE(faults[0].find("pod.bib"), std::string::npos) << faults[0];
  EXPECT_NE(faults[20].find("doppd.bib"), std::string::npos) << faults[20];

  int16_t score = 123;
  set_search_board({{22, kWhiteMan}, {9, kBlackKing}});
  // With pod absent the probe returns false and leaves score untouched, so the node is searched
  // rather than scored as a draw.
  EXPECT_FALSE(probe_endgame_position(kWhite, 2, &score));  // pod absent: not a draw
  EXPECT_EQ(score, 123);
  set_search_board({{22, kWhiteKing}, {9, kBlackKing}});
  // The dod file is all zeros, so king against king reads as a draw, score 0.
  EXPECT_TRUE(probe_endgame_position(kWhite, 2, &score));
  EXPECT_EQ(score, 0);
  set_search_board({{22, kWhiteKing}, {9, kBlackKing}, {1, kBlackKing}, {2, kWhiteKing}});
  EXPECT_FALSE(probe_endgame_position(kWhite, 2, &score));  // two kings each: no table
}

TEST(EndgameProbe, ScoreIsFromTheRootSidesView) {
  const std::string dir = folder_for("endgame_probe");
  write_table(dir, kTablePod, 1056, 0);
  load_endgame_tables(dir);
  int8_t* pod = endgame_table_storage(kTablePod);
  // White man on 22, black king on 9, the man's side to move: it wins in 5.
  pod[22 * 32 + 9] = 5;
  const std::vector<Piece> position = {{22, kWhiteMan}, {9, kBlackKing}};
  set_search_board(position);
  // 32000 - 5 - 3; at ply 4 in Black's search the win is White's, so the sign flips: -(32000 - 5 -
  // 4).
  EXPECT_EQ(probe_pod(kWhite, 3), 31992);   // White to move at ply 3, searching for White
  EXPECT_EQ(probe_pod(kBlack, 4), -31991);  // White to move at ply 4, searching for Black
  int16_t score = 0;
  ASSERT_TRUE(probe_endgame_position(kBlack, 4, &score));
  EXPECT_EQ(score, -31991);
  // The turned position with Black to move reads the same byte.
  set_search_board(turned(position));
  EXPECT_EQ(probe_pod(kBlack, 3), 31992);
  // Black to move now wins; seen from White's search at ply 2 that is -(32000 - 5 - 2).
  EXPECT_EQ(probe_pod(kWhite, 2), -31993);
  pod[22 * 32 + 9] = -5;
  // -5 makes the side to move lose in 5, so Black's own search at ply 3 sees -31992.
  EXPECT_EQ(probe_pod(kBlack, 3), -31992);
}

TEST(EndgameIndex, OtherMaterialHasNoIndex) {
  Board b;
  set_board(b, {{22, kWhiteKing}, {9, kBlackKing}, {10, kBlackKing}});
  // Three kings do not fit dod, so there is no index.
  EXPECT_EQ(endgame_index(kTableDod, b, kWhite), -1);
  EXPECT_EQ(endgame_index(kTableDodd, b, kWhite), 21 * 496 + 44);  // pair(9, 10) = 36 + 8
  // With Black to move, the own side holds the two kings, which does not fit dodd's single own
  // king.
  EXPECT_EQ(endgame_index(kTableDodd, b, kBlack), -1);
  // Counts that do not match the board: the node is searched, never read at a wrong index.
  endgame_table_storage(kTableDod);
  set_search_board({{22, kWhiteKing}, {9, kBlackKing}});
  // The counts now claim two black kings while the board holds one, and the probe must refuse
  // rather than read a table for the wrong material.
  piece_counts[kBlackKing] = 2;
  int16_t score = 0;
  EXPECT_FALSE(probe_endgame_position(kWhite, 2, &score));
}
