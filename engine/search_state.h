// State shared by think, the node search, the move maker and the evaluation.
#pragma once

#include <cstdint>

#include "engine/board.h"

// The side the engine searches for, and its opponent.
extern uint8_t root_side;
extern uint8_t root_opponent;

// Chosen by think for the whole search.
extern uint8_t game_phase;  // 0 opening, 1 middle game, 2 pre-ending, 3 ending
extern uint8_t variant_type1;
extern uint8_t variant_type2;
extern uint8_t active_man_table[kBoardCells];  // copy of one of the parameter man tables

extern int32_t iteration_depth;
extern int32_t search_game_ply;  // the game's half-move counter at the root, taken by think
extern uint8_t ply_extensions[kMaxPly + 2];
extern uint8_t root_piece;

// Running terms kept by make_move and restored by the search with the board.
extern int32_t piece_square_score;
extern int32_t tempo_score;
extern uint8_t zone_counts[10];   // root side's men per zone 0..4, then the opponent's
extern uint8_t centre_sums[2];    // root side's, then the opponent's
extern int32_t material_balance;  // root side's material change since the root, in men
extern int16_t promotion_extension;
extern int32_t depth_adjust;  // root reduction of the root move being searched
extern uint8_t quiet_run;
extern uint8_t last_to_square;

// Per-square king values (rebuilt by the evaluation) and the centre weights by file.
extern uint8_t king_table[kBoardCells];
extern const uint8_t centre_table[kBoardCells];
extern const uint8_t zone_table[kBoardCells];

// Position keys.
extern int32_t index_key_table[165];
extern int32_t lock_key_table[165];
extern int32_t position_key;
extern int32_t position_lock;
