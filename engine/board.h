// Positions, moves and the per-ply move lists of the engine.
#pragma once

#include <cstdint>

// Piece codes, one byte a square.
enum : uint8_t {
  kEmpty = 0,
  kWhiteMan = 1,
  kWhiteKing = 2,
  kBlackMan = 3,
  kBlackKing = 4,
  kOffBoard = 10,
  kTaken = 15,  // a piece already taken by the capture being generated
};

// Sides.
enum : int { kWhite = 0, kBlack = 1 };

// Diagonal directions: 0 up-left, 1 up-right, 2 down-left, 3 down-right.
// The reverse of d is 3 - d.
constexpr int kDirections = 4;

constexpr int kSquares = 32;
constexpr int kBoardCells = 33;  // cell 0 holds the off-board sentinel

using Board = uint8_t[kBoardCells];

extern const uint8_t neighbours[kDirections][kBoardCells];
extern const int16_t scan_order[kSquares];
extern const uint8_t row_table[kBoardCells];

struct MoveRecord {
  uint8_t from;
  uint8_t to;
  uint8_t count;  // pieces taken; 0 for a plain move
  uint8_t captured[13];
  uint8_t promoted;  // 1 when a man is crowned during its capture
  uint8_t spare;
  int16_t key;  // ordering key, lists sort descending
};
static_assert(sizeof(MoveRecord) == 20);

// Room of one ply's list and of every table indexed by a list position.
constexpr int kMaxMoves = 256;
constexpr int kMaxPly = 34;

using MoveList = MoveRecord[kMaxMoves];

extern Board search_board;
extern Board shown_board;

extern MoveList* move_list_block;            // kMaxPly + 1 lists, allocated once
extern MoveRecord* move_lists[kMaxPly + 1];  // move_lists[p] for p = 1..kMaxPly
extern uint16_t move_counts[kMaxPly + 1];
extern uint16_t piece_move_count;
extern uint16_t path_move_count;
extern int8_t current_ply;
extern uint8_t piece_counts[5];
extern uint8_t capture_count;

inline bool is_white_piece(uint8_t code) {
  return code == kWhiteMan || code == kWhiteKing;
}
inline bool is_black_piece(uint8_t code) {
  return code == kBlackMan || code == kBlackKing;
}
inline bool is_man(uint8_t code) {
  return code == kWhiteMan || code == kBlackMan;
}
inline bool is_king(uint8_t code) {
  return code == kWhiteKing || code == kBlackKing;
}

// Clears the counts and the capture path; allocates the list block on first use.
void init_move_lists();

// Counts the pieces of search_board into piece_counts and writes the sentinel.
void recount_pieces();

// Writes the message and a line end to the standard output and exits with code 1.
[[noreturn]] void fatal_error(const char* message);
