#include "engine/move_generation.h"

#include <bit>
#include <cassert>
#include <cstring>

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

namespace {

inline bool is_enemy_code(uint8_t code, uint8_t enemy) {
  return uint8_t(code - enemy) < 2;
}

// The on-board jumps of every square: the square jumped over and the landing square.
struct SquareJumps {
  uint8_t count;
  uint8_t over[kDirections];
  uint8_t to[kDirections];
};

const auto jumps = [] {
  struct Table {
    SquareJumps square[kBoardCells];
  } table{};
  for (int s = 1; s <= kSquares; ++s)
    for (int d = 0; d < kDirections; ++d) {
      const int over = neighbours[d][s];
      const int to = neighbours[d][over];
      if (over == 0 || to == 0) continue;
      SquareJumps& j = table.square[s];
      j.over[j.count] = uint8_t(over);
      j.to[j.count] = uint8_t(to);
      ++j.count;
    }
  return table;
}();

// Exact tests of the first jump, so that the tracers run only for pieces that capture.
inline bool man_can_capture(const uint8_t* b, int s, uint8_t enemy) {
  const SquareJumps& j = jumps.square[s];
  for (int k = 0; k < j.count; ++k)
    if (is_enemy_code(b[j.over[k]], enemy) && b[j.to[k]] == kEmpty) return true;
  return false;
}

inline bool king_can_capture(const uint8_t* b, int s, uint8_t enemy) {
  for (int d = 0; d < kDirections; ++d) {
    int t = neighbours[d][s];
    while (b[t] == kEmpty) t = neighbours[d][t];
    if (is_enemy_code(b[t], enemy) && b[neighbours[d][t]] == kEmpty) return true;
  }
  return false;
}

// Bit 8j + 7 of word w is set when square 8w + j + 1 holds a man or king of the side whose
// man code is own_man: four words of eight cells compared at once.
static_assert(std::endian::native == std::endian::little);
inline void own_piece_masks(const uint8_t* b, uint8_t own_man, uint64_t masks[4]) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  constexpr uint64_t kLows = 0x7f7f7f7f7f7f7f7full;
  for (int w = 0; w < 4; ++w) {
    uint64_t cells;
    std::memcpy(&cells, b + 1 + 8 * w, 8);
    // Cells hold codes below 16: each byte becomes code - own_man + 128 without borrows, and
    // is 128 or 129 exactly for the side's two codes.
    const uint64_t shifted = (cells | kHighs) - kOnes * own_man;
    const uint64_t other = (shifted & ~kOnes) ^ kHighs;  // zero bytes: the side's pieces
    masks[w] = ~(((other & kLows) + kLows) | other) & kHighs;
  }
}

inline void add_plain_moves(const uint8_t* b, MoveRecord* list, uint16_t& n, int s, bool king,
                            int first_step) {
  if (!king) {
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

}  // namespace

// One pass in the side's scan order: each piece is traced when it can capture; plain moves are
// listed on the way until the first capture, which discards them. The order is that of a
// capture pass followed by a plain pass over the same pieces.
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
  const uint8_t enemy = side == kWhite ? kBlackMan : kWhiteMan;
  enemy_man = enemy;
  enemy_king = enemy + 1;
  const int first_step = side == kWhite ? 0 : 2;

  uint64_t masks[4];
  own_piece_masks(b, own_man, masks);
  bool captures = false;
  // The side's pieces in its scan order: White from square 32 down, Black from square 1 up.
  for (int k = 0; k < 4; ++k) {
    const int w = side == kWhite ? 3 - k : k;
    for (uint64_t m = masks[w]; m != 0;) {
      const int bit = side == kWhite ? 63 - std::countl_zero(m) : std::countr_zero(m);
      m ^= uint64_t(1) << bit;
      const int s = 8 * w + (bit >> 3) + 1;
      const uint8_t code = b[s];
      const bool king = code == own_king;
      if (king ? king_can_capture(b, s, enemy) : man_can_capture(b, s, enemy)) {
        if (!captures) {
          n = 0;
          captures = true;
        }
        capture_from = uint8_t(s);
        capture_promoted = 0;
        if (king) {
          capture_path[1] = 0;
          generate_king_captures(s, kNoDirection, 1);
        } else {
          generate_man_captures(s, 1);
        }
        b[s] = code;
      } else if (!captures) {
        add_plain_moves(b, list, n, s, king, first_step);
      }
    }
  }

  if (captures && n == 0) {  // every capture refused: too long for a record
    for (int k = 0; k < kSquares; ++k) {
      const int s = scan_order[side == kWhite ? k : kSquares - 1 - k];
      if (b[s] == own_man || b[s] == own_king)
        add_plain_moves(b, list, n, s, b[s] == own_king, first_step);
    }
    captures = false;
  }
  if (!captures) {
    capture_promoted = 0;
    capture_count = 0;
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
