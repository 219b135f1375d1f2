// Endgame tables for positions of up to four pieces.
#pragma once

#include <cstdint>

void load_endgame_tables();
// Probes the table for the material on search_board at a node of the given ply, for the
// search of root_side. Returns false when no table covers the material.
bool probe_endgame_position(int root_side, int8_t ply, int16_t* score);
