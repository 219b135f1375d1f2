/*
 * Tests how clock state reaches the main window's minute and second labels: ticks from
 * ajouter_temps, redraws after a take-back, set_clock_display, zeroing, pausing and the
 * time-control check. SetUp puts in a fake clock source, shows the start position, clears the
 * match and turn flags, and zeroes the clocks through the menu handler, so each test starts from
 * 0:0 at fake_now 500. TearDown puts back the real clock, re-enables the timer and clears the
 * pause mark.
 */
#include <gtest/gtest.h>

#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "record/clocks.h"
#include "support/main_window.h"

namespace {

// Seconds handed to the clock code through set_clock_source; tests move time forward by adding to
// it.
int64_t fake_now;
int64_t fake_clock() {
  return fake_now;
}

class ClockLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    form = &started_main_window();
    fake_now = 500;
    set_clock_source(fake_clock);
    computer_to_move = 0;
    match_state = 0;
    side_to_move = 0;
    // A game in play on show: the start position.
    shown_board[0] = kOffBoard;
    for (int s = 1; s <= 32; ++s)
      shown_board[s] = s <= 12 ? kBlackMan : s <= 20 ? kEmpty : kWhiteMan;
    form->Horlogeszro1Click();
  }
  void TearDown() override {
    set_clock_source(nullptr);
    form->Timer1->SetEnabled(true);
    form->Pause2->SetChecked(false);
  }
  // Joins both pairs of White's minute and second labels, so each check shows that both pairs
  // agree.
  std::string white() const {
    return form->minblanc->Caption() + ":" + form->secblanc->Caption() + " " +
           form->minblanc3d->Caption() + ":" + form->secblanc3d->Caption();
  }
  std::string black() const {
    return form->minnoir->Caption() + ":" + form->secnoir->Caption() + " " +
           form->minnoir3d->Caption() + ":" + form->secnoir3d->Caption();
  }
  TForm1* form;
};

TEST_F(ClockLabels, TickShowsTheSideToMoveWithALeadingZero) {
  set_clock_total(0, 40);
  start_turn(0);
  fake_now += 25;
  form->ajouter_temps();
  // A total of 40 plus 25 s of running turn gives 65 s, shown as 1:05.
  EXPECT_EQ(white(), "1:05 1:05");
  EXPECT_EQ(black(), "0:0 0:0");
  side_to_move = 1;
  start_turn(1);
  fake_now += 9;
  form->ajouter_temps();
  EXPECT_EQ(black(), "0:09 0:09");
  set_clock_totals(65, 9);  // a take-back shows the restored clocks without leading zeros
  show_clocks();
  EXPECT_EQ(white(), "1:5 1:5");
  EXPECT_EQ(black(), "0:9 0:9");
}

// With the computer to move, the tick must leave the labels alone; set_clock_display then writes
// them and white_clock, except while pondering, when white_clock stays at 75.
TEST_F(ClockLabels, TimerLeavesTheComputersClockAlone) {
  computer_to_move = 1;
  fake_now += 30;
  form->ajouter_temps();
  EXPECT_EQ(white(), "0:0 0:0");
  set_clock_display(75);
  EXPECT_EQ(white(), "1:15 1:15");
  EXPECT_EQ(white_clock, 75);
  pondering = true;
  set_clock_display(200);
  EXPECT_EQ(white_clock, 75);
  pondering = false;
}

TEST_F(ClockLabels, ZeroingEndsARatedMatchAndShowsZeros) {
  set_clock_totals(61, 122);
  match_state = 1;
  // Clicks the menu item itself rather than calling the handler, so the item's click wiring is
  // covered too.
  form->Horlogeszro1->Click();
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(white_clock, 0);
  EXPECT_EQ(black_clock, 0);
  EXPECT_EQ(white(), "0:0 0:0");
  EXPECT_EQ(black(), "0:0 0:0");
  EXPECT_EQ(white_turn_start, fake_now);
}

TEST_F(ClockLabels, PauseStopsTheTimerAndTheTurnResumesFromItsTotal) {
  set_clock_total(0, 100);
  start_turn(0);
  fake_now += 50;
  form->ajouter_temps();
  // 100 + 50 = 150 s, shown as 2:30.
  EXPECT_EQ(white(), "2:30 2:30");
  form->Pause2->Click();
  EXPECT_FALSE(form->Timer1->Enabled());
  EXPECT_TRUE(form->Pause2->Checked());
  fake_now += 300;
  form->Pause2->Click();
  EXPECT_TRUE(form->Timer1->Enabled());
  EXPECT_FALSE(form->Pause2->Checked());
  form->ajouter_temps();
  // The 300 s spent paused are not charged: the turn restarts from its total of 100, shown as
  // 1:40.
  EXPECT_EQ(white(), "1:40 1:40");
}

TEST_F(ClockLabels, TimeControlOnlyInARatedMatch) {
  // White, rated below 1800, has 362 s; halved that is 181, over the limit of 180 at ply 20, so a
  // rated match gives verdict 4. Black over with 181 gives 5, and outside a rated match the
  // verdict is always 0.
  hard_time_budget = 178;
  game_ply = 20;
  side_to_move = 1;
  white_rating = 1700;
  set_clock_totals(362, 10);
  match_state = 0;
  EXPECT_EQ(check_time_control(), 0);
  match_state = 1;
  EXPECT_EQ(check_time_control(), 4);
  set_clock_totals(0, 181);
  EXPECT_EQ(check_time_control(), 5);
  match_state = 0;
  game_ply = 0;
}

}  // namespace
