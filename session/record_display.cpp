// The record on the main window: the move list ListBox1 and the piece counters.
#include "session/game_record.h"

MoveLines* window_move_lines() {
  return nullptr;
}

void show_piece_counts() {}
