#include <gtest/gtest.h>

#include "engine/evaluation_terms.h"
#include "evaluation_position.h"

namespace {

// Side White is to move at odd plies.
int32_t runaways(int side, bool white_moves) {
  current_ply = white_moves == (side == kWhite) ? 3 : 4;
  return eval_runaways(side);
}

TEST(Runaways, ScaledByTheSideToMove) {
  const struct {
    const char* name;
    Pieces pieces;
    int white_to_move, black_to_move;  // for side White
  } cases[] = {
      // +75 doubled, cut to 125, raised by half when White moves.
      {"man on 6, 1 and 2 empty", {{6}, {}, {}, {}}, 187, 125},
      // With Black to move a black man behind it stops the +75.
      {"man on 6, black man on 9", {{6}, {}, {9}, {}}, 187, 0},
      {"black man on 27, 32 and 31 empty", {{}, {}, {27}, {}}, -125, -187},
      // W15 with its path empty: 15 + 15 + 10, doubled, raised for White to move.
      {"man on 15", {{15}, {}, {}, {}}, 120, 80},
      {"black man on 18", {{}, {}, {18}, {}}, -80, -120},
      {"man on 15, a black king", {{15}, {}, {}, {32}}, 0, 0},
  };
  for (const auto& c : cases) {
    place(c.pieces);
    EXPECT_EQ(runaways(kWhite, true), c.white_to_move) << c.name;
    EXPECT_EQ(runaways(kWhite, false), c.black_to_move) << c.name;
    EXPECT_EQ(runaways(kBlack, true), -c.white_to_move) << c.name;
  }
}

// Rules written for one colour with a different counterpart for the other:
// the turned position does not score the same for the other colour.
TEST(OneColourRules, BuiltAsWritten) {
  clear_evaluation_state();

  // Black's man on 25 reads square 16 where White's man on 8 reads 15.
  place({{29, 22}, {}, {25, 16}, {}});
  EXPECT_EQ(runaways(kWhite, true), 2 * (5 - 35));
  turn_board();
  EXPECT_EQ(runaways(kBlack, false), 15);

  // Black's rule on the man on 23 gives 40 where White's on 10 gives 30.
  game_phase = 1;
  place({{10}, {}, {}, {}});
  current_ply = 3;
  EXPECT_EQ(eval_back_rank(kWhite), 30);
  turn_board();
  current_ply = 4;
  EXPECT_EQ(eval_back_rank(kBlack), 40);

  // The long-diagonal king values need two white men and two white kings.
  place({{29, 30}, {18, 11}, {}, {2}});
  EXPECT_EQ(eval_piece_square(kWhite), 10 + 10 + 0);
  turn_board();
  EXPECT_EQ(eval_piece_square(kBlack), 1 + 1 - 1);

  // A white king facing an empty square counts as threatened; a black one does not.
  place({{}, {18}, {1}, {}});
  game_phase = 3;
  last_to_square = 0;
  const int quiet = evaluate_at_ply(kWhite, 3);
  last_to_square = 18;
  EXPECT_EQ(evaluate_at_ply(kWhite, 3), quiet - 100);
  turn_board();
  last_to_square = 0;
  const int turned_quiet = evaluate_at_ply(kBlack, 3);
  last_to_square = 15;
  EXPECT_EQ(evaluate_at_ply(kBlack, 3), turned_quiet);
}

}  // namespace
