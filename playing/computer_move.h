// The computer's move: think, the weak level's handicap, the draw offer, the animation,
// crowning, recording, the outlines and the end test.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

// Outline colours, 0x00BBGGRR.
constexpr TColor kSelectedColour = 0x0000FF;      // red
constexpr TColor kDivergingColour = 0xFF0000;     // blue
constexpr TColor kDestinationColour = 0xFF00FF;   // fuchsia
constexpr TColor kComputerToColour = 0xFFFF00;    // aqua
constexpr TColor kComputerFromColour = 0xC0C0C0;  // silver

extern uint8_t last_computer_from;
extern uint8_t last_computer_to;
extern int32_t material_by_ply[255];
extern uint8_t chosen_captures[15];

// Called by the game loop with the position on search_board and the computer's side to move.
void play_computer_move();
