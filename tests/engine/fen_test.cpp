#include "engine/fen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Any placement the set-up panel can make reads back from its own FEN, men on their crowning
// rows included; the one square that tells such a man is the first of them.
TEST(FenPositions, EveryPlacementReadsBackFromItsOwnText) {
  const struct {
    const char* fen;
    int crowning;  // man_on_crowning_row
  } cases[] = {
      {"W:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,c3,a3:Bh6,f6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8", 0},
      {"B:Wb8,c3:Bg1,d6", 1},
      {"W:Wc3:Bd6,a1", 29},
      {"B:WKb8,Kh8:BKa1,Kg1", 0},
      {"W:W:B", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    FenPosition position;
    std::string error;
    ASSERT_TRUE(parse_fen(c.fen, position, error)) << error;
    EXPECT_EQ(position.board[0], kOffBoard);
    EXPECT_EQ(man_on_crowning_row(position.board), c.crowning);
    FenPosition again;
    ASSERT_TRUE(parse_fen(fen_of(position), again, error)) << error;
    EXPECT_EQ(std::memcmp(again.board, position.board, sizeof(Board)), 0);
    EXPECT_EQ(again.side, position.side);
  }
  EXPECT_EQ(fen_of(new_game_position()),
            "W:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,c3,a3:Bh6,f6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8");
}

TEST(FenPositions, ATextThatIsNoPositionLeavesThePositionAlone) {
  FenPosition position = new_game_position();
  for (const char* text : {"", "W:Wa1", "X:Wa1:Bb8", "W:Wa1,a1:Bb8", "W:Wa2:Bb8", "W:Wa1:Wc1"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(parse_fen(text, position, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fen_of(position), fen_of(new_game_position()));
  }
}

}  // namespace
