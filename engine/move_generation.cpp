#include "engine/board.h"

uint8_t capture_path[16];

void clear_capture_path() {
  for (int i = 0; i < 15; ++i) capture_path[i] = 0;
}
