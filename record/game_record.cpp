/*
 * Records each played move in the game_history slot of its ply and turns that history into
 * move-list lines. record_played_move advances game_ply and stores the board, move, clocks and
 * names in that slot. It then writes the line and flips the side to move. restore_history_snapshot
 * brings a slot back, and a snapshot also converts to and from an 88-byte layout with
 * little-endian clocks. The window wrappers act only when window_move_lines returns a list.
 */
#include "record/game_record.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "boards/square_names.h"
#include "engine/board.h"
#include "record/clocks.h"

namespace {

void put_int32(uint8_t* at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  // Byte 0 holds the low eight bits, whatever the host's byte order.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t get_int32(const uint8_t* at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(v);
}

// Copies a name up to and including its terminating zero.
void copy_name(char* to, const char* from) {
  // Stops after copying the terminator. A name with no terminator within kNameBytes is cut and
  // terminated in its last byte.
  for (int i = 0; i < kNameBytes; ++i) {
    to[i] = from[i];
    if (from[i] == '\0') return;
  }
  to[kNameBytes - 1] = '\0';
}

std::string half_text(const HistorySnapshot& slot) {
  return move_text(slot.from, slot.to, slot.capture_count);
}

}  // namespace

void write_snapshot_bytes(const HistorySnapshot& s, uint8_t* bytes) {
  bytes[0] = s.header;
  std::memcpy(bytes + 1, s.squares, 32);
  bytes[33] = s.capture_count;
  bytes[34] = s.from;
  bytes[35] = s.to;
  put_int32(bytes + 36, s.white_clock);
  put_int32(bytes + 40, s.black_clock);
  std::memcpy(bytes + 44, s.white_name, kNameBytes);
  std::memcpy(bytes + 64, s.black_name, kNameBytes);
  bytes[84] = s.computer_plays_black;
  std::memcpy(bytes + 85, s.spare, 3);
}

void read_snapshot_bytes(const uint8_t* bytes, HistorySnapshot* s) {
  s->header = bytes[0];
  std::memcpy(s->squares, bytes + 1, 32);
  s->capture_count = bytes[33];
  s->from = bytes[34];
  s->to = bytes[35];
  s->white_clock = get_int32(bytes + 36);
  s->black_clock = get_int32(bytes + 40);
  std::memcpy(s->white_name, bytes + 44, kNameBytes);
  std::memcpy(s->black_name, bytes + 64, kNameBytes);
  // The forced terminators keep names read from bytes usable as strings even if the bytes held
  // none.
  s->white_name[kNameBytes - 1] = '\0';
  s->black_name[kNameBytes - 1] = '\0';
  s->computer_plays_black = bytes[84];
  std::memcpy(s->spare, bytes + 85, 3);
}

void store_history_snapshot() {
  assert(game_ply < kHistorySlots);
  // The assert is compiled out when NDEBUG is defined; this test still skips out-of-range plies.
  if (game_ply >= kHistorySlots) return;
  HistorySnapshot& slot = game_history[game_ply];
  // search_board's squares start at index 1, hence the offset.
  std::memcpy(slot.squares, search_board + 1, 32);
  slot.capture_count = capture_count;
  slot.from = last_move_from;
  slot.to = last_move_to;
  slot.white_clock = white_clock;
  slot.black_clock = black_clock;
  slot.computer_plays_black = computer_plays_black;
  copy_name(slot.white_name, white_name);
  copy_name(slot.black_name, black_name);
}

void restore_history_snapshot() {
  assert(game_ply < kHistorySlots);
  if (game_ply >= kHistorySlots) return;
  const HistorySnapshot& slot = game_history[game_ply];
  std::memcpy(search_board + 1, slot.squares, 32);
  set_clock_totals(slot.white_clock, slot.black_clock);
  // The totals are those at the start of the turn on show, which starts now.
  white_running_seconds = white_clock;
  black_running_seconds = black_clock;
  restart_turns();
  computer_plays_black = slot.computer_plays_black;
  copy_name(white_name, slot.white_name);
  copy_name(black_name, slot.black_name);
}

