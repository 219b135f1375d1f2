// The clock labels, the timer's tick, "Horloges à zéro", "Pause" and the time control.
#include <string>

#include "engine/think.h"
#include "game_state/game_over.h"
#include "game_state/game_state.h"
#include "platform/menus.h"
#include "platform/timer.h"
#include "record/clocks.h"
#include "windows/form_parts.h"

namespace {

// One side's four label names, looked up through form_part. The 2D and 3D views show the same
// figures.
struct ClockLabels {
  const char* minutes_2d;
  const char* seconds_2d;
  const char* minutes_3d;
  const char* seconds_3d;
};
constexpr ClockLabels kWhiteLabels = {"minblanc", "secblanc", "minblanc3d", "secblanc3d"};
constexpr ClockLabels kBlackLabels = {"minnoir", "secnoir", "minnoir3d", "secnoir3d"};

void write_labels(const ClockLabels& labels, const std::string& minutes,
                  const std::string& seconds) {
  form_part<TControl>(labels.minutes_2d).SetCaption(minutes);
  form_part<TControl>(labels.minutes_3d).SetCaption(minutes);
  form_part<TControl>(labels.seconds_2d).SetCaption(seconds);
  form_part<TControl>(labels.seconds_3d).SetCaption(seconds);
}

}  // namespace

void show_side_clock(int side, bool leading_zero) {
  char buffer[16];
  // Side 1 is black and any other value is white. Example: 2 minutes 5 seconds show "2" and "05"
  // with leading_zero, or "2" and "5" without.
  const int32_t minutes = side == 1 ? black_clock_minutes : white_clock_minutes;
  const int32_t seconds = side == 1 ? black_clock_seconds : white_clock_seconds;
  write_labels(side == 1 ? kBlackLabels : kWhiteLabels, std::to_string(minutes),
               seconds_label(seconds, leading_zero, buffer));
}

void show_clocks() {
  show_side_clock(0, false);
  show_side_clock(1, false);
}

void set_clock_display(int64_t seconds) {
  if (pondering) return;
  set_clock_total(side_to_move, seconds);
  // The total is stored even without Form1; only the display needs the form.
  if (Form1) show_side_clock(side_to_move, true);
}

int check_time_control() {
  // With match_state 0 no verdict is made, so the clocks never end such a game.
  if (match_state == 0) return 0;
  return time_control_verdict(game_ply, hard_time_budget, side_to_move, white_clock, black_clock,
                              white_rating, black_rating);
}

void TForm1::ajouter_temps() {
  // A game that is over keeps the time each side used.
  if (computer_to_move || game_on_show_is_over() || stopped_clock_position.on_show()) return;
  tick_clock(side_to_move);
  show_side_clock(side_to_move, true);
}

void TForm1::Horlogeszro1Click() {
  zero_clocks();
  // match_state 0 turns off the time-control verdict and lets the window close.
  match_state = 0;
  write_labels(kWhiteLabels, "0", "0");
  write_labels(kBlackLabels, "0", "0");
}

void TForm1::Pause2Click() {
  TTimer& timer = *Form1->Timer1;
  TMenuItem& pause = *Form1->Pause2;
  if (timer.Enabled()) {
    timer.SetEnabled(false);
    pause.SetChecked(true);
  } else {
    // Resuming restarts both turns from now, so the paused time is charged to neither side.
    restart_turns();
    timer.SetEnabled(true);
    pause.SetChecked(false);
  }
}
