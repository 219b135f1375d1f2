#include "engine/search_state.h"

uint8_t root_side;
uint8_t root_opponent;
uint8_t game_phase;
uint8_t variant_type1;
uint8_t variant_type2;
uint8_t active_man_table[kBoardCells];
int32_t iteration_depth;
int32_t search_game_ply;
uint8_t ply_extensions[kMaxPly + 2];
uint8_t root_piece;

int32_t piece_square_score;
int32_t tempo_score;
uint8_t zone_counts[10];
uint8_t centre_sums[2];
int32_t material_balance;
int16_t promotion_extension;
int32_t depth_adjust;
uint8_t quiet_run;
uint8_t last_to_square;

uint8_t king_table[kBoardCells];

// By file: a 0, b 2, c 3, d 5, e 5, f 3, g 2, h 0. Rows 8, 6, 4, 2 hold b d f h; rows 7, 5, 3, 1
// hold a c e g.
const uint8_t centre_table[kBoardCells] = {0, 2, 5, 3, 0, 0, 3, 5, 2, 2, 5, 3, 0, 0, 3, 5, 2,
                                           2, 5, 3, 0, 0, 3, 5, 2, 2, 5, 3, 0, 0, 3, 5, 2};

const uint8_t zone_table[kBoardCells] = {0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2,
                                         3, 3, 4, 4, 3, 3, 4, 4, 3, 3, 4, 4, 0, 0, 0, 0};

int32_t index_key_table[165];
int32_t lock_key_table[165];
int32_t position_key;
int32_t position_lock;
