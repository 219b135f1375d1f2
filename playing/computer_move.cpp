/*
 * Plays the computer's turn: locks the menus, runs think for the side to move on search_board,
 * applies the weak level's handicap, then animates, charges the clock, records the move and
 * outlines its squares. Afterwards the new side's legal moves are generated, search_board is
 * copied to shown_board, and the end tests run. A search stopped by abandon_search, or by a
 * waiting command that changes the game, plays nothing and leaves the position on show.
 */
#include "playing/computer_move.h"

#include <cstring>

#include "boards/board_2d.h"
#include "engine/board.h"
#include "engine/board_after_move.h"
#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"
#include "engine/think.h"
#include "game_state/game_over.h"
#include "game_state/game_state.h"
#include "localisation/state_captions.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/sound.h"
#include "platform/timing.h"
#include "playing/game_end.h"
#include "playing/game_loop.h"
#include "playing/move_entry.h"
#include "record/clocks.h"
#include "record/game_record.h"
#include "windows/main_form.h"

uint8_t last_computer_from;
uint8_t last_computer_to;
int32_t material_by_ply[255];
uint8_t chosen_captures[15];

namespace {

// Locking disables the game menus and shows the hourglass; unlocking enables them again, the
// match-dependent ones only when match_state is 0. While the computer plays itself, Fichier1 is
// never disabled here.
void set_locked(bool locked) {
  TForm1& f = *Form1;
  const bool computer_both = f.Ordinateurcontreordinateur1->Checked();
  for (TMenuItem* item : {f.Nouveau2, f.Humaincontrehumain1, f.Sauver1, f.Ouvrir1, f.Imprimer1,
                          f.Quitter1, f.Edition1})
    item->SetEnabled(!locked);
  if (locked) {
    if (!computer_both) f.Fichier1->SetEnabled(false);
    f.Joueurs1->SetEnabled(false);
    f.Ouvertures1->SetEnabled(false);
    f.Analyse2->SetEnabled(false);
    f.Probleme->SetEnabled(false);
    f.Proposernul->SetEnabled(false);
    f.SetCursor(TCursor::crHourGlass);
    f.Image5->SetCursor(TCursor::crHourGlass);
    return;
  }
  f.Ouvertures1->SetEnabled(true);
  f.Numroterlescase1->SetEnabled(true);
  // Between two moves of the computer against itself "Fichier" stays usable, so that the
  // mode can be left.
  if (!computer_both && match_state == 0) f.Fichier1->SetEnabled(true);
  f.Joueurs1->SetEnabled(match_state == 0);
  f.Analyse2->SetEnabled(match_state == 0);
  f.Probleme->SetEnabled(match_state == 0);
  f.Proposernul->SetEnabled(true);
  f.SetCursor(TCursor::crDefault);
  f.Image5->SetCursor(TCursor::crDefault);
}

// Any side other than kWhite counts as Black.
int pieces_of(int side) {
  return side == kWhite ? piece_counts[kWhiteMan] + piece_counts[kWhiteKing]
                        : piece_counts[kBlackMan] + piece_counts[kBlackKing];
}

// An offer needs at most 4 pieces with at least one king, more than 20 plies, no capture in the
// last 20 plies, and a score inside ±30000. Example: at game_ply 40, slots 21 to 40 are checked.
bool offers_draw() {
  const int total = piece_counts[1] + piece_counts[2] + piece_counts[3] + piece_counts[4];
  if (total > 4 || piece_counts[kWhiteKing] + piece_counts[kBlackKing] == 0) return false;
  if (game_ply <= 20) return false;
  for (int k = game_ply - 19; k <= game_ply; ++k)
    if (game_history[k].capture_count != 0) return false;
  return last_score > -30000 && last_score < 30000;
}

void play_beep() {
  BusyScope busy;
  play_sound(program_path("son.wav"));
}

// A kind of 0 ends nothing.
void end_if(int kind) {
  if (kind != 0) end_game(static_cast<uint8_t>(kind));
}

// Ends the move without playing: the position on show stays on both boards.
void give_up_the_move() {
  // With computer_to_move cleared, run_pass does not ask for another pass for this turn.
  computer_to_move = 0;
  std::memcpy(search_board, shown_board, sizeof search_board);
}

}  // namespace

