#include <gtest/gtest.h>

#include "engine/evaluation.h"
#include "evaluation_position.h"

namespace {

struct EndingCase {
  const char* name;
  Pieces pieces;
  int expected;  // for White's kings
};

// Written for White's kings; each runs again turned, for Black's.
const EndingCase kCases[] = {
    {"king on 1, men beyond the diagonal", {{}, {1}, {8, 12, 16}, {}}, 30000},
    {"king on 28 instead", {{}, {28}, {8, 12, 16}, {}}, 30000},
    {"kings on both ends", {{}, {1, 28}, {8, 12, 16}, {}}, 0},
    {"a man below the limit of case 1", {{}, {1}, {8, 12, 15}, {}}, 0},
    // With the gate of case 1 holding, case 2 is not tried even if it holds.
    {"case 1 decides alone", {{}, {1, 2}, {8, 12, 23}, {}}, 0},
    {"4 with 8 empty and 11 held", {{}, {1}, {4, 11}, {}}, 0},
    {"4 with 8 held", {{}, {1}, {4, 8, 11}, {}}, 30000},
    {"a white piece next to a man", {{}, {1, 11}, {8, 12}, {}}, 0},
    {"white men on their side", {{29, 25}, {1}, {8, 12}, {}}, 30000},
    {"a white man on the limit", {{14}, {1}, {8, 12}, {}}, 30000},
    {"a white man beyond the limit", {{15}, {1}, {8, 12}, {}}, 0},
    // Four men: case 1 is skipped, case 2 decides.
    {"four men on case 2", {{}, {2}, {3, 4, 8, 12}, {}}, 30000},
    {"case 2, a man on its diagonal", {{}, {2}, {4, 8, 12, 20}, {}}, 0},
    // Case 3: four men need square 2 empty, three do not.
    {"case 3 with four men", {{}, {3}, {5, 9, 13, 6}, {}}, 30000},
    {"case 3 with four men and 2 held", {{}, {3}, {2, 5, 9, 13}, {}}, 0},
    {"case 3 with three men and 2 held", {{}, {3}, {2, 5, 9}, {}}, 30000},
    {"no gate", {{}, {18}, {5, 9}, {}}, 0},
};

TEST(WonEndings, KingsHoldingADiagonal) {
  for (const auto& c : kCases) {
    place(c.pieces);
    EXPECT_EQ(recognise_won_ending(piece_counts[kBlackMan], kWhite), c.expected) << c.name;
    turn_board();
    EXPECT_EQ(recognise_won_ending(piece_counts[kWhiteMan], kBlack), -c.expected) << c.name;
  }
}

}  // namespace
