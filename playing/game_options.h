// The option items of the menus and the swap of the computer's colour.
#pragma once

#include <functional>

// Gives the computer the other colour: computer_plays_black flips and Couleurordi shows it;
// the computer then moves for the side to move, except in a game between two people, which
// goes on without it.
void swap_computer_colour();

// "Inverser les joueurs": a rated match ends unrated, then the swap, run through the
// scheduler once the search under way has returned (stop_search raised at once).
void swap_players();
// How a command that changes the game runs once the search under way has returned; by
// default at once. The game loop points it at its queue of waiting commands.
using GameCommandScheduler = std::function<void(std::function<void()>)>;
void set_game_command_scheduler(GameCommandScheduler scheduler);
void schedule_game_command(std::function<void()> command);
