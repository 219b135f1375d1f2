// Whether the game on show has ended, and positions that captions belong to.
#pragma once

#include <cstdint>

// A position of the game on show at one half-move, with its side to move: a caption given in it
// (a refused draw, the computer's offer, the result) holds while it is on show.
struct PositionMark {
  bool set = false;
  uint8_t squares[32] = {};
  uint8_t side = 0;
  uint8_t ply = 0;

  // Marks board with side_to_move and game_ply.
  void mark(const uint8_t* board);
  void clear() { set = false; }
  // The marked position is on shown_board at game_ply with the same side to move.
  bool on_show() const;
};

// The position the last game ended in (set by the end of a game).
extern PositionMark ended_position;

// The game on show is over: its end position is on show, a rated match is finished, or the side
// to move has no legal move (a game read from a file included). Its clocks stand still.
bool game_on_show_is_over();
