/*
 * Checks plan_move_time, which turns a soft and a hard budget, the game ply, the time already on
 * the clock and the analysis and pondering flags into a target, a limit and a cap. It also checks
 * the fixed level table and the budgets built for a chosen number of minutes. Every expected limit
 * in the examples is five times its target.
 */
#include <gtest/gtest.h>

#include "engine/level_budgets.h"
#include "engine/think.h"

namespace {

// The first five fields are inputs to plan_move_time; target, limit and cap are the plan expected
// back.
struct TimeCase {
  int32_t soft, hard, game_ply;
  int64_t clock;
  bool analysis;
  int64_t target, limit, cap;
};

TEST(TimeAllocation, Examples) {
  const TimeCase cases[] = {
      {160, 178, 0, 0, false, 1, 5, 178},
      {160, 178, 20, 20, false, 2, 10, 178},
      {160, 178, 40, 170, false, 1, 5, 178},
      {160, 178, 61, 150, false, 2, 10, 183},
      {540, 598, 10, 30, false, 9, 45, 598},
      {1680, 1798, 0, 0, false, 25, 125, 1798},
      {5, 58, 0, 0, false, 0, 0, 58},
      {500, 598, 0, 0, true, 16, 80, 598},
      // A soft budget of exactly 30 keeps a target of 0.
      {30, 58, 0, 0, false, 0, 0, 58},
      // Over budget late in the game: the floor of one second holds.
      {160, 178, 90, 400, false, 1, 5, 269},
  };
  for (const TimeCase& c : cases) {
    // The last argument is the pondering flag, off here and on in the next test.
    const TimePlan plan = plan_move_time(c.soft, c.hard, c.game_ply, c.clock, c.analysis, false);
    EXPECT_EQ(plan.target, c.target) << c.soft << " " << c.game_ply << " " << c.clock;
    EXPECT_EQ(plan.limit, c.limit) << c.soft << " " << c.game_ply << " " << c.clock;
    EXPECT_EQ(plan.cap, c.cap) << c.soft << " " << c.game_ply << " " << c.clock;
  }
}

// Target and limit become kUnlimitedSeconds, while the cap still follows the hard budget of 178.
TEST(TimeAllocation, NoLimitWhilePonderingOrWithTheUnlimitedBudget) {
  const struct {
    const char* what;
    TimePlan plan;
  } cases[] = {{"pondering", plan_move_time(160, 178, 10, 5, false, true)},
               {"unlimited", plan_move_time(kUnlimitedBudget, 178, 10, 5, false, false)}};
  for (const auto& [what, plan] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(plan.target, kUnlimitedSeconds);
    EXPECT_EQ(plan.limit, kUnlimitedSeconds);
    EXPECT_EQ(plan.cap, 178);
  }
}

TEST(LevelBudgets, FixedLevelsAndOther) {
  const LevelBudget* level = find_level_budget(17);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->soft, 320000);
  EXPECT_EQ(level->hard, 319998);
  EXPECT_EQ(level->minutes, 500);
  ASSERT_NE(find_level_budget(1), nullptr);
  EXPECT_EQ(find_level_budget(1)->soft, 2);
  // These codes, including a negative one, have no fixed level, so the lookup returns nullptr.
  for (int code : {9, 10, 18, 19, -1}) EXPECT_EQ(find_level_budget(code), nullptr) << code;

  LevelBudget other{};
  // Two minutes give soft 110 and hard 118, which is 2 × 60 − 2, the same form checked for 9999
  // below.
  ASSERT_TRUE(other_level_budget(2, &other));
  EXPECT_EQ(other.code, kOtherLevelCode);
  EXPECT_EQ(other.soft, 110);
  EXPECT_EQ(other.hard, 118);
  ASSERT_TRUE(other_level_budget(9999, &other));
  EXPECT_EQ(other.hard, 9999 * 60 - 2);
  // 0 and negative minutes are refused, as are 10000 and a value past 32 bits. A refusal must
  // leave the output as it was, so the second field, soft, stays 1.
  for (int64_t minutes : {0LL, -5LL, 10000LL, 1LL << 40}) {
    SCOPED_TRACE(::testing::Message() << minutes << " minutes");
    LevelBudget untouched{3, 1, 2, 3};
    EXPECT_FALSE(other_level_budget(minutes, &untouched)) << minutes;
    EXPECT_EQ(untouched.soft, 1);
  }
}

}  // namespace
