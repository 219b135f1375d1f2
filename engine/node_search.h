// The node search below the root: a pair of alpha-beta functions, search_max where
// root_side moves and search_min where its opponent moves. Every score is seen from
// root_side.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/board.h"
#include "engine/search_state.h"

constexpr int kWinScore = 32000;       // minus the ply of the win
constexpr int kKnownWinScore = 31001;  // a won ending recognised without search
constexpr int kForcedScore = 30000;    // beyond: a forced result
constexpr int kPollInterval = 5000;

// False when the learning table holds no value, so the nodes need not probe it;
// think sets it at the start of every search.
extern bool learning_in_use;

// ply 1 is the root (see root_search.h). reply_advanced tells whether the move
// that led to the node was an advanced man move of the other side.
int search_max(int alpha, int beta, int ply, int reply_advanced = 0);
int search_min(int alpha, int beta, int ply, int reply_advanced = 0);

// Measures the clock, raises stop_search past the limits and serves the window.
void poll_search();

// 1 when move is an advanced man move of side: a man of side, outside the opening
// phase, ending on side's crowning row or the two rows before it.
inline int is_advanced_man_move(const MoveRecord& move, int side) {
  if (game_phase == 0) return 0;
  const uint8_t piece = search_board[move.from];
  if (side == kWhite) return piece == kWhiteMan && move.to <= 12;
  return piece == kBlackMan && move.to >= 21;
}

inline int pieces_on_board() {
  return piece_counts[1] + piece_counts[2] + piece_counts[3] + piece_counts[4];
}

// What a move changes, saved by a node before its moves and copied back after each.
struct NodeCopy {
  Board board;
  uint8_t counts[5];
  uint8_t zones[10];
  uint8_t centres[2];
  uint8_t quiet;
  int16_t promotion;
  int32_t piece_square;
  int32_t tempo;
  int32_t depth;
  int32_t material;
  int32_t key;
  int32_t lock;

  void save() {
    std::memcpy(board, search_board, sizeof board);
    std::memcpy(counts, piece_counts, sizeof counts);
    std::memcpy(zones, zone_counts, sizeof zones);
    std::memcpy(centres, centre_sums, sizeof centres);
    quiet = quiet_run;
    promotion = promotion_extension;
    piece_square = piece_square_score;
    tempo = tempo_score;
    depth = depth_adjust;
    material = material_balance;
    key = position_key;
    lock = position_lock;
  }
  void restore() const {
    std::memcpy(search_board, board, sizeof board);
    std::memcpy(piece_counts, counts, sizeof counts);
    std::memcpy(zone_counts, zones, sizeof zones);
    std::memcpy(centre_sums, centres, sizeof centres);
    quiet_run = quiet;
    promotion_extension = promotion;
    piece_square_score = piece_square;
    tempo_score = tempo;
    depth_adjust = depth;
    material_balance = material;
    position_key = key;
    position_lock = lock;
  }
};
