// Small positions on search_board for engine tests.
#pragma once

#include <cstring>
#include <initializer_list>
#include <utility>

#include "engine/board.h"

// Empties search_board, places the pieces (square, code), recounts the pieces.
inline void set_up_board(std::initializer_list<std::pair<int, uint8_t>> pieces) {
  std::memset(search_board, 0, sizeof search_board);
  for (const auto& [square, code] : pieces) search_board[square] = code;
  recount_pieces();
}

inline void set_up_start_board() {
  std::memset(search_board, 0, sizeof search_board);
  for (int s = 1; s <= 12; ++s) search_board[s] = kBlackMan;
  for (int s = 21; s <= 32; ++s) search_board[s] = kWhiteMan;
  recount_pieces();
}
