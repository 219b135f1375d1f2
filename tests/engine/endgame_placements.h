// Placements of an endgame table's pieces, for the table tests.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/board.h"
#include "engine/endgame_tables.h"

namespace endgame_test {

struct PlacedPiece {
  int square;
  uint8_t code;
};

inline void set_board(Board& board, const std::vector<PlacedPiece>& pieces) {
  for (int s = 0; s < kBoardCells; ++s) board[s] = kEmpty;
  board[0] = kOffBoard;
  for (const PlacedPiece& p : pieces) board[p.square] = p.code;
}

// Puts a position on search_board with its piece counts.
inline void set_search_board(const std::vector<PlacedPiece>& pieces) {
  set_board(search_board, pieces);
  for (int c = 0; c < 5; ++c) piece_counts[c] = 0;
  for (const PlacedPiece& p : pieces) ++piece_counts[p.code];
}

inline void set_search_board(const Board& board) {
  for (int s = 0; s < kBoardCells; ++s) search_board[s] = board[s];
  for (int c = 0; c < 5; ++c) piece_counts[c] = 0;
  for (int s = 1; s <= kSquares; ++s) ++piece_counts[board[s]];
  piece_counts[0] = 0;
}

// The same position with colours exchanged and the board turned half a turn.
inline std::vector<PlacedPiece> turned(const std::vector<PlacedPiece>& pieces) {
  std::vector<PlacedPiece> out;
  for (const PlacedPiece& p : pieces) {
    const uint8_t code = is_white_piece(p.code) ? uint8_t(p.code + 2) : uint8_t(p.code - 2);
    out.push_back({33 - p.square, code});
  }
  return out;
}

// The next larger word with as many bits set.
inline uint64_t next_with_as_many_bits(uint64_t set) {
  const uint64_t lowest = set & (~set + 1);
  const uint64_t ripple = set + lowest;
  return (((ripple ^ set) >> 2) / lowest) | ripple;
}

// Every placement of a table's pieces with White to move: White's men off squares 1 to 4,
// Black's off 29 to 32; each kind's squares are a set of bits (bit s - 1 for square s).
// Independent of the generator's recursion, so that a placement it skips is still met here.
template <class Visit>
void for_each_placement(int table, Visit&& visit) {
  const EndgameTableInfo& info = endgame_table_info[table];
  const struct {
    int count;
    uint8_t code;
    uint32_t allowed;
  } kinds[] = {{info.own_men, kWhiteMan, 0xfffffff0u},
               {info.own_kings, kWhiteKing, 0xffffffffu},
               {info.opp_men, kBlackMan, 0x0fffffffu},
               {info.opp_kings, kBlackKing, 0xffffffffu}};
  Board board;
  set_board(board, {});
  auto put = [&](uint32_t squares, uint8_t code) {
    for (int s = 1; s <= kSquares; ++s)
      if (squares >> (s - 1) & 1) board[s] = code;
  };
  auto place = [&](auto&& self, size_t k, uint32_t taken) -> void {
    if (k == std::size(kinds)) {
      visit(board);
      return;
    }
    const auto& kind = kinds[k];
    if (kind.count == 0) return self(self, k + 1, taken);
    for (uint64_t set = (uint64_t{1} << kind.count) - 1; set >> 32 == 0;
         set = next_with_as_many_bits(set)) {
      const auto squares = static_cast<uint32_t>(set);
      if ((squares & ~kind.allowed) != 0 || (squares & taken) != 0) continue;
      put(squares, kind.code);
      self(self, k + 1, taken | squares);
      put(squares, kEmpty);
    }
  };
  place(place, 0, 0);
}

}  // namespace endgame_test
