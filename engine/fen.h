// Positions as text, in the form the engine tool reads and writes: "W:Wa1,c1,Kd4:Bb8,h8", the
// side to move, then each side's squares, K before a king.
#pragma once

#include <string>

#include "engine/board.h"

struct FenPosition {
  Board board{};
  int side = kWhite;  // to move
};

// The position of a new game: black men on squares 1 to 12, white men on 21 to 32, White to move.
FenPosition new_game_position();

// Reads a FEN: any placement of the pieces on the dark squares, a man on its crowning row
// included, as the set-up panel can make it. False, with the reason in error and position
// unchanged, when the text is not one.
bool parse_fen(const std::string& text, FenPosition& position, std::string& error);
std::string fen_of(const FenPosition& position);

// The first square where a man stands on its crowning row; 0 when none does.
int man_on_crowning_row(const Board& board);
