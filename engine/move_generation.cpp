#include "engine/move_generation.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "engine/capture_tracer.h"
#include "engine/move_ordering.h"
#include "engine/rule_view.h"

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

// A king takes when the first piece on one of its rays is an enemy with the square beyond it
// empty. Down the board the nearest square of a ray is its lowest, up the board its highest.
inline bool king_can_capture(int s, uint64_t enemies, uint64_t empty) {
  for (int d = 0; d < kDirections; ++d) {
    const uint64_t blockers = kRays.ray[d][s] & ~empty;
    if (blockers == 0) continue;
    const int first = d >= 2 ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
    if ((enemies >> first & 1) && (empty >> neighbours[d][first] & 1)) return true;
  }
  return false;
}

inline void add_king_moves(const uint8_t* b, MoveRecord* list, uint16_t& n, int s) {
  for (int d = 0; d < kDirections; ++d)
    for (int t = neighbours[d][s]; b[t] == kEmpty; t = neighbours[d][t])
      add_plain_move(list, n, s, t);
}

// The squares from which a man takes in direction d: an enemy next to it, the square beyond
// empty.
template <int d>
inline uint64_t takers_toward(uint64_t enemies, uint64_t empty) {
  return squares_before<d>(enemies & squares_before<d>(empty));
}

// The side's pieces in its scan order: White from square 32 down, Black from square 1 up.
template <bool white>
inline int next_square(uint64_t& bits) {
  const int s = white ? 63 - std::countl_zero(bits) : std::countr_zero(bits);
  bits ^= uint64_t{1} << s;
  return s;
}

// The pieces of the side that can take, by their first jump.
template <bool white>
uint64_t takers_of(const BoardMasks& masks) {
  const uint64_t men = white ? masks.white_men : masks.black_men;
  const uint64_t kings = white ? masks.white_kings : masks.black_kings;
  const uint64_t enemies =
      white ? masks.black_men | masks.black_kings : masks.white_men | masks.white_kings;
  const uint64_t empty = kAllSquares & ~masks.occupied;
  uint64_t takers = men & (takers_toward<0>(enemies, empty) | takers_toward<1>(enemies, empty) |
                           takers_toward<2>(enemies, empty) | takers_toward<3>(enemies, empty));
  for (uint64_t k = kings; k != 0;) {
    const int s = next_square<white>(k);
    if (king_can_capture(s, enemies, empty)) takers |= uint64_t{1} << s;
  }
  return takers;
}

// The men of the side that can step in each of their two forward directions.
template <bool white>
struct StepSources {
  static constexpr int first_step = white ? 0 : 2;
  uint64_t first, second;
  StepSources(uint64_t men, uint64_t empty)
      : first(men & squares_before<first_step>(empty)),
        second(men & squares_before<first_step + 1>(empty)) {}
};

// The kings with an empty square next to them.
inline uint64_t kings_that_slide(uint64_t kings, uint64_t empty) {
  return kings & (squares_before<0>(empty) | squares_before<1>(empty) | squares_before<2>(empty) |
                  squares_before<3>(empty));
}

template <bool white>
bool side_can_play(const BoardMasks& masks) {
  const uint64_t men = white ? masks.white_men : masks.black_men;
  const uint64_t kings = white ? masks.white_kings : masks.black_kings;
  const uint64_t empty = kAllSquares & ~masks.occupied;
  const StepSources<white> steps(men, empty);
  return (steps.first | steps.second | kings_that_slide(kings, empty)) != 0 ||
         takers_of<white>(masks) != 0;
}

// Captures when any piece can take, traced piece by piece in the scan order; else the plain
// moves, piece by piece, a man's two steps in direction order, a king's rays outward. Keyed, the
// list is then ordered for the search.
template <bool white, bool keyed>
int generate_side_moves() {
  const int ply = current_ply;
  assert(ply >= 1 && ply <= kMaxPly);
  uint8_t* b = search_board;
  MoveRecord* list = move_lists[ply];
  uint16_t& n = move_counts[ply];
  n = 0;
  capture_count = 0;
  capture_path[1] = 0;
  constexpr uint8_t own_man = white ? kWhiteMan : kBlackMan;
  constexpr uint8_t own_king = own_man + 1;
  constexpr uint8_t enemy = white ? kBlackMan : kWhiteMan;
  constexpr int first_step = white ? 0 : 2;
  enemy_man = enemy;
  enemy_king = enemy + 1;

  const BoardMasks masks = board_masks(b);
  const uint64_t men = white ? masks.white_men : masks.black_men;
  const uint64_t kings = white ? masks.white_kings : masks.black_kings;
  const uint64_t empty = kAllSquares & ~masks.occupied;
  const uint64_t takers = takers_of<white>(masks);

  bool captures = takers != 0;
  if (captures) {
    for (uint64_t t = takers; t != 0;) {
      const int s = next_square<white>(t);
      const uint8_t code = b[s];
      capture_from = uint8_t(s);
      capture_promoted = 0;
      if (code == own_king) {
        capture_path[1] = 0;
        generate_king_captures(s, kNoDirection, 1);
      } else {
        generate_man_captures(s, 1);
      }
      b[s] = code;
    }
  } else {
    const StepSources<white> steps(men, empty);
    const uint64_t first = steps.first, second = steps.second;
    for (uint64_t m = first | second | kings; m != 0;) {
      const int s = next_square<white>(m);
      const uint64_t bit = uint64_t{1} << s;
      if (kings & bit) {
        add_king_moves(b, list, n, s);
        continue;
      }
      if (first & bit) add_plain_move(list, n, s, neighbours[first_step][s]);
      if (second & bit) add_plain_move(list, n, s, neighbours[first_step + 1][s]);
    }
  }

  if (captures && n == 0) {  // every capture refused: too long for a record
    for (int k = 0; k < kSquares; ++k) {
      const int s = scan_order[white ? k : kSquares - 1 - k];
      if (b[s] == own_man) {
        for (int d = first_step; d < first_step + 2; ++d)
          if (b[neighbours[d][s]] == kEmpty) add_plain_move(list, n, s, neighbours[d][s]);
      } else if (b[s] == own_king) {
        add_king_moves(b, list, n, s);
      }
    }
    captures = false;
  }
  if (!captures) {
    capture_promoted = 0;
    capture_count = 0;
  }
  if constexpr (keyed) give_generation_keys(ply, n);
  return n;
}

}  // namespace

int generate_moves(int side) {
  return side == kWhite ? generate_side_moves<true, true>() : generate_side_moves<false, true>();
}

int generate_moves_in_board_order(int side) {
  return side == kWhite ? generate_side_moves<true, false>() : generate_side_moves<false, false>();
}

bool settle_without_capture(int side) {
  const BoardMasks masks = board_masks(search_board);
  const bool white = side == kWhite;
  if ((white ? takers_of<true>(masks) : takers_of<false>(masks)) != 0) return false;
  capture_count = 0;
  capture_path[1] = 0;
  capture_promoted = 0;
  enemy_man = white ? kBlackMan : kWhiteMan;
  enemy_king = enemy_man + 1;
  return true;
}

bool side_has_move(const uint8_t* board, int side) {
  const BoardMasks masks = board_masks(board);
  return side == kWhite ? side_can_play<true>(masks) : side_can_play<false>(masks);
}

int generate_root_moves(int side) {
  current_ply = 1;
  init_move_lists();
  clear_killers();
  clear_best_moves();
  return generate_moves(side);
}
