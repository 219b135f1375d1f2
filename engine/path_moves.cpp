#include "engine/path_moves.h"

#include <cstring>

#include "engine/board_after_move.h"
#include "engine/engine_scratch.h"
#include "engine/move_entry_lists.h"

namespace {

// The direction in which to lies on the diagonal from from, or -1.
int direction_toward(int from, int to) {
  for (int d = 0; d < kDirections; ++d)
    for (int s = neighbours[d][from]; s != 0; s = neighbours[d][s])
      if (s == to) return d;
  return -1;
}

// The landing squares after each jump, from the landings traced. A landing between a taken piece
// and the next one on the same line lets the piece go on capturing along that line, and so does
// every other square between the two; a landing from which the piece turns is the only one that
// reaches the next piece.
void fill_landings(PathMove& move) {
  const MoveRecord& r = move.record;
  for (int k = 0; k < r.count; ++k) {
    const int landing = move.squares[k + 1];
    move.landings[k] = square_bit(landing);
    if (k + 1 == r.count) break;
    const int d = direction_toward(r.captured[k], landing);
    if (d < 0 || direction_toward(landing, r.captured[k + 1]) != d) continue;
    for (int s = neighbours[d][r.captured[k]]; s != r.captured[k + 1]; s = neighbours[d][s])
      move.landings[k] |= square_bit(s);
  }
}

// The traced landings of every capture from square, from the move-entry lists of its piece.
void trace_piece_captures(std::vector<PathMove>& moves, int square, int side) {
  const int listed = list_piece_moves(square, side);
  for (PathMove& move : moves) {
    const MoveRecord& r = move.record;
    if (r.from != square || r.count == 0) continue;
    for (int i = 0; i < listed; ++i) {
      const MoveRecord& e = move_lists[1][i];
      if (e.to != r.to || e.count != r.count ||
          std::memcmp(capture_taken_squares[i] + 1, r.captured, r.count) != 0)
        continue;
      std::memcpy(move.squares + 1, capture_landing_squares[i] + 1, r.count);
      move.square_count = r.count + 1;
      break;
    }
    if (move.square_count == 0) {  // cannot happen: the capture was just generated
      move.squares[1] = r.to;
      move.square_count = 2;
      move.landings[r.count - 1] = square_bit(r.to);
      continue;
    }
    fill_landings(move);
  }
}

}  // namespace

std::vector<PathMove> legal_path_moves(int side) {
  if (move_list_block == nullptr) init_move_lists();
  current_ply = 1;
  const int n = generate_moves_in_board_order(side);
  std::vector<PathMove> moves(n);
  for (int i = 0; i < n; ++i) {
    PathMove& move = moves[i];
    move.record = move_lists[1][i];
    play_on_board(search_board, move.record, move.after);
    move.squares[0] = move.record.from;
    if (move.record.count == 0) {
      move.squares[1] = move.record.to;
      move.square_count = 2;
    }
  }
  uint32_t traced = 0;
  for (const PathMove& move : moves) {
    const int from = move.record.from;
    if (move.record.count == 0 || (traced & square_bit(from)) != 0) continue;
    traced |= square_bit(from);
    trace_piece_captures(moves, from, side);
  }
  if (traced != 0) generate_moves_in_board_order(side);
  return moves;
}

std::vector<PathMove> legal_path_moves_of(const uint8_t* board, int side) {
  EngineScratch scratch;
  std::memcpy(search_board + 1, board + 1, kSquares);
  recount_pieces();
  return legal_path_moves(side);
}

int recorded_move(const std::vector<PathMove>& moves, int from, int to, int count,
                  const uint8_t* squares) {
  for (size_t i = 0; i < moves.size(); ++i) {
    const PathMove& move = moves[i];
    if (move.record.from == from && move.record.to == to && move.record.count == count &&
        std::memcmp(move.after + 1, squares, kSquares) == 0)
      return static_cast<int>(i);
  }
  return -1;
}
