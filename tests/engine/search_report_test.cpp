/*
 * Checks the text written about a search: a block of depth, nodes, seconds, speed, halved score
 * and move count, then the principal variation two moves per line, and the line for a single root
 * move. The fixture fixes the globals the block reads, so its numbers are known: 43 - 40 gives 3
 * s, and 123456 / 3 gives 41152 nodes per second.
 */
#include "engine/search_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/root_search.h"
#include "engine/search_state.h"
#include "engine/think.h"

namespace {

MoveRecord plain(uint8_t from, uint8_t to) {
  return MoveRecord{from, to, 0, {}, 0, 0, 0};
}
MoveRecord capture(uint8_t from, uint8_t to, uint8_t count) {
  return MoveRecord{from, to, count, {}, 0, 0, 0};
}

class SearchReport : public ::testing::Test {
 protected:
  void SetUp() override {
    iteration_depth = 7;
    node_count = 123456;
    clock_at_start = 40;
    search_elapsed = 43;
    pondering = false;
    search_game_ply = 3;
  }
  void TearDown() override { pondering = false; }
};

TEST_F(SearchReport, HeaderAndPairsOfMoves) {
  const MoveRecord pv[] = {plain(22, 18), plain(11, 15), capture(18, 11, 1), {}};
  const std::vector<std::string> expected = {
      "Profondeur :     7", "Noeuds :   123456", "Temps :      3 s",  "Noeuds/s :    41152",
      "Score :  -150",      "Coups :   2",       "c3 - d4 , f6 - e5", "d4 x f6",
  };
  // The score -301 shows as -150, halved toward zero, and the empty record ends the variation
  // after three moves.
  EXPECT_EQ(search_stats_lines(-301, pv, 34), expected);
}

TEST_F(SearchReport, FirstSecondHasNoSpeed) {
  // With no second elapsed, the speed line shows slashes instead of a rate.
  search_elapsed = clock_at_start;
  const MoveRecord pv[] = {{}};
  const std::vector<std::string> lines = search_stats_lines(10, pv, 34);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "Noeuds/s : //");
  EXPECT_EQ(lines[4], "Score :     5");
}

TEST_F(SearchReport, PonderingHasNoTimeLines) {
  pondering = true;
  const MoveRecord pv[] = {plain(22, 18), plain(11, 15), {}};
  const std::vector<std::string> expected = {"Profondeur :     7", "Noeuds :   123456",
                                             "Score :     0", "Coups :   2", "c3 - d4 , f6 - e5"};
  EXPECT_EQ(search_stats_lines(1, pv, 34), expected);
}

TEST_F(SearchReport, AtMostSixteenVariationLines) {
  // 34 moves in pairs would fill 17 lines, but the report keeps 16.
  std::vector<MoveRecord> pv(34, plain(22, 18));
  pv.push_back({});
  EXPECT_EQ(search_stats_lines(0, pv.data(), 34).size(), 6u + 16u);
  // A full row without an end marker stops at its room.
  EXPECT_EQ(search_stats_lines(0, pv.data(), 5).size(), 6u + 3u);
}

TEST(RootMoveLine, MarkerWhileSearchedAndHalvedScore) {
  // Passing true adds the marker of the move being searched.
  EXPECT_EQ(root_move_line(plain(22, 18), -301, true), "c3-d4 :  -150 ?<---");
  EXPECT_EQ(root_move_line(capture(18, 11, 1), 64, false), "d4xf6 :    32");
}

}  // namespace
