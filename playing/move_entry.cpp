#include "playing/move_entry.h"

#include <cstring>

#include "boards/board_2d.h"
#include "boards/scenes_3d.h"
#include "engine/board.h"
#include "engine/board_after_move.h"
#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"
#include "engine/think.h"
#include "game_state/game_over.h"
#include "game_state/game_state.h"
#include "platform/menus.h"
#include "platform/timer.h"
#include "platform/timing.h"
#include "playing/computer_move.h"
#include "playing/game_end.h"
#include "playing/game_loop.h"
#include "playing/setup_commands.h"
#include "playing/setup_panel.h"
#include "record/clocks.h"
#include "record/game_record.h"
#include "windows/main_form.h"

uint8_t move_entry_path[15];
uint8_t entry_steps;
uint8_t square_marks[33];
uint8_t entry_ambiguous;
uint8_t legal_move_count;

namespace {

constexpr uint8_t kFinalMark = 100;

PositionMark notice_position;
// The position the selected piece was picked up on.
PositionMark selection_position;

// The to-square of a move the player's first click played at once: the player's next click there,
// made before the reply is on the screen, completes that click's from-to pair.
int paired_square = 0;

bool notice_holds() {
  return computer_to_move == 0 && notice_position.on_show() && !game_on_show_is_over();
}

// The side to move must capture in the position on show.
void show_capture_notice() {
  notice_position.mark(shown_board);
  if (!notice_holds()) return notice_position.clear();
  for (TLabel* label : {Form1->Label29, Form1->Label30, Form1->Label31}) label->Show();
}

// The selected piece's moves and their landing rows, copied when the piece is picked up: a
// search between two clicks (the computer's, or one on the human's time) rebuilds the engine's
// lists, so the entry reads only this copy.
struct PieceMoves {
  int count = 0;
  int largest_take = 0;  // the most pieces any of the moves takes
  MoveRecord moves[kMaxMoves];
  uint8_t landings[kMaxMoves][kRowRoom];
};
PieceMoves piece_moves;

void keep_piece_moves(int count) {
  piece_moves.count = count;
  piece_moves.largest_take = 0;
  for (int i = 0; i < count; ++i) {
    piece_moves.moves[i] = move_lists[1][i];
    std::memcpy(piece_moves.landings[i], capture_landing_squares[i], kRowRoom);
    if (move_lists[1][i].count > piece_moves.largest_take)
      piece_moves.largest_take = move_lists[1][i].count;
  }
}

void redraw_empty_squares() {
  for (int s = 1; s <= 32; ++s)
    if (search_board[s] == kEmpty) draw_square(s, kEmpty);
}

void clear_marks() {
  std::memset(square_marks, 0, sizeof square_marks);
}

int landing(int move, int k) {
  const MoveRecord& m = piece_moves.moves[move];
  if (m.count == 0) return k == 1 ? m.to : 0;
  return k <= m.count ? piece_moves.landings[move][k] : 0;
}

int final_square(int move) {
  return piece_moves.moves[move].to;
}

// The piece's captures whose landings 1..entry_steps are the path entered, in list order.
int candidates_of_path(int* out) {
  int n = 0;
  for (int i = 0; i < piece_moves.count; ++i) {
    bool same = true;
    for (int k = 1; k <= entry_steps && same; ++k) same = landing(i, k) == move_entry_path[k];
    if (same) out[n++] = i;
  }
  return n;
}

void place_setup_piece(int q) {
  const bool changed = search_board[q] != setup_piece;
  draw_square(q, setup_piece);
  search_board[q] = static_cast<uint8_t>(setup_piece);
  std::memcpy(shown_board, search_board, sizeof shown_board);
  match_state = 0;
  if (changed) restart_record_from_board();
  count_pieces();
  recount_pieces();
  show_setup_evaluations();
}

void deselect() {
  draw_square(move_entry_path[0], search_board[move_entry_path[0]]);
  selected_piece = 0;
  entry_steps = 0;
  redraw_empty_squares();
  clear_marks();
}

// Shows and records the move chosen (index in the piece's list), already played on search_board:
// the piece on its square, the taken pieces and the outlines gone.
void finish_move(int move) {
  const MoveRecord m = piece_moves.moves[move];
  const int q = m.to;
  draw_square(q, search_board[q]);
  redraw_empty_squares();
  clear_marks();
  selected_piece = 0;
  entry_steps = 0;
  std::memcpy(shown_board, search_board, sizeof shown_board);

  if (game_ply < game_length) trim_move_list();
  charge_turn(side_to_move);
  record_played_move(move_entry_path[0], q, m.count);
  if (computer_opponent) {
    start_turn(side_to_move);
    computer_to_move = 1;
    std::memcpy(shown_board, search_board, sizeof shown_board);
    return;
  }
  start_turn(side_to_move);
  count_pieces();
  const uint8_t kept_count = capture_count;
  legal_move_count = static_cast<uint8_t>(generate_root_moves(side_to_move));
  capture_count = kept_count;
  if (legal_move_count == 0) end_game(kEndNoMoveAfterHuman);
}

// Plays the move chosen on search_board as the engine plays it, then shows and records it.
void play_entered_move(int move) {
  play_on_board(search_board, piece_moves.moves[move], search_board);
  finish_move(move);
}

void complete_capture(int move) {
  TForm1& f = *Form1;
  const MoveRecord m = piece_moves.moves[move];
  for (int k = 1; k <= m.count; ++k) move_entry_path[k] = static_cast<uint8_t>(landing(move, k));
  play_on_board(search_board, m, search_board);
  if (m.count > 1 && f.Dcomposerlesprises1->Checked()) {
    BusyScope busy;
    draw_square(move_entry_path[0], kEmpty);
    for (int k = 1; k < m.count; ++k) {
      draw_square(move_entry_path[k], selected_piece);
      wait_ms(500);
      draw_square(move_entry_path[k], kEmpty);
    }
    draw_square(m.to, selected_piece);
    wait_ms(500);
  }
  finish_move(move);
}

// The capture entry for click q; completes the capture when it is unambiguous and mode allows.
void enter_capture(int q, EntryMode mode) {
  int candidates[kMaxMoves];
  if (square_marks[q] != 0 && mode == EntryMode::SelectsOnly) return;
  if (square_marks[q] == kFinalMark) {
    const int n = candidates_of_path(candidates);
    for (int i = 0; i < n; ++i)
      if (final_square(candidates[i]) == q) return complete_capture(candidates[i]);
    return;
  }
  if (square_marks[q] == 1) {
    ++entry_steps;
    move_entry_path[entry_steps] = static_cast<uint8_t>(q);
    clear_marks();
    redraw_empty_squares();
  } else if (entry_steps != 0 || q != move_entry_path[0]) {
    return;
  }
  const int n = candidates_of_path(candidates);
  if (n == 0) return;
  int bound = 0;
  for (int i = 0; i < n; ++i)
    if (piece_moves.moves[candidates[i]].count > bound)
      bound = piece_moves.moves[candidates[i]].count;
  for (int k = entry_steps + 1; k <= bound; ++k) {
    const int first = landing(candidates[0], k);
    bool agree = first != 0;
    for (int i = 1; i < n && agree; ++i) agree = landing(candidates[i], k) == first;
    if (agree) {
      ++entry_steps;
      move_entry_path[entry_steps] = static_cast<uint8_t>(first);
      continue;
    }
    entry_ambiguous = 1;
    for (int i = 0; i < n; ++i)
      if (const int s = landing(candidates[i], k); s != 0 && square_marks[s] == 0) {
        square_marks[s] = 1;
        outline_square(s, kDivergingColour);
      }
    bool finals_differ = true;
    for (int i = 0; i < n && finals_differ; ++i)
      for (int j = i + 1; j < n && finals_differ; ++j)
        finals_differ = final_square(candidates[i]) != final_square(candidates[j]);
    if (finals_differ)
      for (int i = 0; i < n; ++i) {
        const int s = final_square(candidates[i]);
        square_marks[s] = kFinalMark;
        outline_square(s, kDestinationColour);
      }
    return;
  }
  if (mode == EntryMode::SelectsOnly) {
    const int s = final_square(candidates[0]);
    square_marks[s] = kFinalMark;
    outline_square(s, kDestinationColour);
    return;
  }
  complete_capture(candidates[0]);
}

void enter_plain_move(int q, EntryMode mode) {
  if (entry_steps == 0) {
    entry_steps = 1;
    for (int i = 0; i < piece_moves.count; ++i) square_marks[final_square(i)] = 1;
    if (piece_moves.count == 1 && mode == EntryMode::Plays) return play_entered_move(0);
    for (int i = 0; i < piece_moves.count; ++i) outline_square(final_square(i), kDestinationColour);
    return;
  }
  if (square_marks[q] == 0 || mode == EntryMode::SelectsOnly) return;
  for (int i = 0; i < piece_moves.count; ++i)
    if (final_square(i) == q) return play_entered_move(i);
}

bool select_piece(int q) {
  if (record_full()) {
    end_game(kEndDraw);
    return false;
  }
  legal_move_count = static_cast<uint8_t>(generate_root_moves(side_to_move));
  if (capture_count != 0) show_capture_notice();
  last_move_from = static_cast<uint8_t>(q);
  bool listed = false;
  for (int i = 0; i < legal_move_count && !listed; ++i) listed = move_lists[1][i].from == q;
  if (!listed) return false;
  legal_move_count = static_cast<uint8_t>(list_piece_moves(q, side_to_move));
  keep_piece_moves(legal_move_count);
  capture_count = static_cast<uint8_t>(piece_moves.largest_take);
  outline_square(q, kSelectedColour);
  std::memset(move_entry_path, 0, sizeof move_entry_path);
  clear_marks();
  entry_ambiguous = 0;
  entry_steps = 0;
  move_entry_path[0] = static_cast<uint8_t>(q);
  selected_piece = search_board[q];
  selection_position.mark(shown_board);
  return true;
}

// A piece of the side to move with a legal move stands on q.
bool can_move_from(int q) {
  const int n = generate_root_moves(side_to_move);
  for (int i = 0; i < n; ++i)
    if (move_lists[1][i].from == q) return true;
  return false;
}

// The square 1..32 a click at X, Y names (0 for none), and whether it fell on a dark square of
// the board, where the entry takes it.
struct ClickedSquare {
  int square;
  bool playable;
};

ClickedSquare clicked_square(int X, int Y) {
  const int c = (X - 20) / 60;
  const int r = (Y - 20) / 60;
  int q = c / 2 + 4 * r + 1;
  if (board_flipped) q = 33 - q;
  if (q < 1 || q > 32) return {0, false};
  return {q, (c + r) % 2 != 0 && c < 8 && r < 8};
}

}  // namespace

