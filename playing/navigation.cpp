#include "playing/navigation.h"

#include <cstring>

#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "playing/move_entry.h"
#include "record/clocks.h"
#include "windows/main_form.h"

namespace {

NavigationScheduler& scheduler() {
  static NavigationScheduler s;
  return s;
}

void schedule(std::function<void()> body) {
  if (scheduler()) {
    scheduler()(std::move(body));
  } else {
    body();
  }
}

void abandon() {
  stop_search = true;
  abandon_search = true;
}

// The list shows the line of the half-move on the board.
void select_shown_line(MoveLines* lines) {
  if (lines != nullptr) lines->select(line_of_ply(game_ply));
}

// The names on show go into the buffers and the target snapshot, as the names panel's OK
// writes them, so the restore keeps them.
void keep_names() {
  if (Form1 == nullptr) {
    HistorySnapshot& slot = game_history[game_ply];
    std::memcpy(slot.white_name, white_name, kNameBytes);
    std::memcpy(slot.black_name, black_name, kNameBytes);
    return;
  }
  Form1->Edit2->SetText(Form1->Nom_blanc->Caption());
  Form1->Edit3->SetText(Form1->Nom_noir->Caption());
  Form1->OKjoueurClick();
}

void restore_and_show() {
  restore_history_snapshot();
  std::memcpy(shown_board, search_board, sizeof(Board));
  if (Form1 != nullptr) Form1->placer_pions();
}

void restore_running_clocks() {
  white_running_seconds = white_clock;
  black_running_seconds = black_clock;
  show_clocks();
  restart_turns();
}

// After a step of one half-move: the line, the names, the position, the side, the clocks.
void show_stepped_ply(MoveLines* lines) {
  select_shown_line(lines);
  keep_names();
  restore_and_show();
  side_to_move ^= 1;
  reset_move_entry();
  restore_running_clocks();
}

}  // namespace

void set_navigation_scheduler(NavigationScheduler s) {
  scheduler() = std::move(s);
}

void take_back_body(MoveLines* lines) {
  if (game_ply > 0) {
    --game_ply;
    show_stepped_ply(lines);
    // The computer's side is to move and waits for the player's move for it: its clock stands
    // until that move begins.
    if (computer_opponent && side_to_move == (computer_plays_black ? kBlack : kWhite))
      stopped_clock_position.mark(shown_board);
  }
  count_pieces();
  skip_pondering = 1;
  computer_to_move = 0;
}

void step_forward_body(MoveLines* lines) {
  if (game_ply < game_length) {
    match_state = 0;
    ++game_ply;
    show_stepped_ply(lines);
  }
  count_pieces();
  skip_pondering = 1;
}

void go_to_start_body(MoveLines* lines) {
  // The side that was to move at slot 0, also after a set-up start with Black to move.
  const uint8_t first_side = side_to_move ^ (game_ply & 1);
  match_state = 0;
  game_ply = 0;
  select_shown_line(lines);
  reset_move_entry();
  keep_names();
  restore_and_show();
  side_to_move = first_side;
  white_clock_minutes = white_clock_seconds = 0;
  black_clock_minutes = black_clock_seconds = 0;
  restart_turns();
  count_pieces();
  skip_pondering = 1;
}

void go_to_end_body(MoveLines* lines) {
  match_state = 0;
  game_ply = static_cast<uint8_t>(game_length);
  select_shown_line(lines);
  keep_names();
  restore_and_show();
  side_to_move = final_side_to_move;
  reset_move_entry();
  restore_running_clocks();
  count_pieces();
  skip_pondering = 1;
}

int jump_target(int selected) {
  if (selected < 0) return -1;
  const int target = 2 * selected + (game_ply & 1);
  return target > game_length ? -1 : target;
}

void jump_to_line_body(int selected, MoveLines* lines) {
  const int target = jump_target(selected);
  if (target < 0) return select_shown_line(lines);
  game_ply = static_cast<uint8_t>(target);
  restore_and_show();
  select_shown_line(lines);
  reset_move_entry();
  show_clocks();
  count_pieces();
}

void take_back() {
  if (game_ply > 0) abandon();
  schedule([] { take_back_body(window_move_lines()); });
}

void step_forward() {
  if (game_ply < game_length) abandon();
  schedule([] { step_forward_body(window_move_lines()); });
}

void go_to_start() {
  abandon();
  schedule([] { go_to_start_body(window_move_lines()); });
}

void go_to_end() {
  abandon();
  schedule([] { go_to_end_body(window_move_lines()); });
}

void jump_to_line(int selected) {
  if (jump_target(selected) < 0) return select_shown_line(window_move_lines());
  abandon();
  schedule([selected] { jump_to_line_body(selected, window_move_lines()); });
}

void TForm1::reprise() {
  take_back();
}
void TForm1::avancer() {
  step_forward();
}
void TForm1::revenir_debut() {
  go_to_start();
}
void TForm1::Aller_fin() {
  go_to_end();
}
void TForm1::revenir_n() {
  jump_to_line(ListBox1->ItemIndex());
}
