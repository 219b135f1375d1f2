/*
 * Tests the clock arithmetic: each side has a stored total and a turn start, tick_clock shows the
 * total plus the time since the turn began without changing the total, and charge_turn adds that
 * time to the total. Also covered are restart_turns after a pause, zeroing, saturation to 32 bits,
 * seconds labels, and the time-control limit and verdict functions. The fixture supplies a fake
 * clock at 1000 and zeroes the clocks, so all figures are exact.
 */
#include "record/clocks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int64_t fake_now;
int64_t fake_clock() {
  return fake_now;
}

class Clocks : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_now = 1000;
    set_clock_source(fake_clock);
    zero_clocks();
  }
  void TearDown() override { set_clock_source(nullptr); }
};

// Uses the real steady source, since this test has no fixture and sets no fake.
TEST(ClockBase, SteadyClockStartsNearZeroAndNeverRunsBack) {
  const int64_t first = get_clock_seconds();
  EXPECT_GE(first, 0);
  EXPECT_LE(get_clock_seconds() - first, 1);
  EXPECT_GE(get_clock_seconds(), first);
}

TEST_F(Clocks, TickShowsTheTurnOnTopOfTheTotal) {
  set_clock_total(0, 40);
  start_turn(0);
  fake_now += 25;
  // 40 stored plus 25 running gives 65, split into 1 minute and 5 seconds.
  EXPECT_EQ(tick_clock(0), 65);
  EXPECT_EQ(white_running_seconds, 65);
  EXPECT_EQ(shown_clock_seconds, 65);
  EXPECT_EQ(white_clock_minutes, 1);
  EXPECT_EQ(white_clock_seconds, 5);
  EXPECT_EQ(white_clock, 40);  // the total changes only when the turn is charged
  char buffer[16];
  // The flag pads a single digit with a leading zero; two-digit values are unchanged.
  EXPECT_STREQ(seconds_label(5, true, buffer), "05");
  EXPECT_STREQ(seconds_label(5, false, buffer), "5");
  EXPECT_STREQ(seconds_label(42, true, buffer), "42");
}

// zero_clocks restarts Black's turn at 1300, so 12 s later the charge is 12, not 312 from the
// running figure left over. A new turn of 8 s brings the total to 20.
TEST_F(Clocks, ChargeUsesThisTurnOnlyNeverAFigureLeftFromAnEarlierTurn) {
  start_turn(1);
  fake_now += 300;
  tick_clock(1);  // a running figure of 300 s left over
  zero_clocks();  // new game
  fake_now += 12;
  charge_turn(1);
  EXPECT_EQ(black_clock, 12);
  EXPECT_EQ(black_running_seconds, 12);
  start_turn(1);
  fake_now += 8;
  charge_turn(1);
  EXPECT_EQ(black_clock, 20);
  EXPECT_EQ(black_clock_seconds, 20);
}

TEST_F(Clocks, PausedTurnRestartsFromItsTotal) {
  set_clock_total(0, 100);
  start_turn(0);
  fake_now += 50;
  EXPECT_EQ(tick_clock(0), 150);
  // restart_turns moves the turn starts to now, so the 600 s paused never count and the tick shows
  // only the total of 100.
  fake_now += 600;  // paused
  restart_turns();  // "Pause" again
  EXPECT_EQ(tick_clock(0), 100);
}

TEST_F(Clocks, ZeroingClearsTotalsPartsAndRestartsBothTurns) {
  set_clock_totals(500, 700);
  fake_now = 5000;
  zero_clocks();
  EXPECT_EQ(white_clock, 0);
  EXPECT_EQ(black_clock_minutes, 0);
  EXPECT_EQ(white_turn_start, 5000);
  EXPECT_EQ(black_turn_start, 5000);
}

TEST(ClockArithmetic, TotalsSaturateInThirtyTwoBits) {
  EXPECT_EQ(clamp_seconds(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(clamp_seconds(-(int64_t{1} << 40)), INT32_MIN);
  EXPECT_EQ(clamp_seconds(12345), 12345);
}

// For a budget of 178 the limit is 180 below ply 100, then the budget times 100 from ply 100 and
// times 200 from ply 200; 319998 × 200 = 63999600.
TEST(TimeControl, LimitsByHalfMove) {
  EXPECT_EQ(time_control_limit(0, 178), 180);
  EXPECT_EQ(time_control_limit(99, 178), 180);
  EXPECT_EQ(time_control_limit(100, 178), 17800);
  EXPECT_EQ(time_control_limit(199, 178), 17800);
  EXPECT_EQ(time_control_limit(200, 178), 35600);
  EXPECT_EQ(time_control_limit(252, 319998), 63999600);
}

// Verdict 4 means White's clock is over the limit and 5 means Black's is. A human rated below 1800
// has their clock halved before the test, so 362 / 2 = 181 > 180. When both sides are over, Black
// is tested first and gives 5.
TEST(TimeControl, VerdictsWithTheHumansClockHalvedBelow1800) {
  struct Case {
    int ply, side;
    int64_t white, black;
    int32_t white_rating, black_rating;
    int verdict;
  } cases[] = {
      // Black (the computer) to move, White the human rated 1700.
      {10, 1, 361, 0, 1700, 2050, 0},
      {10, 1, 362, 0, 1700, 2050, 4},
      {10, 1, 181, 0, 1800, 2050, 4},  // rated 1800: not halved
      {10, 1, 180, 0, 1800, 2050, 0},
      {10, 1, 0, 181, 1700, 2050, 5},
      {10, 1, 0, 180, 1700, 2050, 0},
      {10, 1, 400, 181, 1700, 2050, 5},  // Black is tested first
      // White (the computer) to move, Black the human.
      {10, 0, 0, 362, 2050, 1799, 4},
      {10, 0, 181, 362, 2050, 1799, 4},  // Black is tested first
      {150, 0, 17800, 0, 2050, 1500, 0},
      {150, 0, 17801, 0, 2050, 1500, 5},
      {210, 1, 71201, 0, 1500, 2050, 0},
      {210, 1, 71202, 0, 1500, 2050, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        time_control_verdict(c.ply, 178, c.side, c.white, c.black, c.white_rating, c.black_rating),
        c.verdict)
        << c.ply << " " << c.side << " " << c.white << " " << c.black;
}

}  // namespace
