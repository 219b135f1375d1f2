/*
 * Checks how generated moves are ranked: killers recorded per ply, best moves, a hash move, root
 * scores and a followed principal variation each lift records ahead of the rest, which keep
 * generation order. The Ordering fixture clears every table, and fill() writes plain moves
 * straight into move_lists, so most tests run order_moves without generating. Killer slots prefer
 * higher scores at odd plies and lower ones at even plies, and the last test checks that
 * sort_move_list keeps ties in order.
 */
#include "engine/move_ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/move_generation.h"
#include "engine/search_state.h"
#include "support/board_setup.h"

namespace {

MoveRecord move(int from, int to, int count = 0) {
  MoveRecord r{};
  r.from = uint8_t(from);
  r.to = uint8_t(to);
  r.count = uint8_t(count);
  // The captured squares 20, 21, ... only give the record its capture count; order_of shows just
  // from and to.
  for (int k = 0; k < count; ++k) r.captured[k] = uint8_t(20 + k);
  return r;
}

std::string order_of(int ply) {
  std::string text;
  for (int i = 0; i < move_counts[ply]; ++i) {
    if (!text.empty()) text += ' ';
    text += std::to_string(move_lists[ply][i].from) + "-" + std::to_string(move_lists[ply][i].to);
  }
  return text;
}

class Ordering : public ::testing::Test {
 protected:
  void SetUp() override {
    init_move_lists();
    clear_killers();
    clear_best_moves();
    follow_pv = 0;
    hash_move_from = hash_move_to = 0;
    iteration_depth = 20;
  }
  // Plain moves 1-5, 2-6, ..., n-(n+4) at ply.
  void fill(int ply, int n, int count = 0) {
    move_counts[ply] = uint16_t(n);
    for (int i = 0; i < n; ++i) move_lists[ply][i] = move(i + 1, i + 5, count);
  }
  void TearDown() override {
    // root_from and root_to are set only by the root test and are cleared so they cannot rank ply
    // 1 moves in later tests.
    std::fill(std::begin(root_from), std::end(root_from), 0);
    std::fill(std::begin(root_to), std::end(root_to), 0);
  }
};

TEST_F(Ordering, KillersThenBestMoveThenGenerationOrder) {
  fill(5, 6);
  record_killer(move(4, 8), 50, 5);
  record_killer(move(2, 6), 70, 5);  // the better score becomes the first killer
  record_best_move(move(6, 10), 0, 5);
  order_moves(5);
  EXPECT_EQ(order_of(5), "2-6 4-8 6-10 1-5 3-7 5-9");
  // order_moves leaves every key at 0 once the list is ranked.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(move_lists[5][i].key, 0);
}

TEST_F(Ordering, KillersOfTwoPliesBeforeWithBestMoveOfTwoPliesAfter) {
  fill(6, 5);
  record_killer(move(3, 7), 10, 4);
  record_best_move(move(5, 9), 0, 8);
  record_best_move(move(4, 8), 0, 6);  // not read: the pass for ply 6 itself is skipped
  order_moves(6);
  // Ply 6 takes the killers of ply 4 and the best move of ply 8 before the rest in generation
  // order.
  EXPECT_EQ(order_of(6), "3-7 5-9 1-5 2-6 4-8");
}

TEST_F(Ordering, HashMoveMakesTheFirstPassTheLast) {
  fill(6, 5);
  record_killer(move(9, 9), 10, 4);  // not in the list: that pass finds nothing
  record_killer(move(4, 8), 10, 2);
  order_moves(6);
  // The killer of ply 2 is applied at ply 6 too, while 9-9 from ply 4 matches no record.
  EXPECT_EQ(order_of(6), "4-8 1-5 2-6 3-7 5-9");

  fill(6, 5);
  // With a record keyed kHashMoveKey, that record goes first and the killer passes are skipped, so
  // the ply 2 killer 4-8 stays where it was.
  move_lists[6][2].key = kHashMoveKey;
  order_moves(6);
  EXPECT_EQ(order_of(6), "3-7 1-5 2-6 4-8 5-9");
}

TEST_F(Ordering, CaptureListsIgnoreTheFirstKiller) {
  fill(3, 4, 1);
  record_killer(move(4, 8), 90, 3);
  record_killer(move(3, 7), 80, 3);
  order_moves(3);
  // In a list of captures only the second killer, 3-7, moves up; 4-8 keeps its place.
  EXPECT_EQ(order_of(3), "3-7 1-5 2-6 4-8");
}

TEST_F(Ordering, KillerScoresByTheSideToMove) {
  record_killer(move(1, 5), 10, 3);
  record_killer(move(2, 6), 30, 3);
  record_killer(move(3, 7), 20, 3);
  EXPECT_EQ(killer_table[3].first.from, 2);
  EXPECT_EQ(killer_table[3].second.from, 3);
  record_killer(move(2, 6), -500, 3);  // the first killer again: nothing changes
  EXPECT_EQ(killer_table[3].first.key, 30);

  record_killer(move(1, 5), 10, 4);
  record_killer(move(2, 6), -30, 4);  // even plies prefer lower scores
  record_killer(move(3, 7), 40, 4);
  EXPECT_EQ(killer_table[4].first.from, 2);
  // At an even ply 40 scores worse than 10, so it displaces neither slot.
  EXPECT_EQ(killer_table[4].second.from, 1);

  record_best_move(move(2, 6), 0, 4);
  // A best move equal to the ply's first killer is not stored.
  EXPECT_EQ(best_move_table[4].from, 0);
  record_best_move(move(3, 7), 0, 4);
  EXPECT_EQ(best_move_table[4].from, 3);
}

TEST_F(Ordering, SeedingFromThePrincipalVariation) {
  record_killer(move(9, 13), 0, 8);
  pv_table[1][1] = move(1, 5);
  pv_table[1][2] = move(2, 9, 1);
  pv_table[1][3] = move(3, 7);
  pv_table[1][4] = move(4, 8);
  pv_table[1][5].from = 0;
  seed_killers_from_pv(100, 3);
  EXPECT_EQ(killer_table[1].first.from, 1);
  EXPECT_EQ(killer_table[1].first.key, 100 - 290);
  EXPECT_EQ(killer_table[1].second.from, 0);
  EXPECT_EQ(killer_table[2].first.from, 0);  // a capture empties its ply
  EXPECT_EQ(killer_table[2].first.key, 32000);
  EXPECT_EQ(killer_table[3].first.from, 3);
  EXPECT_EQ(killer_table[4].first.from, 0);  // beyond the limit
  EXPECT_EQ(killer_table[8].first.from, 0);
  EXPECT_EQ(killer_table[8].first.key, 32000);
  // Emptied slots get the worst key for their ply: 32000 at even plies, -32000 at odd ones.
  EXPECT_EQ(killer_table[9].second.key, -32000);
}

TEST_F(Ordering, UpdatePvTakesTheChildLine) {
  pv_table[3][3] = move(7, 11);
  pv_table[3][4] = move(8, 12);
  pv_table[3][5] = move(9, 13);
  pv_table[3][6].from = 0;
  pv_table[2][5] = move(30, 30);  // stale entry past the new line
  // The move goes to [2][2] and the child row from [3][3] is copied after it up to its terminator,
  // overwriting [2][5]; [3][3] is then cleared.
  update_pv(move(1, 5), 2);
  EXPECT_EQ(pv_table[2][2].from, 1);
  EXPECT_EQ(pv_table[2][3].from, 7);
  EXPECT_EQ(pv_table[2][4].from, 8);
  EXPECT_EQ(pv_table[2][5].from, 9);
  EXPECT_EQ(pv_table[2][6].from, 0);
  EXPECT_EQ(pv_table[3][3].from, 0);
  update_pv(move(2, 6), kMaxPly);  // the last row has no child
  EXPECT_EQ(pv_table[kMaxPly][kMaxPly].from, 2);
}

TEST_F(Ordering, RootMovesByRootScoreThenUnscoredInGenerationOrder) {
  set_up_start_board();
  // Generated: 24-19 24-20 23-18 23-19 22-17 22-18 21-17.
  root_from[0] = 22, root_to[0] = 18, root_scores[0] = -400;
  root_from[1] = 23, root_to[1] = 19, root_scores[1] = 300;
  root_from[2] = 21, root_to[2] = 17, root_scores[2] = -32760;  // still above unscored moves
  current_ply = 1;
  EXPECT_EQ(generate_moves(kWhite), 7);
  // Scored root moves come first by falling root score, then unscored ones in generation order.
  EXPECT_EQ(order_of(1), "23-19 22-18 21-17 24-19 24-20 23-18 22-17");
  EXPECT_EQ(move_lists[1][3].key, kUnscoredRootKey - 0);
  // Unscored keys fall by one per generation index: 24-19 has index 0 and 22-17 index 4.
  EXPECT_EQ(move_lists[1][6].key, kUnscoredRootKey - 4);
}

TEST_F(Ordering, FollowedPrincipalVariationPutsItsCaptureFirst) {
  // White man 27 can take 23 (landing 18) or 24 (landing 20).
  set_up_board({{27, kWhiteMan}, {23, kBlackMan}, {24, kBlackMan}});
  current_ply = 4;
  pv_table[1][4] = move(27, 20, 1);
  follow_pv = 1;
  ASSERT_EQ(generate_moves(kWhite), 2);
  // With follow_pv set, the capture stored at pv_table[1][4] leads the list at ply 4.
  EXPECT_EQ(order_of(4), "27-20 27-18");
}

TEST(SortMoves, EqualKeysKeepTheirOrder) {
  std::mt19937 random(5);
  std::vector<MoveRecord> list(200);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i] = move(int(i % 32) + 1, int(i % 7) + 1);
    list[i].spare = uint8_t(i);
    // Keys take only nine values, so most records tie, and spare, holding the original index,
    // shows whether ties kept their order.
    list[i].key = int16_t(int(random() % 9) * 1000 - 4000);
  }
  std::vector<MoveRecord> expected = list;
  std::stable_sort(expected.begin(), expected.end(), [](const MoveRecord& a, const MoveRecord& b) {
    return compare_move_keys(a, b) < 0;
  });
  sort_move_list(list.data(), int(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].key, expected[i].key);
    EXPECT_EQ(list[i].spare, expected[i].spare);
  }
}

}  // namespace
