// The game record: snapshots of every half-move, their bytes in a game file, and the move list.
#pragma once

#include <cstdint>
#include <string>

#include "game_state/game_state.h"

constexpr int kSnapshotBytes = 88;

// The 88 bytes of a snapshot as a game file holds them, little-endian.
void write_snapshot_bytes(const HistorySnapshot& snapshot, uint8_t* bytes);
// Reads 88 bytes; byte 19 of each name field is forced to 0.
void read_snapshot_bytes(const uint8_t* bytes, HistorySnapshot* snapshot);

// Copies search_board, the move just played, the clocks, the names and the computer's colour
// into slot game_ply. Byte 0 and the spare bytes are left alone.
void store_history_snapshot();
// Copies slot game_ply back into search_board, the clocks, the names and the computer's colour.
// Both turns start again from now, so the side to move's clock goes on from its total.
void restore_history_snapshot();

// Counts the pieces of both sides on shown_board, the position on show, into white_piece_count
// and black_piece_count, and shows them. The engine's board is never read: a search may be
// half-way through a line on it.
void count_pieces();

// The list the move lines are written to: ListBox1 in the program, a plain list in tests.
class MoveLines {
 public:
  virtual ~MoveLines() = default;
  virtual int size() const = 0;
  virtual std::string line(int index) const = 0;
  virtual void replace(int index, const std::string& text) = 0;
  virtual void append(const std::string& text) = 0;
  virtual void clear() = 0;
  virtual void truncate(int count) = 0;  // keeps the first count lines
  virtual void select(int index) = 0;    // -1 selects nothing
};

// The line of the move list that holds the half-move which led to half-move ply; -1 at 0. The
// list shows it while that half-move is on the board.
int line_of_ply(int ply);

// ListBox1 of the main window; nullptr while there is no main window.
MoveLines* window_move_lines();
// Shows the piece counts on the main window, when there is one.
void show_piece_counts();

// "c3-d4", or "f6xd4" for a capture, in the active square names.
std::string move_text(int from, int to, int captures);
// " 1.c3-d4 f6xd4": a move number with White's and Black's half.
std::string full_move_line(int number, const std::string& white, const std::string& black);
// " 1.c3-d4 " as written after White's half, " 1.c3-d4" when rebuilt from the record.
std::string half_move_line(int number, const std::string& white, bool trailing_blank);

// Writes the half-move game_ply (last_move_from to to_square, capture_count pieces taken).
void write_move_line(MoveLines& lines, uint8_t to_square);
// Keeps a move just played on search_board as the half-move after game_ply, the last of the
// record: its snapshot (board, from and to, the number taken), its line in lines (the main
// window's list when there is one, by default); the turn then passes to the other side.
void record_played_move(int from, int to, int count, MoveLines* lines = window_move_lines());
// Drops the lines after the one of game_ply, before a move replaces the rest of the record.
void trim_move_list(MoveLines& lines);
// Writes the whole list again from the record and selects the line of game_ply.
void rebuild_move_list(MoveLines& lines);

// The same on the main window's move list.
void write_move_line(uint8_t to_square);
void trim_move_list();
void rebuild_move_list();
