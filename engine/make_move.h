// Playing a move of the current ply's list on search_board, and the position keys.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/board.h"
#include "engine/search_state.h"

// Plays record i of the list of current_ply, keeping the piece counts, both keys and the
// running evaluation terms. There is no undo: the caller restores saved copies.
void make_move(int i);

// Both position keys from scratch: the exclusive-or over the occupied squares.
void compute_hash_keys();

// Index of a piece on a square in the key tables.
inline int key_index(int code, int square) {
  return code * 32 + square;
}

// Everything make_move changes, for taking a move back by whole copies.
struct SavedPosition {
  Board board;
  uint8_t piece_counts[5];
  uint8_t zone_counts[10];
  uint8_t centre_sums[2];
  int16_t promotion_extension;
  int32_t piece_square_score;
  int32_t tempo_score;
  int32_t material_balance;
  int32_t position_key;
  int32_t position_lock;
};

inline void save_position(SavedPosition& s) {
  std::memcpy(s.board, search_board, sizeof s.board);
  std::memcpy(s.piece_counts, piece_counts, sizeof s.piece_counts);
  std::memcpy(s.zone_counts, zone_counts, sizeof s.zone_counts);
  std::memcpy(s.centre_sums, centre_sums, sizeof s.centre_sums);
  s.promotion_extension = promotion_extension;
  s.piece_square_score = piece_square_score;
  s.tempo_score = tempo_score;
  s.material_balance = material_balance;
  s.position_key = position_key;
  s.position_lock = position_lock;
}

inline void restore_position(const SavedPosition& s) {
  std::memcpy(search_board, s.board, sizeof s.board);
  std::memcpy(piece_counts, s.piece_counts, sizeof s.piece_counts);
  std::memcpy(zone_counts, s.zone_counts, sizeof s.zone_counts);
  std::memcpy(centre_sums, s.centre_sums, sizeof s.centre_sums);
  promotion_extension = s.promotion_extension;
  piece_square_score = s.piece_square_score;
  tempo_score = s.tempo_score;
  material_balance = s.material_balance;
  position_key = s.position_key;
  position_lock = s.position_lock;
}
