/*
 * Matches written squares against a list of legal moves. fit_of says whether the squares name a
 * move's whole path, some of its landings in order, or nothing. read_written_move takes the first
 * whole path, or else collects the partial fits. telling_squares uses that reading to choose
 * between from-to and the whole path.
 */
#include "engine/written_moves.h"

#include <cstring>

#include "engine/algebraic_squares.h"

namespace {

// The position moves past the name only when a square was read.
int read_algebraic_square(std::string_view text, size_t* at) {
  const int square = algebraic_square(text.substr(*at, 2));
  if (square != 0) *at += 2;
  return square;
}

enum Fit { kNoFit, kLandingsLeftOut, kWholePath };

// How written squares describe a move: from, a landing for each jump in turn and the final
// square, or fewer landings in their order, or not at all.
Fit fit_of(const PathMove& move, const std::vector<int>& squares) {
  const MoveRecord& r = move.record;
  const int written = static_cast<int>(squares.size()) - 1;  // the final square included
  if (written < 1 || squares.front() != r.from || squares.back() != r.to) return kNoFit;
  if (r.count == 0) return written == 1 ? kWholePath : kNoFit;
  if (written > r.count) return kNoFit;
  int k = 0;  // the first jump the next written landing may follow
  for (int j = 1; j < written; ++j) {
    if (squares[j] < 1 || squares[j] > kSquares) return kNoFit;
    while (k < r.count - 1 && (move.landings[k] & square_bit(squares[j])) == 0) ++k;
    if (k == r.count - 1) return kNoFit;
    ++k;
  }
  return written == r.count ? kWholePath : kLandingsLeftOut;
}

bool same_board(const PathMove& a, const PathMove& b) {
  return std::memcmp(a.after + 1, b.after + 1, kSquares) == 0;
}

}  // namespace

WrittenSquares split_move_text(std::string_view text) {
  return split_move_text(text, read_algebraic_square);
}

MoveReading read_written_move(const std::vector<PathMove>& moves, const std::vector<int>& squares) {
  MoveReading reading;
  for (size_t i = 0; i < moves.size(); ++i) {
    const Fit fit = fit_of(moves[i], squares);
    if (fit == kWholePath) return {static_cast<int>(i), 1, false};
    if (fit == kNoFit) continue;
    if (reading.fits++ == 0)
      reading.index = static_cast<int>(i);
    else if (!same_board(moves[reading.index], moves[i]))
      reading.several = true;
  }
  return reading;
}

std::vector<int> telling_squares(const std::vector<PathMove>& moves, int i) {
  const PathMove& move = moves[i];
  const std::vector<int> from_to = {move.record.from, move.record.to};
  const MoveReading short_reading = read_written_move(moves, from_to);
  // From and to alone are enough when they read as one board, the board moves[i] leaves, even if
  // another move leads there.
  if (short_reading.index >= 0 && !short_reading.several &&
      same_board(moves[short_reading.index], move))
    return from_to;
  return std::vector<int>(move.squares, move.squares + move.square_count);
}
