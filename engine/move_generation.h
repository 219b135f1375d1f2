// Legal moves of one side on search_board, into the list of current_ply.
#pragma once

#include <cstdint>

#include "engine/board.h"

// An arrival direction that equals no direction, and whose reverse is none either.
constexpr int kNoDirection = 8;
// Depths of one capture: each taken piece stands on one of the 18 inner squares.
constexpr int kCapturePathRoom = 24;
// Taken squares a record holds.
constexpr int kMaxTaken = 13;

// Working state of a capture trace.
extern uint8_t capture_from;
extern uint8_t enemy_man;
extern uint8_t enemy_king;
extern uint8_t capture_path[kCapturePathRoom];  // taken square by depth from 1
extern uint8_t continuation_stored[kCapturePathRoom];
extern uint8_t capture_promoted;
extern uint8_t landing_path[kCapturePathRoom];  // landing square by depth, for the entry lists

// Fills the list of current_ply and its count, gives keys and orders it; returns the count.
// Leaves capture_count non-zero exactly when the list holds captures.
int generate_moves(int side);
// The same list in the order of generation, whatever the search has learnt: captures piece by
// piece in the scan order, then each piece's own; every key 0.
int generate_moves_in_board_order(int side);
// When side has no capture, leaves the capture state as generate_moves(side) would (no list is
// made) and returns true; a node past its horizon then needs no move list.
bool settle_without_capture(int side);
// Whether side has a legal move on board (cells 1 to 32). Reads only board: it may be asked
// while a search runs.
bool side_has_move(const uint8_t* board, int side);
// The legal moves into the root list, with fresh lists, killers and best moves.
int generate_root_moves(int side);

// Appends the capture traced so far (capture_count pieces of capture_path) to the list of ply,
// after dropping this piece's shorter records along the same path.
void add_capture(int from, int to, int ply);
bool generate_king_captures(int square, int arrival, int depth);
void generate_man_captures(int square, int depth);

void clear_capture_path();
