/*
 * Checks that make_move keeps up to date, move by move, everything a later full count would give:
 * the hash key and lock, the piece counts and the running evaluation terms. terms_from_scratch
 * recounts those terms from search_board; start_terms loads them the way the root does, and tests
 * then compare the running values with a fresh recount after each move. Piece-square score and
 * material are compared as changes from the root, tempo, zones and centre sums as absolute values.
 */
#include "engine/make_move.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/move_generation.h"
#include "engine/move_ordering.h"
#include "engine/search_state.h"
#include "support/board_setup.h"
#include "support/test_keys.h"

namespace {

constexpr uint8_t W = kWhiteMan, WK = kWhiteKing, B = kBlackMan, BK = kBlackKing;

// Codes 1 and 2 are White's man and king; empty squares are skipped before this is asked.
int colour(uint8_t code) {
  return code <= 2 ? kWhite : kBlack;
}
// White's men read the man tables mirrored: a white man on 6 reads cell 27, on 1 cell 32.
int man_square(uint8_t code, int s) {
  return colour(code) == kWhite ? 33 - s : s;
}

// The running terms of search_board from scratch, for root_side.
struct Terms {
  int32_t piece_square = 0, tempo = 0, material = 0;
  uint8_t zones[10] = {};
  uint8_t centre[2] = {};
};

// Signs are relative to root_side. A man counts 1 in material and feeds the tempo, zone and centre
// terms; a king counts 3 and reads king_table on its own square, with no mirroring. Zones 0 to 4
// are the root side's, 5 to 9 the other side's.
Terms terms_from_scratch() {
  Terms t;
  for (int s = 1; s <= 32; ++s) {
    const uint8_t code = search_board[s];
    if (!code) continue;
    const bool own = colour(code) == root_side;
    const int sign = own ? 1 : -1;
    if (is_man(code)) {
      const int m = man_square(code, s);
      t.piece_square += sign * active_man_table[m];
      t.tempo += sign * row_table[m];
      ++t.zones[(own ? 0 : 5) + zone_table[m]];
      t.centre[own ? 0 : 1] += centre_table[m];
      t.material += sign;
    } else {
      t.piece_square += sign * king_table[s];
      t.material += sign * 3;
    }
  }
  return t;
}

class MakeMove : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded values below 50 make any missed or doubled table read show up as a change in the
    // score.
    load_test_keys();
    std::mt19937 random(11);
    for (int s = 0; s < kBoardCells; ++s) {
      active_man_table[s] = uint8_t(random() % 50);
      king_table[s] = uint8_t(random() % 50);
    }
    // Search globals set to known values before each test.
    root_side = kWhite;
    iteration_depth = 0;
    follow_pv = 0;
    hash_move_from = 0;
    depth_adjust = 0;
  }
  void TearDown() override {
    // Zeroed so the random tables do not reach other tests.
    std::memset(active_man_table, 0, sizeof active_man_table);
    std::memset(king_table, 0, sizeof king_table);
  }

  // Running terms as think sets them up at the root.
  void start_terms() {
    const Terms t = terms_from_scratch();
    piece_square_score = t.piece_square;
    tempo_score = t.tempo;
    // The running material balance starts at zero at the root; root_terms_ keeps the absolute
    // count to compare against.
    material_balance = 0;
    std::memcpy(zone_counts, t.zones, sizeof zone_counts);
    std::memcpy(centre_sums, t.centre, sizeof centre_sums);
    root_terms_ = t;
  }

  Terms root_terms_;
};

TEST_F(MakeMove, EmptyBoardHasZeroKeys) {
  set_up_board({});
  compute_hash_keys();
  EXPECT_EQ(position_key, 0);
  EXPECT_EQ(position_lock, 0);
}

// The man takes 7 landing on 2, where it crowns, then goes on as a king to take 9 and end on 13.
TEST_F(MakeMove, CrownedInCaptureEndsAsKingWithKingKeys) {
  set_up_board({{11, W}, {7, B}, {9, B}});
  compute_hash_keys();
  start_terms();
  init_move_lists();
  current_ply = 2;
  ASSERT_EQ(generate_moves(kWhite), 1);
  make_move(0);
  EXPECT_EQ(search_board[13], WK);
  EXPECT_EQ(search_board[11], kEmpty);
  EXPECT_EQ(search_board[7], kEmpty);
  EXPECT_EQ(search_board[9], kEmpty);
  EXPECT_EQ(search_board[0], kOffBoard);
  EXPECT_EQ(piece_counts[W], 0);
  EXPECT_EQ(piece_counts[WK], 1);
  EXPECT_EQ(piece_counts[B], 0);
  // With one king left, on 13, the key and the lock are its own table entries, at code 2 × 32 +
  // square.
  EXPECT_EQ(position_key, index_key_table[2 * 32 + 13]);
  EXPECT_EQ(position_lock, lock_key_table[2 * 32 + 13]);
  EXPECT_EQ(material_balance, 2 + 2);  // two men taken, a man become a king
  EXPECT_EQ(last_to_square, 13);
}

