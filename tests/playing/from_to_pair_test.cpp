// A man with one move is played by its first click; the player's click on its destination that
// follows, made while the computer searches its reply, belongs to that move: the search runs to
// its end as without it and nothing is picked up after the reply. At a level of fixed depth and
// at a level of time (on a clock the search itself drives, so both runs see the same time), on
// the 2D board and a 3D scene.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/transposition_table.h"
#include "record/clocks.h"
#include "search_click_fixture.h"

namespace {

using namespace entry_squares;
constexpr int kH8 = 4, kC7 = 6, kG7 = 8, kH6 = 12, kD2 = 26, kH2 = 28, kG1 = 32;

// One second every eight readings of the engine's clock.
int64_t clock_readings = 0;
int64_t clock_driven_by_the_search() {
  return clock_readings++ / 8;
}

struct Reply {
  int64_t nodes;
  uint8_t from, to;
};

using Param = std::tuple<int, bool>;  // scene (0 the 2D board), a level of time

class FromToPair : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override { entry_scene = std::get<0>(GetParam()); }
  void TearDown() override {
    remove_clicks_at_poll();
    engine_host.clock_seconds = kept_clock;
    entry_scene = 0;
    board_click = click_square;
    max_search_depth = kMaxIterationDepth;
  }

  // a3-b4 played by one click, then a click on square `again` (none for 0) at a poll of the
  // reply's search.
  Reply play_the_man_with_one_move(int again) {
    // Ten men a side, none able to take; a3 has the one move a3-b4.
    set_position({{kA3, kWhiteMan},
                  {kE3, kWhiteMan},
                  {kG3, kWhiteMan},
                  {kB2, kWhiteMan},
                  {kD2, kWhiteMan},
                  {kF2, kWhiteMan},
                  {kH2, kWhiteMan},
                  {kC1, kWhiteMan},
                  {kE1, kWhiteMan},
                  {kG1, kWhiteMan},
                  {kB8, kBlackMan},
                  {kD8, kBlackMan},
                  {kF8, kBlackMan},
                  {kH8, kBlackMan},
                  {kA7, kBlackMan},
                  {kC7, kBlackMan},
                  {kE7, kBlackMan},
                  {kG7, kBlackMan},
                  {kB6, kBlackMan},
                  {kH6, kBlackMan}},
                 kWhite);
    // What the search starts from: an empty table, the same last score.
    clear_hash_table();
    last_score = 0;
    zero_clocks();
    clock_readings = 0;
    clicks_in_search.clear();
    if (again != 0) clicks_in_search.push_back({false, again, {}});
    board_click(kA3);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(all_clicks_made());
    EXPECT_EQ(game_ply, 2);
    return {node_count, game_history[2].from, game_history[2].to};
  }

  int64_t (*kept_clock)() = nullptr;
};

TEST_P(FromToPair, TheSecondClickStopsNoSearchAndPicksNothingUp) {
  const bool timed = std::get<1>(GetParam());
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  kept_clock = engine_host.clock_seconds;
  if (timed) {
    engine_host.clock_seconds = clock_driven_by_the_search;
    soft_time_budget = 6;
    hard_time_budget = 8;
    max_search_depth = kMaxIterationDepth;
  } else {
    max_search_depth = 7;
  }
  const Reply alone = play_the_man_with_one_move(0);
  const Reply paired = play_the_man_with_one_move(kB4);
  EXPECT_EQ(paired.nodes, alone.nodes);
  EXPECT_EQ(paired.from, alone.from);
  EXPECT_EQ(paired.to, alone.to);
  EXPECT_EQ(selected_piece, 0);
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(square_marks[s], 0) << s;
  EXPECT_EQ(click_pending, 0);

  // The pair is over once the reply has been seen: the next click on the man picks it up.
  QTest::qWait(kReactionMs + 100);
  board_click(kB4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(move_entry_path[0], kB4);

  // Another click at that poll stops the search, as the option says.
  const Reply stopped = play_the_man_with_one_move(kG3);
  EXPECT_LT(stopped.nodes, alone.nodes);
}

// The reply is on the screen before the second click of the pair: the computer had one move. A
// click on the destination too soon after it for the player to have seen it still belongs to the
// move; a click once the player has seen the reply picks the man up.
TEST(FromToPairAfterAQuickReply, TheClickTooSoonAfterTheReplyIsDropped) {
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  constexpr int kH8 = 4;
  set_position({{kA3, kWhiteMan}, {kE1, kWhiteMan}, {kH8, kBlackMan}}, kWhite);
  board_click(kA3);
  ASSERT_TRUE(settle());
  ASSERT_EQ(game_ply, 2);  // a3-b4 h8-g7
  ASSERT_TRUE(reply_just_painted());
  board_click(kB4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(selected_piece, 0);
  EXPECT_EQ(game_ply, 2);

  QTest::qWait(kReactionMs + 100);
  board_click(kB4);
  ASSERT_TRUE(settle());
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(game_ply, 2);
  remove_clicks_at_poll();
}

INSTANTIATE_TEST_SUITE_P(Levels, FromToPair,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Param>& p) {
                           return std::string(std::get<0>(p.param) ? "Scene" : "Board2d") +
                                  (std::get<1>(p.param) ? "Timed" : "FixedDepth");
                         });

}  // namespace
