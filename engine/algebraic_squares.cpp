/*
 * Converts between square numbers 1 to 32 and their two-character algebraic names, each function
 * undoing the other.
 */
#include "engine/algebraic_squares.h"

#include "engine/board.h"

std::string algebraic_name(int square) {
  if (square < 1 || square > kSquares) return "??";
  const int row_from_top = (square - 1) / 4;
  // Odd rows from the top start on file a, even rows on file b: square 1 gives row 0, column 1,
  // "b8"; square 5 gives row 1, column 0, "a7".
  const int column = 2 * ((square - 1) % 4) + (row_from_top % 2 == 0 ? 1 : 0);
  return {char('a' + column), char('8' - row_from_top)};
}

int algebraic_square(std::string_view name) {
  if (name.size() != 2) return 0;
  const char letter = name[0] >= 'A' && name[0] <= 'Z' ? char(name[0] - 'A' + 'a') : name[0];
  const int column = letter - 'a';
  const int row = name[1] - '0';
  if (column < 0 || column > 7 || row < 1 || row > 8 || (column + row) % 2 == 0) return 0;
  return (8 - row) * 4 + column / 2 + 1;
}
