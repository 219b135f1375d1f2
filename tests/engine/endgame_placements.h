// Placements of an endgame table's pieces, for the table tests.
#pragma once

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

// Every placement of a table's pieces with White to move (White's men off squares 1 to 4,
// Black's off 29 to 32), like pieces in ascending squares.
template <class Visit>
void for_each_placement(int table, Visit&& visit) {
  const EndgameTableInfo& info = endgame_table_info[table];
  std::vector<uint8_t> codes;
  for (int i = 0; i < info.own_men; ++i) codes.push_back(kWhiteMan);
  for (int i = 0; i < info.own_kings; ++i) codes.push_back(kWhiteKing);
  for (int i = 0; i < info.opp_men; ++i) codes.push_back(kBlackMan);
  for (int i = 0; i < info.opp_kings; ++i) codes.push_back(kBlackKing);
  Board board;
  set_board(board, {});
  auto place = [&](auto&& self, size_t i, int after) -> void {
    if (i == codes.size()) {
      visit(board);
      return;
    }
    const uint8_t code = codes[i];
    for (int s = i > 0 && codes[i - 1] == code ? after + 1 : 1; s <= kSquares; ++s) {
      if (board[s] != kEmpty) continue;
      if ((code == kWhiteMan && s <= 4) || (code == kBlackMan && s >= 29)) continue;
      board[s] = code;
      self(self, i + 1, s);
      board[s] = kEmpty;
    }
  };
  place(place, 0, 0);
}

}  // namespace endgame_test
