// Ordering keys of generated lists, killers, best moves and the principal variation.
#pragma once

#include <cstdint>

#include "engine/board.h"

// Ordering keys.
constexpr int16_t kHashMoveKey = 255;
constexpr int16_t kFirstKillerKey = 250;
constexpr int16_t kSecondKillerKey = 200;
constexpr int16_t kBestMoveKey = 150;  // minus the move's index
constexpr int16_t kPvCaptureKey = 100;
constexpr int16_t kPlainKey = 80;             // minus the move's index
constexpr int16_t kUnscoredRootKey = -32500;  // minus the move's index

struct KillerPair {
  MoveRecord first;
  MoveRecord second;
};

extern KillerPair killer_table[kMaxPly + 1];
extern MoveRecord best_move_table[kMaxPly + 1];
extern MoveRecord pv_table[kMaxPly + 1][kMaxPly + 1];

// Inputs owned by the search: the leftmost-path flag and the transposition table's move.
extern uint8_t follow_pv;
extern uint8_t hash_move_from;
extern uint8_t hash_move_to;

// Root moves of the last root search with their ordering scores; kept between searches.
extern uint8_t root_from[kMaxMoves];
extern uint8_t root_to[kMaxMoves];
extern int16_t root_scores[kMaxMoves];

inline bool is_same_move(const MoveRecord& a, const MoveRecord& b) {
  return a.from == b.from && a.to == b.to;
}

void record_killer(const MoveRecord& move, int16_t score, int ply);
void record_best_move(const MoveRecord& move, int16_t score, int ply);
void order_moves(int ply);
void clear_killers();
void clear_best_moves();
void seed_killers_from_pv(int16_t score, int ply_limit);
void update_pv(const MoveRecord& move, int ply);

// Keys and order of a list just generated at ply (n records).
void give_generation_keys(int ply, int n);

// Descending by key; the second record's key minus the first's.
inline int compare_move_keys(const MoveRecord& a, const MoveRecord& b) {
  return int(b.key) - int(a.key);
}

// Sorts the first n records of the current ply's list by key, highest first; ties keep their order.
void sort_moves(int n);
// The same for any list.
void sort_move_list(MoveRecord* list, int n);