void enter_unseen_click(int x, int y) {
  drop_selection();
  enter_board_click(x, y, EntryMode::SelectsOnly);
}

bool click_completes_played_move(int x, int y) {
  const int square = paired_square;
  paired_square = 0;
  if (square == 0 || (computer_to_move == 0 && reply_on_screen() && !reply_just_painted()))
    return false;
  const ClickedSquare click = clicked_square(x, y);
  return click.playable && click.square == square;
}

void reset_move_entry() {
  piece_moves.count = 0;
  piece_moves.largest_take = 0;
  selected_piece = 0;
  entry_steps = 0;
  entry_ambiguous = 0;
  clear_marks();
  selection_position.clear();
}

void show_selection_again() {
  if (selected_piece == 0 || !selection_position.on_show()) return reset_move_entry();
  outline_square(move_entry_path[0], kSelectedColour);
  for (int s = 1; s <= 32; ++s)
    if (square_marks[s] != 0)
      outline_square(s, square_marks[s] == kFinalMark || piece_moves.largest_take == 0
                            ? kDestinationColour
                            : kDivergingColour);
}

void drop_selection() {
  if (selected_piece != 0) deselect();
  reset_move_entry();
}

void drop_stale_capture_notice() {
  if (!notice_holds()) hide_capture_notice();
}

