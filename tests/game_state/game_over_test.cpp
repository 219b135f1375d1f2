// Whether a side can move, against the engine's own move generation, and when the game on show
// is over.
#include "game_state/game_over.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/board.h"
#include "engine/move_generation.h"
#include "game_state/game_state.h"

namespace {

int engine_move_count(const Board& board, int side) {
  std::memcpy(search_board, board, sizeof search_board);
  recount_pieces();
  return generate_root_moves(side);
}

TEST(SideCanMove, AgreesWithTheMoveGenerationOnRandomPositions) {
  init_move_lists();
  std::mt19937 random(5101);
  int blocked = 0;
  for (int n = 0; n < 20000; ++n) {
    Board board = {kOffBoard};
    // Few pieces, crowded boards and men on their far rows all come up.
    const int density = 1 + static_cast<int>(random() % 9);
    for (int s = 1; s <= kSquares; ++s) {
      if (static_cast<int>(random() % 10) >= density) continue;
      const uint8_t codes[] = {kWhiteMan, kWhiteMan, kWhiteKing, kBlackMan, kBlackMan, kBlackKing};
      board[s] = codes[random() % 6];
    }
    for (int side : {kWhite, kBlack}) {
      const bool engine = engine_move_count(board, side) > 0;
      blocked += !engine;
      ASSERT_EQ(side_can_move(board, side), engine) << "position " << n << " side " << side;
    }
  }
  EXPECT_GT(blocked, 1000);  // the blocked side is well represented
}

TEST(SideCanMove, PositionsThatEndAGame) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, uint8_t>> pieces;
    int side;
    bool can_move;
  };
  const Case cases[] = {
      {"no piece left", {{1, kBlackMan}}, kWhite, false},
      {"a man on the far row, blocked", {{2, kWhiteMan}}, kWhite, false},
      {"a man held by a wall of two",
       {{29, kWhiteMan}, {25, kBlackMan}, {22, kBlackMan}},
       kWhite,
       false},
      {"a man held in front takes backwards",
       {{14, kWhiteMan},
        {9, kBlackMan},
        {10, kBlackMan},
        {5, kBlackMan},
        {7, kBlackMan},
        {18, kBlackMan}},
       kWhite,
       true},
      {"a man that takes backwards", {{21, kBlackMan}, {25, kWhiteMan}}, kBlack, true},
      {"a king steps backwards", {{2, kWhiteKing}}, kWhite, true},
      {"a king in a corner, hemmed in",
       {{29, kBlackKing}, {25, kWhiteMan}, {22, kWhiteMan}},
       kBlack,
       false},
  };
  for (const Case& c : cases) {
    Board board = {kOffBoard};
    for (const auto& [s, code] : c.pieces) board[s] = code;
    EXPECT_EQ(side_can_move(board, c.side), c.can_move) << c.what;
    EXPECT_EQ(engine_move_count(board, c.side) > 0, c.can_move) << c.what;
  }
}

TEST(GameOnShow, IsOverAtItsEndPositionOnlyUntilThePositionChanges) {
  std::memset(shown_board, 0, sizeof shown_board);
  shown_board[0] = kOffBoard;
  shown_board[22] = kWhiteMan;
  shown_board[4] = kBlackKing;
  side_to_move = kWhite;
  game_ply = 7;
  match_state = 0;
  ended_position.clear();
  EXPECT_FALSE(game_on_show_is_over());
  ended_position.mark(shown_board);
  EXPECT_TRUE(game_on_show_is_over());
  game_ply = 6;  // stepped back
  EXPECT_FALSE(game_on_show_is_over());
  game_ply = 7;
  shown_board[22] = kEmpty;
  shown_board[18] = kWhiteMan;  // a move played on from the end
  EXPECT_FALSE(game_on_show_is_over());
  match_state = 5;  // a finished rated match
  EXPECT_TRUE(game_on_show_is_over());
  match_state = 0;
  shown_board[18] = kEmpty;  // White without pieces
  EXPECT_TRUE(game_on_show_is_over());
  ended_position.clear();
}

}  // namespace