TEST_F(MakeMove, CrownedManStaysCountedAsManInTempoAndZones) {
  set_up_board({{6, W}, {20, B}});
  start_terms();
  init_move_lists();
  current_ply = 2;
  ASSERT_EQ(generate_moves(kWhite), 2);  // 6-1, 6-2
  make_move(0);
  ASSERT_EQ(search_board[1], WK);
  // Tempo and zones count a white man on square 1 (read at 32); piece-square and material a king.
  EXPECT_EQ(tempo_score, root_terms_.tempo + row_table[32] - row_table[27]);
  uint8_t zones[10];
  std::memcpy(zones, root_terms_.zones, sizeof zones);
  // The man's zone moves from cell 27 to cell 32, both read as a man.
  --zones[zone_table[27]];
  ++zones[zone_table[32]];
  EXPECT_EQ(std::memcmp(zone_counts, zones, sizeof zones), 0);
  const Terms now = terms_from_scratch();
  EXPECT_EQ(piece_square_score - root_terms_.piece_square,
            now.piece_square - root_terms_.piece_square);
  // Crowning adds 2: a king counts 3 against a man's 1.
  EXPECT_EQ(material_balance, 2);
}

TEST_F(MakeMove, PromotionExtensionNearTheHorizon) {
  set_up_board({{6, W}, {20, B}});
  material_balance = 0;
  promotion_extension = 0;
  init_move_lists();
  current_ply = 5;
  iteration_depth = 6;  // 5 - 0 - 0 > 4
  ply_extensions[6] = 0;
  ASSERT_EQ(generate_moves(kWhite), 2);
  make_move(0);
  EXPECT_EQ(promotion_extension, 2);

  // With a king already on the board, crowning brings no extension.
  set_up_board({{6, W}, {20, B}, {30, WK}});  // White already has a king
  material_balance = 0;
  promotion_extension = 0;
  const int n = generate_moves(kWhite);
  int crowning = -1;
  // The crowning move is looked up, since the extra king changes where it falls in the list.
  for (int i = 0; i < n; ++i)
    if (move_lists[5][i].from == 6 && move_lists[5][i].to == 1) crowning = i;
  ASSERT_GE(crowning, 0);
  make_move(crowning);
  EXPECT_EQ(search_board[1], WK);
  EXPECT_EQ(promotion_extension, 0);
}

// Random games from the start: keys, counts and terms stay what a full count gives.
TEST_F(MakeMove, KeepsKeysCountsAndTermsOverRandomGames) {
  std::mt19937 random(3);
  int crownings = 0;
  for (int game = 0; game < 200; ++game) {
    set_up_start_board();
    root_side = uint8_t(game % 2);
    compute_hash_keys();
    start_terms();
    bool crowned = false;
    int side = kWhite;
    init_move_lists();
    for (int ply = 0; ply < 150; ++ply) {
      // Kept at 2 so every ply builds its list at the same level.
      current_ply = 2;
      const int n = generate_moves(side);
      if (n == 0) break;
      const int kings_before = piece_counts[WK] + piece_counts[BK];
      make_move(int(random() % n));
      const int32_t key = position_key, lock = position_lock;
      // The running key and lock are compared with a full recomputation after each move.
      compute_hash_keys();
      ASSERT_EQ(key, position_key) << "game " << game << " ply " << ply;
      ASSERT_EQ(lock, position_lock);
      uint8_t counts[5];
      std::memcpy(counts, piece_counts, sizeof counts);
      // The same check for the piece counts.
      recount_pieces();
      ASSERT_EQ(std::memcmp(counts, piece_counts, sizeof counts), 0);
      const Terms now = terms_from_scratch();
      ASSERT_EQ(piece_square_score - root_terms_.piece_square,
                now.piece_square - root_terms_.piece_square);
      ASSERT_EQ(material_balance, now.material - root_terms_.material);
      // Crowning leaves tempo, zones and centre sums as they were: compare until the first.
      crowned = crowned || piece_counts[WK] + piece_counts[BK] > kings_before;
      if (!crowned) {
        ASSERT_EQ(tempo_score, now.tempo);
        ASSERT_EQ(std::memcmp(zone_counts, now.zones, sizeof zone_counts), 0);
        ASSERT_EQ(std::memcmp(centre_sums, now.centre, sizeof centre_sums), 0);
      }
      side = 1 - side;
    }
    if (crowned) ++crownings;
  }
  // More than 50 of the 200 games must crown, so the crowning path is really exercised.
  EXPECT_GT(crownings, 50);
}

}  // namespace
