// When the game on show is over.
#include "game_state/game_over.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/board.h"
#include "engine/move_generation.h"
#include "game_state/game_state.h"

namespace {

// The position on show with side to move, at a half-move no end was marked at.
void show_position(std::initializer_list<std::pair<int, uint8_t>> pieces, int side) {
  // Squares are numbered from 1, so slot 0 is cleared with the rest and then set to kOffBoard.
  // Every square not listed stays empty.
  std::memset(shown_board, 0, sizeof shown_board);
  shown_board[0] = kOffBoard;
  for (const auto& [s, code] : pieces) shown_board[s] = code;
  side_to_move = static_cast<uint8_t>(side);
  // A nonzero ply, match_state 0 and no marked end position rule out the other ways a game counts
  // as over, so only a lack of moves can make these cases over.
  game_ply = 3;
  match_state = 0;
  ended_position.clear();
}

TEST(GameOnShow, IsOverWhenTheSideToMoveCannotMove) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, uint8_t>> pieces;
    int side;
    bool over;
  };
  // Each case lists squares with pieces, the side to move, and whether that side has no legal
  // move. A capture counts as a move, so a man blocked ahead that can take backwards is not over.
  const Case cases[] = {
      {"no piece left", {{1, kBlackMan}}, kWhite, true},
      {"a man on the far row, blocked", {{2, kWhiteMan}}, kWhite, true},
      {"a man held by a wall of two",
       {{29, kWhiteMan}, {25, kBlackMan}, {22, kBlackMan}},
       kWhite,
       true},
      {"a man held in front takes backwards",
       {{14, kWhiteMan},
        {9, kBlackMan},
        {10, kBlackMan},
        {5, kBlackMan},
        {7, kBlackMan},
        {18, kBlackMan}},
       kWhite,
       false},
      {"a man that takes backwards", {{21, kBlackMan}, {25, kWhiteMan}}, kBlack, false},
      {"a black man held by its own on the far row",
       {{28, kBlackMan}, {32, kBlackMan}},
       kBlack,
       true},
      {"black men on their far row", {{29, kBlackMan}, {30, kBlackMan}}, kBlack, true},
      {"a king steps backwards", {{2, kWhiteKing}}, kWhite, false},
      {"a king in a corner, hemmed in",
       {{29, kBlackKing}, {25, kWhiteMan}, {22, kWhiteMan}},
       kBlack,
       true},
      {"a king hemmed in by its own",
       {{4, kWhiteKing}, {8, kWhiteMan}, {3, kWhiteMan}},
       kWhite,
       true},
  };
  // The move tables must be set up before either check generates moves.
  init_move_lists();
  for (const Case& c : cases) {
    show_position(c.pieces, c.side);
    EXPECT_EQ(game_on_show_is_over(), c.over) << c.what;
    // The engine's own move list agrees.
    std::memcpy(search_board, shown_board, sizeof search_board);
    recount_pieces();
    EXPECT_EQ(generate_root_moves(c.side) == 0, c.over) << c.what;
  }
}

// The clocks ask while the computer thinks: the search's board and move list stay as they were.
TEST(GameOnShow, AskingLeavesTheSearchAsItWas) {
  // A search position with White to move is set up, and its board, its root move list in
  // move_lists[1] and capture_count are saved for comparison afterwards.
  init_move_lists();
  std::memset(search_board, 0, sizeof search_board);
  search_board[0] = kOffBoard;
  for (int s : {21, 22, 27}) search_board[s] = kWhiteMan;
  for (int s : {9, 13}) search_board[s] = kBlackKing;
  recount_pieces();
  const int count = generate_root_moves(kWhite);
  ASSERT_GT(count, 0);
  Board board_before;
  std::memcpy(board_before, search_board, sizeof board_before);
  std::vector<MoveRecord> list_before(move_lists[1], move_lists[1] + count);
  const uint8_t captures_before = capture_count;

  // Black's man on 14 can still move, so the game shown is not over. Answering must not touch any
  // search state saved above.
  show_position({{14, kBlackMan}, {18, kWhiteMan}, {30, kWhiteKing}}, kBlack);
  EXPECT_FALSE(game_on_show_is_over());

  EXPECT_EQ(std::memcmp(board_before, search_board, sizeof board_before), 0);
  EXPECT_EQ(move_counts[1], count);
  EXPECT_EQ(capture_count, captures_before);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(move_lists[1][i].from, list_before[i].from) << i;
    EXPECT_EQ(move_lists[1][i].to, list_before[i].to) << i;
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
  // Trace: with no end marked and White able to move, the game is not over. Once the current board
  // is marked it is over at ply 7. At ply 6 it is not. Back at ply 7 with a different board it is
  // not.
  EXPECT_FALSE(game_on_show_is_over());
  ended_position.mark(shown_board);
  EXPECT_TRUE(game_on_show_is_over());
  game_ply = 6;  // stepped back
  EXPECT_FALSE(game_on_show_is_over());
  game_ply = 7;
  shown_board[22] = kEmpty;
  shown_board[18] = kWhiteMan;  // a move played on from the end
  EXPECT_FALSE(game_on_show_is_over());
  // A nonzero match state makes the game over whatever the board.
  match_state = 5;  // a finished rated match
  EXPECT_TRUE(game_on_show_is_over());
  match_state = 0;
  // With match state 0 again and White's only man gone, White cannot move.
  shown_board[18] = kEmpty;  // White without pieces
  EXPECT_TRUE(game_on_show_is_over());
  // The marked end position is cleared again after this trace.
  ended_position.clear();
}

}  // namespace
