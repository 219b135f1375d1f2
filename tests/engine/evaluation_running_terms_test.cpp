// The running terms that make_move keeps equal the evaluation's own count.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "evaluation_position.h"
#include "support/test_keys.h"

namespace {

TEST(RunningTerms, MakeMoveKeepsWhatTheEvaluationCounts) {
  load_test_keys();
  ASSERT_TRUE(load_parameter_file(std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par"));
  // A fixed seed replays the same 150 random games on every run, so a failing game and ply can be
  // reproduced.
  std::mt19937 rng(7);
  iteration_depth = 0;
  depth_adjust = 0;
  int compared = 0;
  for (int game = 0; game < 150; ++game) {
    start_position();
    root_side = static_cast<uint8_t>(game % 2);
    // The game index picks the man table in turn, cycling through all kManTables, while root_side
    // alternates between the two values by parity.
    std::memcpy(active_man_table, man_tables[game % kManTables], sizeof active_man_table);
    // The running terms are built once here for root_side; from then on only make_move updates
    // them.
    piece_square_score = eval_piece_square(root_side);
    tempo_score = eval_tempo(root_side);
    count_zone_men(root_side);
    uint8_t root_king_table[kBoardCells];
    // The root king table is kept, both to tell when the material has changed it and to restore it
    // after each ply.
    std::memcpy(root_king_table, king_table, sizeof king_table);

    init_move_lists();
    bool crowned = false;
    int side = kWhite;
    for (int ply = 0; ply < 120; ++ply) {
      current_ply = 2;
      const int n = generate_moves(side);
      // A side with no move ends the game early.
      if (n == 0) break;
      const int kings_before = piece_counts[kWhiteKing] + piece_counts[kBlackKing];
      make_move(static_cast<int>(rng() % n));
      // Once any king appears, crowned stays true for the rest of the game.
      crowned = crowned || piece_counts[kWhiteKing] + piece_counts[kBlackKing] > kings_before;
      side = 1 - side;

      const int32_t kept_piece_square = piece_square_score;
      uint8_t kept_zones[10], kept_centre[2];
      std::memcpy(kept_zones, zone_counts, sizeof kept_zones);
      std::memcpy(kept_centre, centre_sums, sizeof kept_centre);

      // King values stay those of the root unless the material changes their form.
      const int32_t counted = eval_piece_square(root_side);
      if (std::memcmp(king_table, root_king_table, sizeof king_table) == 0) {
        ASSERT_EQ(kept_piece_square, counted) << "game " << game << " ply " << ply;
        ++compared;
      }
      // Restored so each ply's recount starts from the root values.
      std::memcpy(king_table, root_king_table, sizeof king_table);
      // A man crowned in the search stays counted as a man here until the next root.
      if (!crowned) {
        ASSERT_EQ(tempo_score, eval_tempo(root_side)) << "game " << game << " ply " << ply;
        count_zone_men(root_side);
        ASSERT_EQ(std::memcmp(kept_zones, zone_counts, sizeof kept_zones), 0) << game;
        ASSERT_EQ(std::memcmp(kept_centre, centre_sums, sizeof kept_centre), 0) << game;
      }
      // count_zone_men overwrote both arrays, so make_move's own values are put back before it
      // carries on updating them.
      std::memcpy(zone_counts, kept_zones, sizeof kept_zones);
      std::memcpy(centre_sums, kept_centre, sizeof kept_centre);
    }
  }
  // Of at most 150 × 120 = 18000 plies, more than 5000 must actually be compared.
  EXPECT_GT(compared, 5000);
}

}  // namespace