int line_of_ply(int ply) {
  return ply <= 0 ? -1 : (ply - 1) / 2;
}

std::string move_text(int from, int to, int captures) {
  assert(from >= 0 && from <= 32 && to >= 0 && to <= 32);
  std::string text = square_names[from];
  // "x" marks a move with any captures and "-" a plain move.
  text += captures != 0 ? 'x' : '-';
  text += square_names[to];
  return text;
}

std::string full_move_line(int number, const std::string& white, const std::string& black) {
  char prefix[16];
  // %2d pads one-digit numbers with a space, so " 9." and "10." line up.
  std::snprintf(prefix, sizeof prefix, "%2d.", number);
  return prefix + white + " " + black;
}

std::string half_move_line(int number, const std::string& white, bool trailing_blank) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%2d.", number);
  return prefix + white + (trailing_blank ? " " : "");
}

void record_played_move(int from, int to, int count, MoveLines* lines) {
  ++game_ply;
  game_length = game_ply;
  last_move_from = static_cast<uint8_t>(from);
  last_move_to = static_cast<uint8_t>(to);
  capture_count = static_cast<uint8_t>(count);
  store_history_snapshot();
  // The line is written before the side flips, while the last-move fields still describe this
  // move.
  if (lines != nullptr) write_move_line(*lines, last_move_to);
  side_to_move = side_to_move == kWhite ? kBlack : kWhite;
  final_side_to_move = side_to_move;
}

void write_move_line(MoveLines& lines, uint8_t to_square) {
  const int p = game_ply;
  assert(p >= 1);
  // At length 0 or 1 the list starts afresh, dropping the lines of any earlier game.
  if (game_length == 0 || game_length == 1) lines.clear();
  const std::string played = move_text(last_move_from, to_square, capture_count);
  int index;
  std::string text;
  if (p % 2 == 1) {
    index = p / 2;
    text = half_move_line(p / 2 + 1, played, true);
  } else {
    index = p / 2 - 1;
    text = full_move_line(p / 2, half_text(game_history[p - 1]), played);
  }
  if (index < lines.size()) {
    lines.replace(index, text);
  } else if (index == lines.size()) {
    lines.append(text);
  } else {
    rebuild_move_list(lines);
    return;
  }
  lines.select(index);
}

void trim_move_list(MoveLines& lines) {
  // Example: ply 4 keeps 3 lines, ply 5 keeps 3.
  const int keep = game_ply / 2 + 1;
  if (lines.size() > keep) lines.truncate(keep);
}

void rebuild_move_list(MoveLines& lines) {
  lines.clear();
  // Capped at kHistorySlots - 1, the last slot index.
  const int length = game_length < kHistorySlots ? game_length : kHistorySlots - 1;
  for (int i = 2; i <= length; i += 2)
    lines.append(full_move_line(i / 2, half_text(game_history[i - 1]), half_text(game_history[i])));
  if (length % 2 == 1)
    lines.append(half_move_line(length / 2 + 1, half_text(game_history[length]), false));
  // Ply 0 gives -1, which is passed on as it is; a ply beyond the rebuilt lines selects the last
  // one.
  const int current = game_ply >= 1 ? (game_ply - 1) / 2 : -1;
  lines.select(current < lines.size() ? current : lines.size() - 1);
}

void write_move_line(uint8_t to_square) {
  if (MoveLines* lines = window_move_lines()) write_move_line(*lines, to_square);
}

void trim_move_list() {
  if (MoveLines* lines = window_move_lines()) trim_move_list(*lines);
}

void rebuild_move_list() {
  if (MoveLines* lines = window_move_lines()) rebuild_move_list(*lines);
}

void count_pieces() {
  int white = 0, black = 0;
  // Counts squares 1..32 of shown_board, not of the search board.
  for (int s = 1; s <= 32; ++s) {
    if (is_white_piece(shown_board[s])) ++white;
    if (is_black_piece(shown_board[s])) ++black;
  }
  white_piece_count = white;
  black_piece_count = black;
  show_piece_counts();
}