void hide_capture_notice() {
  for (TLabel* label : {Form1->Label29, Form1->Label30, Form1->Label31}) label->Hide();
  notice_position.clear();
}

void TForm1::clic1(int X, int Y) {
  enter_board_click(X, Y, EntryMode::Plays);
}

void enter_board_click(int X, int Y, EntryMode mode) {
  TForm1& f = *Form1;
  f.Nulrefus->Hide();
  if (selected_piece == 0) count_pieces();
  if (computer_to_move && !setup_mode) return;
  search_board[0] = kOffBoard;
  const ClickedSquare click = clicked_square(X, Y);
  if (click.square == 0) return;
  // Blind play shows the bare board again at every click.
  if (f.Jeuenaveugle1->Checked()) load_checked_board_picture();
  if (!click.playable) return;
  const int q = click.square;

  if (setup_mode) return place_setup_piece(q);

  if (!f.Humaincontrehumain1->Checked())
    std::memcpy(search_board, shown_board, sizeof search_board);
  stop_search = true;
  if (!f.Timer1->Enabled() || stopped_clock_position.on_show()) {
    restart_turns();
    stopped_clock_position.clear();
    f.Timer1->SetEnabled(true);
    f.Pause2->SetChecked(false);
  }
  // A piece belongs to the position it was picked up on.
  if (selected_piece != 0 && !selection_position.on_show()) drop_selection();
  if (selected_piece != 0 && square_marks[q] == 0) {
    if (q == move_entry_path[0]) return deselect();
    if (!can_move_from(q)) return;
    drop_selection();  // another piece that can move is picked up instead
  }
  const bool picked_now = selected_piece == 0;
  if (picked_now && !select_piece(q)) return;
  const int ply = game_ply;
  // A search since the piece was picked up may have left anything in capture_count.
  capture_count = static_cast<uint8_t>(piece_moves.largest_take);
  if (capture_count != 0) {
    if (capture_count >= entry_steps) enter_capture(q, mode);
  } else {
    enter_plain_move(q, mode);
  }
  if (picked_now && game_ply != ply && computer_to_move) paired_square = last_move_to;
}
