/*
 * Builds move lists for one piece, or finds one capture by its taken squares, in move_lists[1],
 * with a row of taken squares and a row of landing squares kept beside each record. The shared
 * capture_tracer walks the captures and calls the sink's store for each one it finds.
 * store_with_rows appends the record and copies the current capture_path and landing_path into
 * that record's rows. Both entry points reset the shared capture globals first, and put back the
 * traced piece's code on the board after tracing.
 */
#include "engine/move_entry_lists.h"

#include <cassert>
#include <cstring>

#include "engine/capture_tracer.h"
#include "engine/move_generation.h"

uint8_t capture_taken_squares[kMaxMoves][kRowRoom];
uint8_t capture_landing_squares[kMaxMoves][kRowRoom];

namespace {

// append_capture calls this with two record indexes; it copies both rows of from over those of to,
// so rows stay with their records.
void move_rows(int to, int from) {
  std::memcpy(capture_taken_squares[to], capture_taken_squares[from], kRowRoom);
  std::memcpy(capture_landing_squares[to], capture_landing_squares[from], kRowRoom);
}

void store_with_rows(uint16_t& count, int to) {
  const int index =
      capture_tracer::append_capture(move_lists[1], count, capture_from, to, move_rows);
  // A negative index means no record was stored, so no row is written.
  if (index < 0) return;
  const int depth = capture_count;
  // Entry 0 of a row is unused; entries 1..depth copy the jumps so far, depth being capture_count.
  std::memcpy(capture_taken_squares[index] + 1, capture_path + 1, depth);
  std::memcpy(capture_landing_squares[index] + 1, landing_path + 1, depth);
}

struct PathSink {
  static constexpr bool kLandings = true;
  static void store(int to) { store_with_rows(path_move_count, to); }
};

struct PieceSink {
  static constexpr bool kLandings = true;
  static void store(int to) { store_with_rows(piece_move_count, to); }
};

void set_enemy_of(uint8_t code) {
  // Codes below 3 count as white here, so their enemy is black; the enemy king code is the man
  // code plus one.
  enemy_man = code < 3 ? kBlackMan : kWhiteMan;
  enemy_king = uint8_t(enemy_man + 1);
}

void add_piece_plain_move(int from, int to) {
  if (piece_move_count >= kMaxMoves) {
    assert(!"move list full");
    return;
  }
  MoveRecord& r = move_lists[1][piece_move_count];
  r = MoveRecord{};
  r.from = uint8_t(from);
  r.to = uint8_t(to);
  // Only landing entry 1 is set for a plain move; its taken row is left as it was.
  capture_landing_squares[piece_move_count][1] = uint8_t(to);
  ++piece_move_count;
}

}  // namespace

int list_piece_moves(int square, int side) {
  assert(square >= 1 && square <= kSquares && move_lists[1] != nullptr);
  uint8_t* b = search_board;
  path_move_count = 0;
  capture_count = 0;
  piece_move_count = 0;
  clear_capture_path();
  capture_from = uint8_t(square);
  capture_promoted = 0;
  const uint8_t code = b[square];
  set_enemy_of(code);
  if (is_king(code)) {
    capture_tracer::trace_king<PieceSink>(square, kNoDirection, 1);
    b[square] = code;
  } else if (is_man(code)) {
    capture_tracer::trace_man<PieceSink>(square, 1);
    b[square] = code;
  }
  // Plain moves are listed only when the piece has no capture.
  if (capture_count != 0) return piece_move_count;

  const uint8_t own_man = side == kWhite ? kWhiteMan : kBlackMan;
  if (code == own_man) {
    // White men step in directions 0 and 1, Black men in 2 and 3.
    const int first_step = side == kWhite ? 0 : 2;
    for (int d = first_step; d < first_step + 2; ++d)
      if (b[neighbours[d][square]] == kEmpty) add_piece_plain_move(square, neighbours[d][square]);
  } else if (code == own_man + 1) {
    for (int d = 0; d < kDirections; ++d)
      for (int t = neighbours[d][square]; b[t] == kEmpty; t = neighbours[d][t])
        add_piece_plain_move(square, t);
  }
  return piece_move_count;
}

int find_capture_by_path(int square, int final_square, const uint8_t taken[kRowRoom], int count) {
  assert(square >= 1 && square <= kSquares && move_lists[1] != nullptr);
  uint8_t* b = search_board;
  path_move_count = 0;
  capture_count = 0;
  // Every piece of this side is traced, so the list holds all of the side's captures before the
  // search for a match.
  const uint8_t own_man = b[square] < 3 ? kWhiteMan : kBlackMan;
  set_enemy_of(own_man);
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = b[s];
    if (code != own_man && code != own_man + 1) continue;
    capture_from = uint8_t(s);
    capture_promoted = 0;
    capture_path[1] = 0;
    if (code == own_man)
      capture_tracer::trace_man<PathSink>(s, 1);
    else
      capture_tracer::trace_king<PathSink>(s, kNoDirection, 1);
    b[s] = code;
  }
  // Reset so that capture_count is non-zero only after a match.
  capture_count = 0;
  if (count < 1 || count > kMaxTaken) return kNoCapture;
  for (int i = 0; i < path_move_count; ++i) {
    const MoveRecord& r = move_lists[1][i];
    if (r.from != square || r.count != count || r.to != final_square) continue;
    if (std::memcmp(capture_taken_squares[i] + 1, taken + 1, count) != 0) continue;
    capture_count = uint8_t(count);
    // memmove, because i may be 0 and the rows then overlap.
    std::memmove(capture_landing_squares[0] + 1, capture_landing_squares[i] + 1, count);
    return i;
  }
  return kNoCapture;
}
