#include "engine/transposition_table.h"

#include <gtest/gtest.h>

#include "engine/board.h"
#include "engine/search_state.h"

namespace {

constexpr uint8_t kExact = 1;       // search_max, exact, search for White
constexpr uint8_t kLower = 3;       // search_max, lower bound
constexpr uint8_t kUpper = 5;       // search_max, upper bound
constexpr uint8_t kDecisive = 100;  // search_max, won or lost

class TranspositionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    hash_size_option = 1;
    resize_hash_table();
    position_key = 0x12345678;
    position_lock = 0x0badf00d;
    piece_counts[1] = 2;
    piece_counts[3] = 2;
    piece_counts[2] = piece_counts[4] = 0;
    search_game_ply = 10;
    iteration_depth = 8;
  }
  void TearDown() override {
    free_hash_tables();
    hash_size_option = 100;
  }
  // Stores with the game ply and iteration depth that give the depth stamp.
  void store_at(int depth_stamp, uint8_t kind, int16_t score, int ply = 5) {
    iteration_depth = depth_stamp - search_game_ply;
    store_hash_entry(score, ply, kind, 22, 18);
  }
  int16_t stored_score() { return transposition_table[entry_index()].score; }
  uint32_t entry_index() { return static_cast<uint32_t>(position_key) % hash_entry_count; }
};

TEST_F(TranspositionTable, ClearedTableAnswersNothing) {
  store_hash_entry(40, 5, kExact, 22, 18);
  ASSERT_NE(probe_hash_table(5), nullptr);
  clear_hash_table();
  EXPECT_EQ(probe_hash_table(5), nullptr);
}

TEST_F(TranspositionTable, ProbeFindsTheEntryWithItsFields) {
  store_hash_entry(-75, 5, kLower, 22, 18);
  const HashEntry* entry = probe_hash_table(5);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->score, -75);
  EXPECT_EQ(entry->from, 22);
  EXPECT_EQ(entry->to, 18);
  EXPECT_EQ(entry->kind, kLower);
  EXPECT_EQ(entry->ply_stamp, 15);
  EXPECT_EQ(entry->depth_stamp, 18);
}

TEST_F(TranspositionTable, ProbeNeedsTheLock) {
  store_hash_entry(40, 5, kExact, 22, 18);
  position_lock ^= 1;
  EXPECT_EQ(probe_hash_table(5), nullptr);
}

// Stored at ply 5 with game ply 10 (ply stamp 15), depth stamp 18.
struct HitCase {
  uint8_t kind;
  int probe_ply;
  int probe_depth;  // iteration depth at the probe; cur = 10 + depth
  bool hit;
};

TEST_F(TranspositionTable, HitRuleByPlyParityAndDepth) {
  const HitCase cases[] = {
      {kExact, 5, 8, true},     {kExact, 5, 7, true},    {kExact, 5, 9, false},
      {kExact, 3, 8, false},    {kDecisive, 3, 8, true}, {kDecisive, 7, 8, true},
      {kDecisive, 4, 8, false}, {kExact, 4, 8, false},   {kDecisive, 3, 9, false},
      {kUpper, 5, 8, true},
  };
  for (const HitCase& c : cases) {
    clear_hash_table();
    iteration_depth = 8;
    store_hash_entry(40, 5, c.kind, 22, 18);
    iteration_depth = c.probe_depth;
    EXPECT_EQ(probe_hash_table(c.probe_ply) != nullptr, c.hit)
        << "kind " << int(c.kind) << " ply " << c.probe_ply << " depth " << c.probe_depth;
  }
}

TEST_F(TranspositionTable, NothingIsStoredWithThreePieces) {
  piece_counts[3] = 1;
  store_hash_entry(40, 5, kExact, 22, 18);
  EXPECT_EQ(transposition_table[entry_index()].kind, 0);
  EXPECT_EQ(probe_hash_table(5), nullptr);
}

TEST_F(TranspositionTable, NothingIsStoredFromDepthStamp255) {
  store_at(255, kExact, 40);
  EXPECT_EQ(transposition_table[entry_index()].kind, 0);
}

// An entry (old kind at old depth stamp, ply 5) and a new store (kind at depth stamp).
struct ReplaceCase {
  uint8_t old_kind;
  int old_stamp;
  uint8_t new_kind;
  int new_stamp;
  bool replaced;
};

