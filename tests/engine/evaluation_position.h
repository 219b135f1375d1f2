// Positions on search_board for the evaluation tests, with consistent running terms.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/parameters.h"
#include "engine/search_state.h"

struct Pieces {
  std::initializer_list<int> white_men, white_kings, black_men, black_kings;
};

inline void recount_pieces() {
  std::memset(piece_counts, 0, sizeof piece_counts);
  for (int s = 1; s <= kSquares; ++s)
    if (search_board[s] >= kWhiteMan && search_board[s] <= kBlackKing)
      ++piece_counts[search_board[s]];
}

inline void place(const Pieces& p) {
  std::memset(search_board, kEmpty, sizeof search_board);
  search_board[0] = kOffBoard;
  for (int s : p.white_men) search_board[s] = kWhiteMan;
  for (int s : p.white_kings) search_board[s] = kWhiteKing;
  for (int s : p.black_men) search_board[s] = kBlackMan;
  for (int s : p.black_kings) search_board[s] = kBlackKing;
  recount_pieces();
}

// The position turned by half a turn with the colours swapped.
inline void turn_board() {
  Board turned;
  turned[0] = kOffBoard;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t c = search_board[kBoardCells - s];
    turned[s] = c == kEmpty ? kEmpty : is_white_piece(c) ? c + 2 : c - 2;
  }
  std::memcpy(search_board, turned, sizeof turned);
  recount_pieces();
}

inline void start_position() {
  place({{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32},
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {}});
}

// Every parameter and search value the evaluation reads, zero.
inline void clear_evaluation_state() {
  std::memset(man_tables, 0, sizeof man_tables);
  std::memset(phase_thresholds, 0, sizeof phase_thresholds);
  std::memset(tempo_weights, 0, sizeof tempo_weights);
  std::memset(active_man_table, 0, sizeof active_man_table);
  game_phase = 0;
  variant_type1 = variant_type2 = 0;
  root_piece = 0;
  last_to_square = 0;
  current_ply = 2;
}

// The running terms rebuilt for side, then evaluate at ply with the full window.
inline int16_t evaluate_at_ply(int side, int ply) {
  evaluate_position(side);
  current_ply = static_cast<int8_t>(ply);
  return evaluate(side, -32000, 32000);
}
