// Move entry by clicks: selecting a piece, its outlined squares, the landing squares of a
// capture filled in while the candidates agree, playing, recording and handing over the turn.
#pragma once

#include <cstdint>

extern uint8_t move_entry_path[15];  // entry 0 the piece's square, then the landings entered
extern uint8_t entry_steps;
extern uint8_t square_marks[33];  // 1 may be clicked next, 100 completes the capture at once
extern uint8_t entry_ambiguous;
extern uint8_t legal_move_count;

// Plays: the click was made on the position on show. SelectsOnly: it was made on another one (the
// computer moved in between) and may pick up a piece, with its outlines and marks, but completes
// no move, not even the piece's single move or a capture all of whose landings agree.
enum class EntryMode { Plays, SelectsOnly };
// The move entry of a click at x, y in the 2D board's coordinates (`TForm1::clic1` plays).
void enter_board_click(int x, int y, EntryMode mode);
// A selection left from before is put down first; then the click only selects.
void enter_unseen_click(int x, int y);

// True for the player's click on the to-square of the move that the click before played at once,
// made before the reply is on the screen or too soon after it for the player to have seen it:
// that click belongs to the move and is dropped. Any click ends the pair.
bool click_completes_played_move(int x, int y);

// Forgets a selection in progress (its outlines vanish with the next repaint).
void reset_move_entry();
// After a repaint of the board: the selected piece's outlines again while the position it was
// picked up on is on show, else the selection is forgotten (also one `selected_piece` cleared).
void show_selection_again();
// Puts a selected piece down as a click on it does, drawing its outlines away: the computer is
// about to move in the position it was picked up in.
void drop_selection();

// The capture notice (`Label29` to `Label31`) holds for the position it was shown in: it goes
// once that position is no longer on show, the computer is to move or the game on show is over.
void drop_stale_capture_notice();
void hide_capture_notice();
