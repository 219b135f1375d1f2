// Moves of one piece, and the capture with a given path, with the landing square of every
// jump. Both lists are built in the storage of the root list: generate the legal moves again
// before reading the root list as the legal moves.
#pragma once

#include <cstdint>

#include "engine/board.h"

constexpr int kRowRoom = 15;  // entries 1..count of a row are used
constexpr int kNoCapture = -1;

// Row r belongs to record r of the list just built.
extern uint8_t capture_taken_squares[kMaxMoves][kRowRoom];
extern uint8_t capture_landing_squares[kMaxMoves][kRowRoom];

// The captures of the piece on square, with their rows; when it has none, its plain moves
// (when it belongs to side), each with entry 1 of its landing row set to its to square.
// Returns piece_move_count; capture_count is non-zero exactly when captures were listed.
int list_piece_moves(int square, int side);

// Among all captures of the side of the piece on square, the one that takes taken[1..count]
// in that order and ends on final_square; copies its landing squares into landing row 0 and
// returns its index, or kNoCapture.
int find_capture_by_path(int square, int final_square, const uint8_t taken[kRowRoom], int count);
