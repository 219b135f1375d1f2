/*
 * Keeps each side's clock as the total used up to its turn's start, plus a turn-start mark on one
 * steady time base. tick_clock adds the running turn for display only. charge_turn folds the
 * running turn into the total and moves the turn start to now. Every writer updates the minutes
 * and seconds parts through set_parts. The file also decides loss on time and formats the seconds
 * label.
 */
#include "record/clocks.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

const auto process_start = std::chrono::steady_clock::now();
int64_t (*clock_source)() = nullptr;

void set_parts(int side, int32_t seconds) {
  (side == 1 ? black_clock_minutes : white_clock_minutes) = seconds / 60;
  (side == 1 ? black_clock_seconds : white_clock_seconds) = seconds % 60;
}

}  // namespace

PositionMark stopped_clock_position;
int32_t white_clock;
int32_t black_clock;
int32_t white_clock_minutes;
int32_t white_clock_seconds;
int32_t black_clock_minutes;
int32_t black_clock_seconds;
int64_t white_turn_start;
int64_t black_turn_start;
int32_t white_running_seconds;
int32_t black_running_seconds;
int32_t shown_clock_seconds;

int64_t get_clock_seconds() {
  // A set source replaces the steady clock entirely, including its start point.
  if (clock_source) return clock_source();
  using namespace std::chrono;
  return duration_cast<seconds>(steady_clock::now() - process_start).count();
}

void set_clock_source(int64_t (*source)()) {
  clock_source = source;
}

int32_t clamp_seconds(int64_t seconds) {
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

void set_clock_totals(int32_t white, int32_t black) {
  white_clock = white;
  black_clock = black;
  set_parts(0, white);
  set_parts(1, black);
}

void restart_turns() {
  white_turn_start = black_turn_start = get_clock_seconds();
}

void zero_clocks() {
  set_clock_totals(0, 0);
  white_running_seconds = black_running_seconds = shown_clock_seconds = 0;
  restart_turns();
}

void start_turn(int side) {
  (side == 1 ? black_turn_start : white_turn_start) = get_clock_seconds();
}

int32_t tick_clock(int side) {
  const int64_t start = side == 1 ? black_turn_start : white_turn_start;
  const int32_t total = side == 1 ? black_clock : white_clock;
  // Example: total 100, turn started at 40, now 55 shows 115, while the total stays 100.
  const int32_t t = clamp_seconds(get_clock_seconds() - start + total);
  shown_clock_seconds = t;
  (side == 1 ? black_running_seconds : white_running_seconds) = t;
  set_parts(side, t);
  return t;
}

void set_clock_total(int side, int64_t seconds) {
  const int32_t s = clamp_seconds(seconds);
  (side == 1 ? black_clock : white_clock) = s;
  set_parts(side, s);
}

void charge_turn(int side) {
  const int64_t start = side == 1 ? black_turn_start : white_turn_start;
  const int32_t total = side == 1 ? black_clock : white_clock;
  const int64_t now = get_clock_seconds();
  // Same arithmetic as tick_clock, but stored as the total. The turn start then moves to now, so
  // the next tick starts from the new total.
  set_clock_total(side, now - start + total);
  (side == 1 ? black_running_seconds : white_running_seconds) =
      side == 1 ? black_clock : white_clock;
  (side == 1 ? black_turn_start : white_turn_start) = now;
}

int64_t time_control_limit(int ply, int64_t hard_budget) {
  // Before ply 100 the limit is hard_budget + 2. After that it grows in steps: with budget 178,
  // plies 100..199 give 17800 and ply 200 gives 35600.
  if (ply < 100) return hard_budget + 2;
  return static_cast<int64_t>(ply / 100) * hard_budget * 100;
}

int time_control_verdict(int ply, int64_t hard_budget, int side, int64_t white_used,
                         int64_t black_used, int32_t white_rating, int32_t black_rating) {
  const int64_t limit = time_control_limit(ply, hard_budget);
  const int32_t other_rating = side == 1 ? white_rating : black_rating;
  // The other side's used time is halved when its rating is below 1800. Example: limit 180 and 300
  // used becomes 150, which is not over.
  const int64_t divisor = other_rating < 1800 ? 2 : 1;
  for (int colour = 1; colour >= 0; --colour) {
    const int64_t used = colour == 1 ? black_used : white_used;
    if (colour == side) {
      if (used > limit) return 5;
    } else if (used / divisor > limit) {
      return 4;
    }
  }
  return 0;
}

const char* seconds_label(int32_t seconds, bool leading_zero, char (&buffer)[16]) {
  // The leading zero is added only for 0..9; negatives and values of 10 or more print plain.
  std::snprintf(buffer, sizeof buffer, leading_zero && seconds >= 0 && seconds < 10 ? "0%d" : "%d",
                seconds);
  return buffer;
}
