#include <gtest/gtest.h>

#include "engine/evaluation_terms.h"
#include "evaluation_position.h"

namespace {

// White to move at an odd ply for side White, at an even ply for side Black.
int16_t knowledge(int side, bool white_moves) {
  const bool odd = white_moves == (side == kWhite);
  current_ply = odd ? 3 : 4;
  return eval_men_only_knowledge(side);
}

TEST(MenOnlyKnowledge, StartPositionGivesNothingEitherSideToMove) {
  start_position();
  for (int side : {kWhite, kBlack})
    for (bool white_moves : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "side " << side << ", white moves " << white_moves);
      EXPECT_EQ(knowledge(side, white_moves), 0);
    }
}

TEST(MenOnlyKnowledge, PatternsScoreForTheSideToMove) {
  const struct {
    const char* name;
    Pieces pieces;
    int white_view;  // with White to move
  } cases[] = {
      // W18 W15 W11, 8 empty, 3 and 12 held, 16 empty.
      {"pattern 7", {{18, 15, 11}, {}, {3, 12}, {}}, 180},
      // 16 held by White needs 19 and 20 as well.
      {"pattern 7 with W16 alone", {{18, 15, 11, 16}, {}, {3, 12}, {}}, 0},
      {"pattern 7 with W16 W19 W20", {{18, 15, 11, 16, 19, 20}, {}, {3, 12}, {}}, 180},
      // Pattern 14: square 14 held gives 120 without looking at 17 and 18.
      {"pattern 14, 14 held", {{19, 15, 10, 14}, {}, {9, 1, 2}, {}}, 120},
      {"pattern 14, W17 W18", {{19, 15, 10, 17, 18}, {}, {9, 1, 2}, {}}, 120},
      {"pattern 14, nothing more", {{19, 15, 10, 17}, {}, {9, 1, 2}, {}}, 0},
      // Pattern 3: W29 W25, 22 empty, B18; B17, 26 held, 13 empty.
      {"pattern 3", {{29, 25, 26}, {}, {18, 17}, {}}, 120},
      // Pattern 1's entry holds but its list ends without a score (B19 with 15
      // empty); pattern 17 then scores.
      {"pattern 1 passes to 17", {{13, 9, 11, 16, 20, 24}, {}, {1, 2, 3, 10, 19}, {}}, 120},
      // Pattern 2's second block: B9, 18 held, 5 empty; 1 empty gives 180.
      {"pattern 2, E1", {{21, 17, 18}, {}, {10, 9}, {}}, 180},
      {"pattern 2, 1 held", {{21, 17, 18}, {}, {10, 9, 1}, {}}, 120},
  };
  for (const auto& c : cases) {
    place(c.pieces);
    EXPECT_EQ(knowledge(kWhite, true), c.white_view) << c.name;
    EXPECT_EQ(knowledge(kBlack, true), -c.white_view) << c.name;
    // The turned position with Black to move mirrors every score.
    turn_board();
    EXPECT_EQ(knowledge(kWhite, false), -c.white_view) << c.name;
    EXPECT_EQ(knowledge(kBlack, false), c.white_view) << c.name;
    // With the other side to move the White list is not read.
    EXPECT_EQ(knowledge(kWhite, true), 0) << c.name;
  }
}

}  // namespace
