// The window's side of the readers, without a window: no list to write to, nothing to show.
#include "record/game_record.h"

MoveLines* window_move_lines() {
  return nullptr;
}

void show_piece_counts() {}