void play_computer_move() {
  TForm1& f = *Form1;
  // Cleared so that a request left over from before does not cancel this search.
  abandon_search = false;
  // Redraws the two squares of the previous computer move with their current contents, except in
  // blind play on the 3D board.
  if (last_computer_from && last_computer_to &&
      (!f.Jeuenaveugle1->Checked() || f.Damier2D1->Checked())) {
    draw_square(last_computer_from, search_board[last_computer_from]);
    draw_square(last_computer_to, search_board[last_computer_to]);
  }
  pondering = false;
  count_pieces();
  end_if(check_time_control());
  // A full record ends the game as a draw before any search.
  if (record_full()) {
    end_game(kEndDraw);
    give_up_the_move();
    return;
  }
  computer_to_move = 1;

  set_locked(true);
  const int side = side_to_move;
  const int lang = first_checked_language();
  f.Couleurordi->SetCaption(state_caption(StatePanel::CouleurOrdi,
                                          side == kBlack ? kComputerBlack : kComputerWhite,
                                          lang >= 0 ? lang : 0));
  computer_plays_black = side == kBlack ? 1 : 0;
  // Only in a rated match (match_state 1) is the search held 2 below the time-control limit for
  // this ply; otherwise the limit is 0.
  rated_clock_limit = match_state == 1 ? time_control_limit(game_ply, hard_time_budget) - 2 : 0;
  note_search_of_position(false);
  // The engine shows its running clock as the side's total; the charge below starts again
  // from the total the turn began with.
  const int32_t clock_before = side == kBlack ? black_clock : white_clock;
  int result;
  {
    BusyScope busy;
    result = think(side);
  }
  // A single legal move becomes index 0 and is marked forced, which also exempts it from the
  // handicap.
  const bool forced = result == kThinkSingleMove;
  if (forced) result = 0;
  set_locked(false);

  // Only commands queued with changes_game count here, so a draw offer made during the search does
  // not cancel the move.
  if (abandon_search || game_command_waiting()) {
    abandon_search = false;
    give_up_the_move();
    return;
  }

  const bool no_move = result == kThinkNoMove;
  if (!no_move) {
    int played = result;
    // At the weak level, when ahead in pieces with more than one root move, the computer plays
    // move 1 instead of its pick; Zut shows only when that changed the move.
    if (f.Dbutant1->Checked() && pieces_of(side) > pieces_of(1 - side) && !forced &&
        move_counts[1] > 1)
      played = 1;
    f.Zut->SetVisible(played != result);
    result = played;
  } else {
    f.Zut->Hide();
  }
  think_result = static_cast<int16_t>(result);
  f.Match_nul->SetVisible(offers_draw());

  if (!no_move) {
    // The chosen move is copied from move_lists[1] before play_on_board changes search_board;
    // captured squares go into chosen_captures from index 1, at most kMaxTaken of them.
    const MoveRecord m = move_lists[1][result];
    const int from = m.from, to = m.to, count = m.count;
    std::memset(chosen_captures, 0, sizeof chosen_captures);
    for (int i = 0; i < count && i < kMaxTaken; ++i) chosen_captures[i + 1] = m.captured[i];
    const uint8_t piece = search_board[from];
    uint8_t landings[kRowRoom] = {};
    // For a multi-capture, the same path is looked up among the capture lists: when found,
    // think_result takes that index and its landing squares drive the step animation; otherwise
    // landings[1] stays 0 and the steps are skipped.
    if (count > 1) {
      const int index = find_capture_by_path(from, to, chosen_captures, count);
      if (index != kNoCapture) {
        think_result = static_cast<int16_t>(index);
        std::memcpy(landings, capture_landing_squares[0], sizeof landings);
      }
    }
    play_on_board(search_board, m, search_board);
    {
      BusyScope busy;
      // Ten blinks of the moving piece, with 200 ms of waits in all.
      for (int i = 0; i < 10; ++i) {
        wait_ms(10);
        draw_square(from, piece);
        wait_ms(10);
        draw_square(from, kEmpty);
      }
      draw_square(from, kEmpty);
      // Each intermediate landing, 1 to count - 1, shows the piece for 500 ms before it reaches
      // to.
      if (count > 1 && f.Dcomposerlesprises1->Checked() && landings[1] != 0) {
        for (int k = 1; k < count; ++k) {
          draw_square(landings[k], piece);
          wait_ms(500);
          draw_square(landings[k], kEmpty);
        }
        draw_square(to, piece);
        wait_ms(500);
      }
    }
    // Captured pieces disappear only after the animation, and to is drawn from search_board, so
    // the piece shown is the one after the move.
    for (int i = 0; i < count; ++i) draw_square(m.captured[i], kEmpty);
    draw_square(to, search_board[to]);

    // The clock goes back to its value at the start of the turn before charge_turn charges the
    // whole turn.
    set_clock_total(side, clock_before);
    charge_turn(side);
    end_if(check_time_control());
    // A game_ply behind game_length means later moves are still in the record; the list is trimmed
    // before this move is recorded.
    if (game_ply < game_length) trim_move_list();
    record_played_move(from, to, count);
    outline_square(to, kComputerToColour);
    outline_square(from, kComputerFromColour);
    last_computer_from = static_cast<uint8_t>(from);
    last_computer_to = static_cast<uint8_t>(to);
    start_turn(side_to_move);
    computer_to_move = 0;
  }

  // Reached also when no move was played; capture_count is restored after the new side's moves are
  // generated.
  skip_pondering = 0;
  const uint8_t kept_count = capture_count;
  legal_move_count = static_cast<uint8_t>(generate_root_moves(side_to_move));
  capture_count = kept_count;
  // A side left without a legal move after the computer's move ends the game as
  // kEndNoMoveAfterComputer.
  if (legal_move_count == 0) end_game(kEndNoMoveAfterComputer);
  std::memcpy(shown_board, search_board, sizeof shown_board);
  count_pieces();
  // The mark lets drop_stale_draw_captions hide the offer once another position is on show.
  if (f.Match_nul->Visible()) offered_draw_position.mark(shown_board);
  // A rated match lost on time still gets this move; the game ends after it.
  if (match_state == 5) ended_position.mark(shown_board);
  computer_to_move = 0;
  // Material per ply feeds the rule below: in computer against computer, after ply 250, material
  // equal to its value 60 plies earlier, with the score inside ±20000, ends the game as a draw.
  material_by_ply[game_ply] = piece_counts[1] + piece_counts[2] + piece_counts[3] + piece_counts[4];
  if (f.Bipchaquecoup2->Checked()) play_beep();
  if (f.Ordinateurcontreordinateur1->Checked() && game_ply > 250 && game_ply >= 60 &&
      material_by_ply[game_ply] == material_by_ply[game_ply - 60] && last_score > -20000 &&
      last_score < 20000)
    end_game(kEndDraw);
}
