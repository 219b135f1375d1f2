// The evaluation of a position for White equals that of the half-turned,
// colour-swapped position for Black, wherever the rules are mirrored.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/evaluation_terms.h"
#include "evaluation_position.h"

namespace {

// Squares where a black man meets a Black rule that is not White's mirror
// (runaways on 17 and 20..25, the free path on 8 and 9, the formation on 23).
const std::set<int> kBlackOnlyRuleSquares = {8, 9, 17, 20, 21, 22, 23, 24, 25};

bool touches_one_colour_rule(const Board& b) {
  for (int s : kBlackOnlyRuleSquares) {
    if (b[s] == kBlackMan) return true;
    if (b[kBoardCells - s] == kWhiteMan) return true;
  }
  // The formation scored only for White, and its turned form.
  auto formation = [&b](uint8_t own, uint8_t enemy, bool turned) {
    auto at = [&](int n) { return b[turned ? kBoardCells - n : n]; };
    return (at(7) == enemy && at(12) == own && at(16) == own && at(20) == own) ||
           (at(26) == own && at(21) == enemy && at(17) == enemy && at(13) == enemy);
  };
  return formation(kWhiteMan, kBlackMan, false) || formation(kBlackMan, kWhiteMan, true);
}

std::string describe(const Board& b) {
  std::string text;
  for (int s = 1; s <= kSquares; ++s)
    if (b[s] != kEmpty) text += (b[s] == kWhiteMan ? " W" : " B") + std::to_string(s);
  return text;
}

class Symmetry : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_evaluation_state();
    ASSERT_TRUE(load_parameter_file(std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par"));
    // A man table with no symmetry of its own, so a mirroring fault shows.
    for (int s = 1; s <= 28; ++s) active_man_table[s] = static_cast<uint8_t>((s * 37) % 23);
  }
};

TEST_F(Symmetry, TurnedPositionScoresTheSameForTheOtherColour) {
  std::mt19937 rng(20261215);
  int checked = 0;
  for (int trial = 0; trial < 20000 && checked < 3000; ++trial) {
    Board b{};
    b[0] = kOffBoard;
    const int men = 2 + static_cast<int>(rng() % 18);
    for (int i = 0; i < men; ++i) {
      const bool white = rng() % 2;
      // No man on its crowning row.
      const int s = white ? 5 + static_cast<int>(rng() % 28) : 1 + static_cast<int>(rng() % 28);
      b[s] = white ? kWhiteMan : kBlackMan;
    }
    if (touches_one_colour_rule(b)) continue;
    ++checked;
    game_phase = static_cast<uint8_t>(rng() % 3);
    variant_type1 = rng() % 4 == 0;
    variant_type2 = !variant_type1 && rng() % 3 == 0;

    for (int ply : {1, 2}) {
      std::memcpy(search_board, b, sizeof b);
      recount_pieces();
      const int white_score = evaluate_at_ply(kWhite, ply);
      const int white_runaways = eval_runaways(kWhite);
      const int white_back_rank = eval_back_rank(kWhite);
      const int white_structure = eval_structure(kWhite);
      const int white_knowledge = eval_men_only_knowledge(kWhite);
      turn_board();
      const int black_score = evaluate_at_ply(kBlack, ply);
      EXPECT_EQ(eval_runaways(kBlack), white_runaways) << describe(b) << " ply " << ply;
      EXPECT_EQ(eval_back_rank(kBlack), white_back_rank) << describe(b) << " ply " << ply;
      EXPECT_EQ(eval_structure(kBlack), white_structure) << describe(b) << " ply " << ply;
      EXPECT_EQ(eval_men_only_knowledge(kBlack), white_knowledge) << describe(b) << " ply " << ply;
      ASSERT_EQ(black_score, white_score) << describe(b) << " ply " << ply;
    }
  }
  EXPECT_GE(checked, 1000);
}

}  // namespace
