/*
 * Defines the engine's shared square tables, the searched and shown boards and the per-ply move
 * lists. init_move_lists must run before any list is used, and recount_pieces after search_board
 * changes.
 */
#include "engine/board.h"

#include <cstdio>
#include <cstdlib>
#include <new>

// neighbours[d][s] is the square one step from s in direction d, or 0 off the board:
// neighbours[0][6] is 1, while neighbours[0][5] is 0 because square 5 lies on the left edge.
const uint8_t neighbours[kDirections][kBoardCells] = {
    {0,  0,  0,  0,  0, 0,  1,  2,  3,  5,  6,  7,  8, 0,  9,  10, 11,
     13, 14, 15, 16, 0, 17, 18, 19, 21, 22, 23, 24, 0, 25, 26, 27},
    {0,  0,  0,  0, 0,  1,  2,  3,  4,  6,  7,  8, 0,  9,  10, 11, 12,
     14, 15, 16, 0, 17, 18, 19, 20, 22, 23, 24, 0, 25, 26, 27, 28},
    {0,  5,  6,  7,  8, 0,  9,  10, 11, 13, 14, 15, 16, 0, 17, 18, 19,
     21, 22, 23, 24, 0, 25, 26, 27, 29, 30, 31, 32, 0,  0, 0,  0},
    {0,  6,  7,  8, 0,  9,  10, 11, 12, 14, 15, 16, 0, 17, 18, 19, 20,
     22, 23, 24, 0, 25, 26, 27, 28, 30, 31, 32, 0,  0, 0,  0,  0},
};

const int16_t scan_order[kSquares] = {32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22,
                                      21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                      10, 9,  8,  7,  6,  5,  4,  3,  2,  1};

const uint8_t row_table[kBoardCells] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                        4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7};

Board search_board;
Board shown_board;

MoveList* move_list_block = nullptr;
MoveRecord* move_lists[kMaxPly + 1];
uint16_t move_counts[kMaxPly + 1];
uint16_t piece_move_count;
uint16_t path_move_count;
int8_t current_ply;
uint8_t piece_counts[5];
uint8_t capture_count;

void clear_capture_path();  // move generation owns the path

void init_move_lists() {
  for (auto& count : move_counts) count = 0;
  clear_capture_path();
  if (move_list_block == nullptr) {
    move_list_block = new (std::nothrow) MoveList[kMaxPly + 1];
    if (move_list_block == nullptr) fatal_error("Allocation mémoire");
    // Only lists 1 to kMaxPly are bound, so move_lists[0] stays unset; a failed allocation ends
    // the program.
    for (int p = 1; p <= kMaxPly; ++p) move_lists[p] = move_list_block[p];
  }
}

void recount_pieces() {
  // Cell 0 takes kOffBoard, so a neighbour lookup that gives 0 reads as off the board.
  search_board[0] = kOffBoard;
  for (auto& count : piece_counts) count = 0;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = search_board[s];
    // piece_counts is indexed by piece code 1 to 4, and entry 0 stays 0.
    if (code >= kWhiteMan && code <= kBlackKing) ++piece_counts[code];
  }
}

void fatal_error(const char* message) {
  std::printf("%s\n", message);
  std::fflush(stdout);
  std::exit(1);
}