TEST_F(TranspositionTable, ReplacementRule) {
  const ReplaceCase cases[] = {
      // An exact entry of this iteration stays against a bound of the same iteration.
      {kExact, 18, kLower, 18, false},
      {kExact, 18, kUpper, 18, false},
      {kExact, 18, kExact, 18, false},
      // A later iteration or move replaces a non-decisive entry.
      {kExact, 18, kLower, 19, true},
      // A bound is replaced by any entry of its iteration, and by an exact one a stamp below.
      {kLower, 18, kUpper, 18, true},
      {kLower, 18, kExact, 17, true},
      {kLower, 18, kUpper, 17, false},
      {kLower, 18, kExact, 16, false},
      // A decisive store replaces what is not decisive.
      {kExact, 30, kDecisive, 18, true},
      // A decisive entry gives way to a non-decisive one only beyond 16 stamps.
      {kDecisive, 40, kExact, 41, false},
      {kDecisive, 40, kExact, 56, false},
      {kDecisive, 40, kExact, 57, true},
      {kDecisive, 40, kExact, 24, false},
      {kDecisive, 40, kExact, 23, true},
      // Entries from far later in the game give way.
      {kExact, 60, kLower, 43, true},
      {kExact, 60, kLower, 44, false},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.old_kind) << "@" << c.old_stamp << " by "
                                      << int(c.new_kind) << "@" << c.new_stamp);
    clear_hash_table();
    store_at(c.old_stamp, c.old_kind, 111);
    ASSERT_EQ(stored_score(), 111);
    store_at(c.new_stamp, c.new_kind, 222);
    EXPECT_EQ(stored_score() == 222, c.replaced)
        << int(c.old_kind) << "@" << c.old_stamp << " by " << int(c.new_kind) << "@" << c.new_stamp;
  }
}

TEST_F(TranspositionTable, SameKindNearerTheRootReplaces) {
  store_hash_entry(111, 7, kExact, 22, 18);
  store_hash_entry(222, 9, kExact, 22, 18);
  EXPECT_EQ(stored_score(), 111);
  store_hash_entry(333, 5, kExact, 22, 18);
  EXPECT_EQ(stored_score(), 333);
}

TEST_F(TranspositionTable, HighStampsCompareUnsigned) {
  search_game_ply = 120;
  iteration_depth = 10;
  store_hash_entry(40, 5, kExact, 22, 18);
  EXPECT_EQ(transposition_table[entry_index()].depth_stamp, 130);
  EXPECT_NE(probe_hash_table(5), nullptr);
  iteration_depth = 11;
  EXPECT_EQ(probe_hash_table(5), nullptr);
}

TEST_F(TranspositionTable, SmallestSizeKeepsEverySlotInRange) {
  EXPECT_EQ(hash_entry_count, 1310u);
  for (uint32_t key : {0u, 1309u, 1310u, 0xffffffffu, 0x80000000u}) {
    SCOPED_TRACE(::testing::Message() << "key " << key);
    position_key = static_cast<int32_t>(key);
    position_lock = static_cast<int32_t>(key ^ 0x5555);
    clear_hash_table();
    store_hash_entry(7, 5, kExact, 22, 18);
    const HashEntry* entry = probe_hash_table(5);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_LT(entry - transposition_table, 1310);
  }
}

TEST_F(TranspositionTable, SlotIsTheKeyModuloTheEntriesAtEverySize) {
  for (const HashSize& size : kHashSizes) {
    hash_size_option = size.option;
    resize_hash_table();
    uint32_t key = 0x9e3779b9;
    for (int i = 0; i < 2000; ++i, key = key * 1664525u + 1013904223u) {
      for (uint32_t k : {key, 0u, 0xffffffffu, hash_entry_count - 1, hash_entry_count})
        ASSERT_EQ(hash_slot(static_cast<int32_t>(k)), k % hash_entry_count) << size.option;
    }
  }
}

TEST_F(TranspositionTable, ResizeEmptiesTheTableAndKeepsTheKeys) {
  for (int i = 0; i < 165; ++i) index_key_table[i] = lock_key_table[i] = i * 7919;
  store_hash_entry(40, 5, kExact, 22, 18);
  hash_size_option = 50;
  resize_hash_table();
  EXPECT_EQ(hash_entry_count, 65500u);
  EXPECT_EQ(probe_hash_table(5), nullptr);
  for (int i = 0; i < 165; ++i) {
    EXPECT_EQ(index_key_table[i], i * 7919);
    EXPECT_EQ(lock_key_table[i], i * 7919);
  }
}

}  // namespace
