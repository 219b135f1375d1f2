// Small positions of captures whose paths tell them apart, set up on search_board by name.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/algebraic_squares.h"
#include "engine/board.h"
#include "engine/path_moves.h"

// Pieces by name, "K" before a king: {"e1", "Kh8"} for White, the same for Black.
inline void set_up(const std::vector<std::string>& white, const std::vector<std::string>& black) {
  std::memset(search_board, 0, sizeof search_board);
  for (const auto* side : {&white, &black})
    for (const std::string& name : *side) {
      const bool king = name[0] == 'K';
      const uint8_t man = side == &white ? kWhiteMan : kBlackMan;
      search_board[algebraic_square(king ? name.substr(1) : name)] = king ? uint8_t(man + 1) : man;
    }
  recount_pieces();
}

inline std::vector<int> squares_of(const std::vector<std::string>& names) {
  std::vector<int> squares;
  for (const std::string& name : names) squares.push_back(algebraic_square(name));
  return squares;
}

// The pieces a move takes, in the order it takes them: "g7 e7 b6".
inline std::string taken(const MoveRecord& r) {
  std::string text;
  for (int k = 0; k < r.count; ++k) {
    if (k) text += ' ';
    text += algebraic_name(r.captured[k]);
  }
  return text;
}

// White's king on h8 takes g7 and then either e7 or d6 on its way to a5, taking b6 last.
const std::vector<std::string> kKingWhite = {"e1", "a1", "h2", "d2", "g3",
                                             "e3", "a3", "b4", "h6", "Kh8"};
const std::vector<std::string> kKingBlack = {"d6", "b6", "g7", "e7", "a7"};

struct Position {
  std::vector<std::string> white, black;
  int side;
};

const Position kTwoWaysToA5{kKingWhite, kKingBlack, kWhite};
// The same four pieces taken in either order, back on c3: one board either way.
const Position kLoopFromC3{{"Kc3"}, {"b4", "b6", "d6", "d4"}, kWhite};
// From a3 over b4, then over e5 or f6, to c1 over d2.
const Position kTwoWaysToC1{{"Ka3"}, {"d2", "e5", "b6", "f6", "b4"}, kWhite};
// A king on h2 takes g3 and then c7 on the same line: f4, e5 or d6 in between.
const Position kOneLine{{"Kh2"}, {"g3", "c7", "a7"}, kWhite};
// A man crowned on d8 goes on as a king over b6.
const Position kCrowned{{"f6"}, {"e7", "b6"}, kWhite};
// A king on d4 takes e3 alone to f2, or e5, e7, c7 and e3 to f2 as well.
const Position kShortAndLongToF2{{"Kd4"}, {"e5", "g7", "c7", "e3", "e7"}, kWhite};

inline std::vector<PathMove> moves_of(const Position& p) {
  set_up(p.white, p.black);
  return legal_path_moves(p.side);
}
