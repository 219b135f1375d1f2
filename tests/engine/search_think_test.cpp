#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/learning_table.h"
#include "engine/move_ordering.h"
#include "engine/node_search.h"
#include "engine/root_search.h"
#include "search_fixture.h"

namespace {

using namespace search_test;
using Pieces = std::initializer_list<std::pair<int, uint8_t>>;

class Think : public SearchTest {};

struct WinCase {
  const char* name;
  Pieces pieces;
  int plies;  // the shortest forced win, in plies from the root
};

// The search may stop on a longer win than the shortest (any score beyond 30000
// ends it), but what it claims must hold: the chosen move wins within the plies
// its score tells, 32000 - ply of the win.
TEST_F(Think, FindsShortForcedWins) {
  const WinCase cases[] = {
      {"win in 3",
       {{7, kBlackMan},
        {17, kBlackMan},
        {18, kWhiteMan},
        {25, kWhiteMan},
        {30, kWhiteMan},
        {32, kWhiteMan}},
       5},
      {"win in 3 by a sacrifice",
       {{5, kWhiteMan},
        {10, kWhiteMan},
        {11, kBlackMan},
        {15, kBlackMan},
        {19, kWhiteMan},
        {25, kWhiteMan}},
       5},
      {"win in 4 through a forced capture",
       {{11, kWhiteMan},
        {12, kWhiteMan},
        {16, kBlackMan},
        {18, kBlackMan},
        {19, kWhiteMan},
        {20, kWhiteMan}},
       7},
      {"win in 4 by a sacrifice",
       {{6, kWhiteMan},
        {7, kBlackMan},
        {12, kWhiteMan},
        {19, kWhiteMan},
        {27, kBlackMan},
        {28, kWhiteMan}},
       7},
  };
  for (const WinCase& c : cases) {
    set_up_board(c.pieces);
    Board position;
    std::memcpy(position, search_board, sizeof position);
    // The exhaustive check confirms the fixture: no shorter win, and this one.
    ASSERT_FALSE(forces_win(kWhite, 1, c.plies - 2)) << c.name;
    std::memcpy(search_board, position, sizeof position);
    recount_pieces();
    ASSERT_TRUE(forces_win(kWhite, 1, c.plies)) << c.name;
    std::memcpy(search_board, position, sizeof position);
    recount_pieces();
    clear_hash_table();
    max_search_depth = 12;
    const int result = think(kWhite);
    ASSERT_GE(result, 0) << c.name;
    ASSERT_GT(last_score, 30000) << c.name;
    const int claimed = last_score == kKnownWinScore ? 11 : kWinScore - last_score;
    EXPECT_GE(claimed, c.plies) << c.name;
    EXPECT_LE(claimed, c.plies + 4) << c.name;
    EXPECT_TRUE(root_move_wins(position, result, claimed)) << c.name;
  }
}

TEST_F(Think, SingleLegalMoveIsPlayedWithoutSearch) {
  const Pieces forced = {{27, kWhiteMan}, {1, kWhiteKing}, {23, kBlackMan}};
  set_up_board(forced);
  last_score = 77;
  EXPECT_EQ(think(kWhite), kThinkSingleMove);
  EXPECT_EQ(last_score, 77);
  EXPECT_EQ(node_count, 0);

  set_up_board(forced);
  analysis_running = true;
  analysis_start_ply = 4;
  EXPECT_EQ(think(kWhite), kThinkSingleMove);
  EXPECT_EQ(last_score, kSingleMoveScore);

  // The first position of an analysis is searched.
  set_up_board(forced);
  game_ply_now = 4;
  max_search_depth = 3;
  EXPECT_EQ(think(kWhite), 0);
  EXPECT_GT(node_count, 0);
}

TEST_F(Think, PonderingSearchesASingleMove) {
  set_up_board({{27, kWhiteMan}, {1, kWhiteKing}, {23, kBlackMan}});
  pondering = true;
  max_search_depth = 3;
  EXPECT_EQ(think(kWhite), 0);
  EXPECT_GT(node_count, 0);
}

TEST_F(Think, NoPieceOrNoMoveIsNoMove) {
  last_score = 55;
  set_up_board({{22, kWhiteMan}, {26, kWhiteKing}});
  EXPECT_EQ(think(kWhite), kThinkNoMove);
  // A white man on a7 under a black man on b8 cannot move.
  set_up_board({{5, kWhiteMan}, {1, kBlackMan}});
  EXPECT_EQ(think(kWhite), kThinkNoMove);
  EXPECT_EQ(last_score, 55);
}

TEST_F(Think, StopEndsTheSearchAtTheNextPoll) {
  set_up_start_board();
  // Stop at the second poll inside the search (a poll has just reset poll_count).
  engine_host.process_messages = [] {
    if (poll_count == 0 && ++pump_calls == 2) {
      stop_search = true;
      nodes_at_stop = node_count;
    }
  };
  const int result = think(kWhite);
  ASSERT_GE(nodes_at_stop, 0);
  EXPECT_EQ(node_count, nodes_at_stop);  // no node entered after the stop
  EXPECT_EQ(result, iteration_best);
  EXPECT_GE(result, 0);
  EXPECT_LT(result, 7);
  ASSERT_FALSE(iterations.empty());
  EXPECT_EQ(last_score, iterations.back().second);
  // The root position is back on the board.
  Board start;
  std::memcpy(start, search_board, sizeof start);
  set_up_start_board();
  EXPECT_EQ(std::memcmp(start, search_board, sizeof start), 0);
}

TEST_F(Think, AbandonedSearchAnswersZero) {
  set_up_start_board();
  stop_at_pump = 5;
  abandon_with_stop = true;
  last_score = 99;
  EXPECT_EQ(think(kWhite), 0);
  EXPECT_EQ(last_score, 0);
}

TEST_F(Think, SmallSoftBudgetsFixTheDepth) {
  for (int soft : {1, 2, 5}) {
    SCOPED_TRACE(::testing::Message() << "soft budget " << soft);
    set_up_start_board();
    iterations.clear();
    soft_time_budget = soft;
    hard_time_budget = 58;
    think(kWhite);
    ASSERT_FALSE(iterations.empty());
    EXPECT_EQ(iterations.back().first, soft + 1) << soft;
  }
}

TEST_F(Think, SoftTimeStopWaitsForDepthSix) {
  // Every reading of the clock takes a second: the target of 1 s is spent at once,
  // but the limit of 5 s is only tested at the polls, which the first iterations
  // do not reach.
  set_up_start_board();
  soft_time_budget = 160;
  hard_time_budget = 178;
  engine_host.clock_seconds = [] { return clock_now; };
  engine_host.iteration_done = [](int depth, int score) {
    iterations.push_back({depth, score});
    clock_now += 1;
  };
  think(kWhite);
  ASSERT_FALSE(iterations.empty());
  EXPECT_EQ(iterations.back().first, 6);
  EXPECT_FALSE(stop_search);
}

TEST_F(Think, HardLimitStopsAtAPoll) {
  set_up_start_board();
  soft_time_budget = 160;
  hard_time_budget = 178;
  // The clock reads 100 s at the polls (which have just reset poll_count), 0 elsewhere:
  // the first poll finds the 5 s limit passed.
  engine_host.clock_seconds = [] { return int64_t{poll_count == 0 ? 100 : 0}; };
  // Each search of the root starts its poll count again (an aspiration research too); the
  // first one that reaches a poll stops there.
  static int64_t nodes_before;
  nodes_before = 0;
  engine_host.iteration_done = [](int, int) { nodes_before = node_count; };
  poll_count = 1;
  const int result = think(kWhite);
  EXPECT_TRUE(stop_search);
  EXPECT_EQ(move_time_limit, 5);
  EXPECT_EQ(result, iteration_best);
  EXPECT_LT(node_count - nodes_before, 3 * kPollInterval);
}

TEST_F(Think, RootLinesOfTheFirstIteration) {
  set_up_start_board();
  last_score = 84;
  max_search_depth = 1;
  think(kWhite);
  const std::vector<ListOperation> lines = root_lines();
  ASSERT_EQ(lines.size(), 14u);
  // Move i first shows the score of move i - 1 (of last_score for move 0) with the marker.
  EXPECT_EQ(lines[0].index, 0);
  EXPECT_NE(lines[0].line.find(":    42 ?<---"), std::string::npos) << lines[0].line;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[2 * i].index, i);
    EXPECT_EQ(lines[2 * i + 1].index, i);
    EXPECT_NE(lines[2 * i].line.find("?<---"), std::string::npos);
    EXPECT_EQ(lines[2 * i + 1].line.find("?<---"), std::string::npos);
    EXPECT_EQ(lines[2 * i].line.substr(0, 5), lines[2 * i + 1].line.substr(0, 5));
    if (i > 0) {
      EXPECT_EQ(lines[2 * i].line.substr(5, 8), lines[2 * i - 1].line.substr(5, 8)) << i;
    }
  }
}

