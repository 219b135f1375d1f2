// Stepping through the game record: back, forward, to the start, to the end and to a line of
// the move list. The record itself is left whole; only the half-move on show changes.
#pragma once

#include <functional>

#include "record/game_record.h"

// The bodies, run when no search, animation or capture entry is under way. lines is the move
// list (nullptr: none).
void take_back_body(MoveLines* lines);
void step_forward_body(MoveLines* lines);
void go_to_start_body(MoveLines* lines);
void go_to_end_body(MoveLines* lines);
// selected: the selected line of the move list, -1 for none. Each body leaves the list showing
// the line of the half-move on the board.
void jump_to_line_body(int selected, MoveLines* lines);

// The half-move a double click on line `selected` aims at, keeping the parity of game_ply;
// -1 when there is none (no line, or beyond the record).
int jump_target(int selected);

// How a command's body is run once the engine is free; by default at once. The game loop
// points it at its queue of waiting commands.
using NavigationScheduler = std::function<void(std::function<void()>)>;
void set_navigation_scheduler(NavigationScheduler scheduler);

// The commands: raise stop_search and abandon_search at once, then schedule their body.
void take_back();
void step_forward();
void go_to_start();
void go_to_end();
void jump_to_line(int selected);
