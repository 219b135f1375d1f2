// The new-game reset, emptying the board, and the state panels of the position set-up.
#pragma once

#include <string>
#include <string_view>

// The game part of the new-game reset: the start position on both boards, White to move, an
// empty record at half-move 0, clocks at zero, the turn flags of a new game, snapshot 0 stored.
// The board is shown unflipped. Leaves the names, the computer's colour, the level, the square
// names and the move list alone.
void reset_to_start_position();
// A change made with the set-up panel starts the record again from the position on the board:
// slot 0 holds it, nothing is played, the side to move stays and the move list is cleared.
void restart_record_from_board();
// Empties squares 1 to 32 of both boards.
void empty_both_boards();
// Square i takes the piece of square 33 - i on both boards.
void mirror_position();

// The state panels. Each takes the panel's caption, updates the game state and returns the
// new caption in the interface language.
// Each restarts the record when it changes the position or the side to move.
// `Couleurjoue`: hands the move to the other party and flips side_to_move.
std::string toggle_turn_panel(std::string_view caption, int language);
// `Couleurordi`: switches the computer's colour; the human's side is to move after it.
std::string toggle_computer_colour_panel(std::string_view caption, int language);
// `Bas_Haut`: flips the board and mirrors the position, so the pieces stay where they stand.
std::string toggle_direction_panel(int language);
// The caption of `Bas_Haut` for the present board_flipped.
std::string direction_caption(int language);
