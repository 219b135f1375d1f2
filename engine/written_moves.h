// Moves as they are written: the squares of a move's path in text, the splitting of a move text
// into squares, and the one reading that turns written squares back into a legal move, for every
// reader of move texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/path_moves.h"

// Squares joined into a move text with the names name(square) gives: "c3-d4", "a1xc3xe5".
template <typename Square, typename SquareName>
std::string move_text_of(const Square* squares, int count, bool capture, SquareName name) {
  std::string text = name(squares[0]);
  for (int k = 1; k < count; ++k) {
    text += capture ? 'x' : '-';
    text += name(squares[k]);
  }
  return text;
}

// The move with every square of its path: "c3-d4", or every landing of a capture, "a1xc3xe5".
template <typename SquareName>
std::string written_path(const PathMove& move, SquareName name) {
  return move_text_of(move.squares, move.square_count, move.record.count != 0, name);
}

struct WrittenSquares {
  std::vector<int> squares;
  std::vector<size_t> starts;  // where the name of each square begins
  size_t end = 0;              // where the name of the last square ends; 0 when none was read
};

// The squares of a move text, each name after the first following one separator character of any
// kind: "c3-d4", "a1xc3xe5", "9-13". read_square(text, &at) gives the square whose name begins
// at text[at] and moves at past that name, or gives 0. Reading stops where no square follows.
template <typename ReadSquare>
WrittenSquares split_move_text(std::string_view text, ReadSquare read_square) {
  WrittenSquares written;
  for (size_t at = 0; at < text.size(); at = written.end + 1) {
    size_t next = at;
    const int square = read_square(text, &next);
    if (square == 0) break;
    written.squares.push_back(square);
    written.starts.push_back(at);
    written.end = next;
  }
  return written;
}

// The same with the algebraic names, "b8" to "g1", the letter in either case.
WrittenSquares split_move_text(std::string_view text);

struct MoveReading {
  int index = -1;        // the move named, -1 when the squares fit none
  int fits = 0;          // the moves the squares fit; 1 for a whole path
  bool several = false;  // whether moves that leave another board fit the squares as well
};

// The legal move that written squares name, the from square first and the to square last. A
// move whose whole path they are is that move: from and to of a plain move, or of a capture, with
// a landing for every jump (any landing the rules allow there). Else the first capture of the
// list that they fit with landings left out; from and to alone so name the first legal move
// between them. The list is the one legal_path_moves gives.
MoveReading read_written_move(const std::vector<PathMove>& moves, const std::vector<int>& squares);

// The squares that name moves[i] to any reader: its from and to squares when they read back as
// it and fit no capture that leaves another board, else its whole path.
std::vector<int> telling_squares(const std::vector<PathMove>& moves, int i);

// The text of those squares: "h8xa5", or "h8xe5xc7xa5" where from and to name another capture.
template <typename SquareName>
std::string telling_path(const std::vector<PathMove>& moves, int i, SquareName name) {
  const std::vector<int> squares = telling_squares(moves, i);
  return move_text_of(squares.data(), static_cast<int>(squares.size()), moves[i].record.count != 0,
                      name);
}
