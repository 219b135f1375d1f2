// Positions for the search benchmarks: the start and four middle games reached by
// the engine's own play, in the tool's notation.
#pragma once

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/algebraic_squares.h"
#include "engine/board.h"

struct BenchPosition {
  const char* name;
  const char* fen;
};

inline constexpr BenchPosition kBenchPositions[] = {
    {"start", "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8"},
    {"middle1", "W:Wg1,e1,c1,h2,f2,b2,e3,c3,f4,a5:Bh4,b4,g5,h6,d6,g7,e7,c7,d8,b8"},
    {"middle2", "W:Wg1,e1,c1,d2,b2,c3,f4,c5:Ba5,h6,f6,e7,c7,f8,d8,b8"},
    {"middle3", "W:Wc1,h2,f2,d2,b2,e3,c3,a3,h4,f4:Bc5,a5,h6,f6,d6,b6,g7,e7,f8,b8"},
    {"middle4", "W:We1,c1,a1,h2,f2,d2,b2,c3,h4,b4:Bf4,e5,f6,b6,g7,e7,a7,f8,d8,b8"},
};

// Puts a position of the table on search_board (pieces counted); returns the side to move.
inline int set_up_bench_position(const BenchPosition& position) {
  std::memset(search_board, 0, sizeof search_board);
  search_board[0] = kOffBoard;
  const std::string fen = position.fen;
  const int side = fen[0] == 'B' ? kBlack : kWhite;
  uint8_t man = kWhiteMan;
  for (size_t i = 1; i < fen.size(); ++i) {
    if (fen[i] == ':' && i + 1 < fen.size()) {
      man = fen[i + 1] == 'W' ? kWhiteMan : kBlackMan;
      ++i;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(fen[i])) || fen[i] == 'K') continue;
    const bool king = i > 0 && fen[i - 1] == 'K';
    const int square = algebraic_square(std::string_view(fen).substr(i, 2));
    search_board[square] = static_cast<uint8_t>(king ? man + 1 : man);
    ++i;
  }
  recount_pieces();
  return side;
}
