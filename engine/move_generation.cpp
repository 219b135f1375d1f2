#include "engine/move_generation.h"

#include <cassert>

#include "engine/capture_tracer.h"
#include "engine/move_ordering.h"

uint8_t capture_from;
uint8_t enemy_man;
uint8_t enemy_king;
uint8_t capture_path[kCapturePathRoom];
uint8_t continuation_stored[kCapturePathRoom];
uint8_t capture_promoted;
uint8_t landing_path[kCapturePathRoom];

namespace {

struct GeneratorSink {
  static constexpr bool kLandings = false;
  static void store(int to) { add_capture(capture_from, to, current_ply); }
};

inline void add_plain_move(MoveRecord* list, uint16_t& n, int from, int to) {
  if (n >= kMaxMoves) {
    assert(!"move list full");
    return;
  }
  MoveRecord& r = list[n++];
  r.from = uint8_t(from);
  r.to = uint8_t(to);
  r.count = 0;
  r.promoted = 0;
  r.spare = 0;
  r.key = 0;
}

}  // namespace

void clear_capture_path() {
  for (int i = 0; i < 15; ++i) capture_path[i] = 0;
}

void add_capture(int from, int to, int ply) {
  capture_tracer::append_capture(move_lists[ply], move_counts[ply], from, to, [](int, int) {});
}

bool generate_king_captures(int square, int arrival, int depth) {
  return capture_tracer::trace_king<GeneratorSink>(square, arrival, depth);
}

void generate_man_captures(int square, int depth) {
  capture_tracer::trace_man<GeneratorSink>(square, depth);
}

int generate_moves(int side) {
  const int ply = current_ply;
  assert(ply >= 1 && ply <= kMaxPly);
  uint8_t* b = search_board;
  MoveRecord* list = move_lists[ply];
  uint16_t& n = move_counts[ply];
  n = 0;
  capture_count = 0;
  capture_path[1] = 0;
  const uint8_t own_man = side == kWhite ? kWhiteMan : kBlackMan;
  const uint8_t own_king = own_man + 1;
  enemy_man = side == kWhite ? kBlackMan : kWhiteMan;
  enemy_king = enemy_man + 1;

  uint8_t pieces[kSquares];
  int piece_total = 0;
  for (int k = 0; k < kSquares; ++k) {
    const int s = scan_order[side == kWhite ? k : kSquares - 1 - k];
    const uint8_t code = b[s];
    if (code == own_man) {
      capture_from = uint8_t(s);
      capture_promoted = 0;
      generate_man_captures(s, 1);
    } else if (code == own_king) {
      capture_from = uint8_t(s);
      capture_promoted = 0;
      capture_path[1] = 0;
      generate_king_captures(s, kNoDirection, 1);
    } else {
      continue;
    }
    b[s] = code;
    pieces[piece_total++] = uint8_t(s);
  }

  if (n == 0) {
    capture_promoted = 0;
    capture_count = 0;
    const int first_step = side == kWhite ? 0 : 2;
    for (int k = 0; k < piece_total; ++k) {
      const int s = pieces[k];
      if (b[s] == own_man) {
        for (int d = first_step; d < first_step + 2; ++d) {
          const int t = neighbours[d][s];
          if (b[t] == kEmpty) add_plain_move(list, n, s, t);
        }
      } else {
        for (int d = 0; d < kDirections; ++d)
          for (int t = neighbours[d][s]; b[t] == kEmpty; t = neighbours[d][t])
            add_plain_move(list, n, s, t);
      }
    }
  }
  give_generation_keys(ply, n);
  return n;
}

int generate_root_moves(int side) {
  current_ply = 1;
  init_move_lists();
  clear_killers();
  clear_best_moves();
  return generate_moves(side);
}