TEST_F(Think, AnalysisScoresThePlayedMoveFromTheNextStep) {
  set_up_start_board();
  // Half-move 1 of the record is c3-d4 (22-18), played from this position.
  game_record = {{22, 18, 0}};
  analysis_running = true;
  analysis_start_ply = 1;
  last_score = 60;  // the analysis found +60 for the side to move after c3-d4
  max_search_depth = 1;
  think(kWhite);
  bool shown = false;
  for (const ListOperation& op : root_lines())
    if (op.line == "c3-d4 :   -30") shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(Think, LearnedPositionsAreFoundBySearch) {
  // After c3-d4 Black is to move; the learned value, from Black's view, says Black is lost.
  alloc_learning_table();
  set_up_start_board();
  search_board[22] = kEmpty;
  search_board[18] = kWhiteMan;
  compute_hash_keys();
  LearningEntry& entry = learning_table[learning_slot(position_key)];
  entry.lock = static_cast<uint32_t>(position_lock);
  entry.value = -20000;
  set_up_start_board();
  max_search_depth = 3;
  const int result = think(kWhite);
  ASSERT_GE(result, 0);
  EXPECT_EQ(move_lists[1][result].from, 22);
  EXPECT_EQ(move_lists[1][result].to, 18);
  EXPECT_EQ(last_score, 20000);
  free_learning_table();
}

TEST_F(Think, BookIsNotConsultedDuringAnAnalysis) {
  // With the library switched on the lookup runs; during an analysis it does not,
  // so the search runs and counts nodes.
  set_up_start_board();
  use_opening_library = true;
  analysis_running = true;
  analysis_start_ply = 0;
  max_search_depth = 2;
  EXPECT_GE(think(kWhite), 0);
  EXPECT_GT(node_count, 0);
}

struct WindowCase {
  AspirationWindow before;
  int v;
  AspirationWindow after;
  bool repeat;
  uint8_t fails_before, fails_after;
};

TEST(AspirationWindowRule, FailsReSearchAndWidening) {
  const WindowCase cases[] = {
      // Inside: a window of 250 around the score.
      {{-32000, 32000, false}, 40, {-210, 290, false}, false, 0, 0},
      // Near a forced result the window keeps that side open.
      {{-32000, 32000, false}, 31500, {31250, 32000, false}, false, 0, 0},
      {{-32000, 32000, false}, -31500, {-32000, -31250, false}, false, 0, 0},
      // Fail low: the same depth again, the window open below.
      {{-210, 290, false}, -300, {-32000, -50, true}, true, 0, 1},
      // Fail high.
      {{-210, 290, false}, 290, {40, 32000, true}, true, 0, 1},
      // A forced score failing resets the count.
      {{-210, 290, false}, 31990, {31740, 32000, true}, true, 1, 0},
      // The re-search fails as well: full window, the next depth.
      {{-32000, -50, true}, -50, {-32000, 32000, false}, false, 1, 1},
      // The re-search succeeds.
      {{-32000, -50, true}, -120, {-370, 130, false}, false, 1, 0},
  };
  for (const WindowCase& c : cases) {
    AspirationWindow window = c.before;
    aspiration_fails = c.fails_before;
    EXPECT_EQ(update_aspiration_window(window, c.v), c.repeat) << c.v;
    EXPECT_EQ(window.alpha, c.after.alpha) << c.v;
    EXPECT_EQ(window.beta, c.after.beta) << c.v;
    EXPECT_EQ(window.research, c.after.research) << c.v;
    EXPECT_EQ(aspiration_fails, c.fails_after) << c.v;
  }
}

TEST(RepetitionRule, MoveOfFourHalfMovesAgoWithTheSameReplies) {
  // gp-5: 1-5 (ours), gp-4: 30-26 (theirs), gp-3: 5-1 (ours), gp-2: x, gp-1: 1-5, gp: 30-26.
  const RecordedMove shuffle[kRootHistory] = {{1, 5, 0}, {30, 26, 0}, {5, 1, 0}, {26, 30, 0},
                                              {1, 5, 0}, {30, 26, 0}, {0, 0, 0}};
  RecordedMove other_reply[kRootHistory];
  std::memcpy(other_reply, shuffle, sizeof shuffle);
  other_reply[5] = {31, 26, 0};
  RecordedMove capture_reply[kRootHistory];
  std::memcpy(capture_reply, shuffle, sizeof shuffle);
  capture_reply[5].count = 1;
  const MoveRecord back{5, 1, 0, {}, 0, 0, 0};
  const MoveRecord elsewhere{5, 9, 0, {}, 0, 0, 0};
  const struct {
    const RecordedMove* history;
    MoveRecord move;
    int game_ply;
    bool repeats;
  } cases[] = {
      {shuffle, back, 10, true},      {shuffle, elsewhere, 10, false},  {shuffle, back, 5, false},
      {other_reply, back, 10, false}, {capture_reply, back, 10, false},
  };
  for (const auto& c : cases) {
    std::memcpy(root_history, c.history, sizeof root_history);
    EXPECT_EQ(repeats_recent_moves(c.move, c.game_ply), c.repeats)
        << int(c.move.to) << " " << c.game_ply;
  }
}

}  // namespace
