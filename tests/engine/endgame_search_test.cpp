#include <gtest/gtest.h>

#include <string>

#include "engine/endgame_tables.h"
#include "engine/think.h"
#include "search_fixture.h"

namespace {

using namespace search_test;

class EndgameSearch : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    ASSERT_TRUE(load_endgame_tables(KELVORO_GAME_DIR).empty());
  }
};

}  // namespace

TEST_F(EndgameSearch, FourPiecesTakeTheirScoreFromTheTables) {
  // Three kings on c1, e1 and g1 against a king on b8: the table gives a win in 19 plies,
  // which the search sees after its first move, at ply 2: 32000 - 19 - 1.
  set_up_board({{30, kWhiteKing}, {31, kWhiteKing}, {32, kWhiteKing}, {1, kBlackKing}});
  max_search_depth = 4;
  const int index = think(kWhite);
  ASSERT_GE(index, 0);
  EXPECT_EQ(last_score, 31980);
  // The same for Black, the pieces turned and exchanged.
  set_up_board({{3, kBlackKing}, {2, kBlackKing}, {1, kBlackKing}, {32, kWhiteKing}});
  ASSERT_GE(think(kBlack), 0);
  EXPECT_EQ(last_score, 31980);
  // A lone king holding the long diagonal: a draw.
  set_up_board({{1, kWhiteKing}, {2, kWhiteKing}, {3, kWhiteKing}, {29, kBlackKing}});
  ASSERT_GE(think(kWhite), 0);
  EXPECT_EQ(last_score, 0);
}
