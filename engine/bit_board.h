// Bit words over the squares: bit s for square s (1..32), and the steps along the diagonals
// that move every bit of a word at once.
#pragma once

#include <cstdint>

#include "engine/board.h"

constexpr uint64_t kAllSquares = 0x1fffffffeull;

// The square next to s in direction d, 0 off the board: the table neighbours, as constants.
constexpr int neighbour_of(int d, int s) {
  const int row = (s - 1) / 4;
  const int file = 2 * ((s - 1) % 4) + (row % 2 == 0 ? 1 : 0);
  const int to_row = row + (d < 2 ? -1 : 1);
  const int to_file = file + (d % 2 == 0 ? -1 : 1);
  if (to_row < 0 || to_row > 7 || to_file < 0 || to_file > 7) return 0;
  return to_row * 4 + to_file / 2 + 1;
}

namespace bit_board {

// A step in one direction shifts the squares of even and of odd rows by two amounts.
struct StepPart {
  uint64_t sources = 0;
  int delta = 0;
};
struct Step {
  StepPart part[2];
};

constexpr Step make_step(int d) {
  Step step{};
  int parts = 0;
  for (int s = 1; s <= kSquares; ++s) {
    const int t = neighbour_of(d, s);
    if (t == 0) continue;
    int k = 0;
    while (k < parts && step.part[k].delta != t - s) ++k;
    if (k == parts) step.part[parts++].delta = t - s;
    step.part[k].sources |= uint64_t{1} << s;
  }
  return step;
}

constexpr Step kSteps[kDirections] = {make_step(0), make_step(1), make_step(2), make_step(3)};

constexpr uint64_t shifted(uint64_t bits, int delta) {
  return delta >= 0 ? bits << delta : bits >> -delta;
}

}  // namespace bit_board

// The squares from s outward in direction d, s excluded.
struct Rays {
  uint64_t ray[kDirections][kBoardCells];
};

constexpr Rays make_rays() {
  Rays rays{};
  for (int d = 0; d < kDirections; ++d)
    for (int s = 1; s <= kSquares; ++s)
      for (int t = neighbour_of(d, s); t != 0; t = neighbour_of(d, t))
        rays.ray[d][s] |= uint64_t{1} << t;
  return rays;
}

inline constexpr Rays kRays = make_rays();

// Every square of bits moved one step in direction d; squares that leave the board drop out.
template <int d>
constexpr uint64_t step_toward(uint64_t bits) {
  constexpr bit_board::Step s = bit_board::kSteps[d];
  return bit_board::shifted(bits & s.part[0].sources, s.part[0].delta) |
         bit_board::shifted(bits & s.part[1].sources, s.part[1].delta);
}

// The squares whose neighbour in direction d is in bits.
template <int d>
constexpr uint64_t squares_before(uint64_t bits) {
  return step_toward<3 - d>(bits);
}

// The number of squares in bits, inline: the generic x86-64 target has no count instruction,
// and the library call costs more than these few operations.
constexpr int count_squares(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}
