// The two clocks: seconds used by each side, on one monotonic time base.
#pragma once

#include <cstdint>

#include "game_state/game_over.h"

// Whole seconds since the process started, on a steady clock. The one time base of the session.
int64_t get_clock_seconds();
// Replaces the time base (tests); nullptr goes back to the steady clock.
void set_clock_source(int64_t (*source)());

// Seconds used by each side up to the start of its present turn.
extern int32_t white_clock;
extern int32_t black_clock;
// The display parts of the value last shown: seconds div 60 and seconds mod 60.
extern int32_t white_clock_minutes;
extern int32_t white_clock_seconds;
extern int32_t black_clock_minutes;
extern int32_t black_clock_seconds;
// The time base at the start of each side's present turn, or at the last restart of the clocks.
extern int64_t white_turn_start;
extern int64_t black_turn_start;
// Each side's clock as the timer last showed it, and the side to move's.
extern int32_t white_running_seconds;
extern int32_t black_running_seconds;
extern int32_t shown_clock_seconds;

// While this position is on show the side to move's clock stands: taken back to the computer's
// side, it waits for the player's move for it, and counts from the move's first click.
extern PositionMark stopped_clock_position;

// Saturates a count of seconds into the 32-bit range the record holds.
int32_t clamp_seconds(int64_t seconds);

// Sets both totals and their display parts (restoring a snapshot).
void set_clock_totals(int32_t white, int32_t black);
// Both turn starts := now.
void restart_turns();
// Both clocks, parts and running figures := 0; both turns start now.
void zero_clocks();
// The side's turn starts now.
void start_turn(int side);
// The timer's arithmetic for the side to move: now - turn start + total, into the running
// figure and the display parts. Returns that value.
int32_t tick_clock(int side);
// Sets the side's total to s and its display parts (the engine's running clock).
void set_clock_total(int side, int64_t seconds);
// Charges the mover's clock for the turn it finishes: now - turn start + its total. Its turn
// then counts from now, so no second is charged twice.
void charge_turn(int side);

// The loss-on-time limit of a rated match at half-move ply with hard budget hard.
int64_t time_control_limit(int ply, int64_t hard_budget);
// The end of a rated game by the clocks: 5 when the side to move (the computer) is over the
// limit, 4 when the other side (the human, his clock halved when rated below 1800) is, else 0.
// Black's clock is tested first.
int time_control_verdict(int ply, int64_t hard_budget, int side, int64_t white_used,
                         int64_t black_used, int32_t white_rating, int32_t black_rating);

// The seconds part of a clock label: "5", or "05" with the leading zero of the timer.
const char* seconds_label(int32_t seconds, bool leading_zero, char (&buffer)[16]);

// The window's side of the clocks.
// Writes one side's four labels from its display parts; the timer writes seconds below 10
// with a leading zero, the other writers without.
void show_side_clock(int side, bool leading_zero);
// Both sides' labels without leading zeros (after a snapshot is restored).
void show_clocks();
// The engine's running clock: the side to move's total := seconds, shown as the timer shows it.
// Nothing while the engine thinks on the opponent's time.
void set_clock_display(int64_t seconds);
// The time control of a rated match, for the side to move (the computer): 5 when its time is
// over, 4 when the other side's is, else 0. The caller ends the game with a non-zero kind.
int check_time_control();
