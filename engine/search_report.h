// The statistics list of a running search: depth, nodes, time, speed, score,
// move number and principal variation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"

// From-square name, "x" or "-", to-square name, separated by blanks: "c3 - d4".
std::string pv_move_text(const MoveRecord& move);

// The lines of the report for score. pv holds the principal variation from its
// first move, ended by a from-square 0 or after room moves.
std::vector<std::string> search_stats_lines(int16_t score, const MoveRecord* pv, int room);

// Measures the clock (unless pondering), then rewrites the statistics list from
// the principal variation of the search.
void show_search_stats(int16_t score);
