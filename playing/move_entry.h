// Move entry by clicks: selecting a piece, its outlined squares, the landing squares of a
// capture filled in while the candidates agree, playing, recording and handing over the turn.
#pragma once

#include <cstdint>

extern uint8_t move_entry_path[15];  // entry 0 the piece's square, then the landings entered
extern uint8_t entry_steps;
extern uint8_t square_marks[33];  // 1 may be clicked next, 100 completes the capture at once
extern uint8_t entry_ambiguous;
extern uint8_t legal_move_count;

// The move entry of a click made on a position other than the one it now acts on (the
// computer moved in between): it may pick up a piece, with its outlines and marks, but it
// completes no move, not even the piece's single move or a capture all of whose landings agree.
void enter_unseen_click(int x, int y);

// Forgets a selection in progress (its outlines vanish with the next repaint).
void reset_move_entry();
// Puts a selected piece down as a click on it does, drawing its outlines away: the computer is
// about to move in the position it was picked up in.
void drop_selection();

// The capture notice (`Label29` to `Label31`) holds for the position it was shown in: it goes
// once that position is no longer on show, the computer is to move or the game on show is over.
void drop_stale_capture_notice();
void hide_capture_notice();
