// The 2D board as it is drawn, read off its picture square by square, and a film of it taken
// while a move is shown: the timer that takes it runs inside the waits of the animation.
#pragma once

#include <QImage>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "boards/board_2d.h"
#include "boards/board_geometry.h"
#include "engine/board.h"
#include "game_state/game_state.h"
#include "windows/main_form.h"

// A piece code by square; -1 for a square whose picture is no piece's.
using DrawnBoard = std::array<int, 33>;

// The inside of a square's cell, which outlines and square names leave alone.
inline QImage cell_inside(int square) {
  const CellCorner c = square_cell(square, board_flipped != 0);
  return Form1->board_image()
      .copy(c.x + 3, c.y + 3, SQUARE_PIXELS - 6, 40)
      .convertToFormat(QImage::Format_RGB32);
}

inline std::string board_text(const DrawnBoard& board) {
  std::string text;
  for (int s = 1; s <= 32; ++s)
    if (board[s] != kEmpty) text += std::to_string(s) + ":" + std::to_string(board[s]) + " ";
  return text;
}

// One line a frame: square:code for each square not drawn empty.
inline std::string film_text(const std::vector<DrawnBoard>& frames) {
  std::string text;
  for (const DrawnBoard& frame : frames) text += board_text(frame) + "\n";
  return text;
}

class DrawnBoardFilm {
 public:
  // Learns how each piece code is drawn on square 1, then starts filming.
  DrawnBoardFilm() {
    for (int code = 0; code < 5; ++code) {
      draw_square(1, code);
      pictures_[code] = cell_inside(1);
    }
    draw_square(1, shown_board[1]);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.callOnTimeout([this] { take(); });
    timer_.start(20);
  }

  bool pictures_differ() const {
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b)
        if (pictures_[a] == pictures_[b]) return false;
    return true;
  }

  DrawnBoard drawn() const {
    DrawnBoard board;
    board.fill(-1);
    board[0] = kOffBoard;
    for (int s = 1; s <= 32; ++s) {
      const QImage inside = cell_inside(s);
      for (int code = 0; code < 5; ++code)
        if (inside == pictures_[code]) board[s] = code;
    }
    return board;
  }

  // Adds the board as drawn now, unless it is the last frame again.
  void take() {
    const DrawnBoard board = drawn();
    if (frames_.empty() || frames_.back() != board) frames_.push_back(board);
  }

  // The frames from the first one that differs from `before` other than by `from` emptied: the
  // piece lifted (and blinking) is not yet the move shown. The board as drawn now comes last.
  std::vector<DrawnBoard> after_lifting(const DrawnBoard& before, int from) {
    timer_.stop();
    take();
    DrawnBoard lifted = before;
    lifted[from] = kEmpty;
    std::size_t first = 0;
    while (first < frames_.size() && (frames_[first] == before || frames_[first] == lifted))
      ++first;
    return {frames_.begin() + static_cast<std::ptrdiff_t>(first), frames_.end()};
  }

 private:
  QImage pictures_[5];
  QTimer timer_;
  std::vector<DrawnBoard> frames_;
};

inline DrawnBoard board_codes(const uint8_t* board) {
  DrawnBoard b;
  b[0] = kOffBoard;
  for (int s = 1; s <= 32; ++s) b[s] = board[s];
  return b;
}

// The frames of a capture shown landing by landing: the piece, as it left its square, on each
// landing in turn and at last on its final square, the pieces it takes still on the board;
// then the board after the move.
inline std::vector<DrawnBoard> landing_by_landing(const DrawnBoard& before, int from,
                                                  const std::vector<int>& landings,
                                                  const DrawnBoard& after) {
  std::vector<DrawnBoard> frames;
  for (int square : landings) {
    DrawnBoard frame = before;
    frame[from] = kEmpty;
    frame[square] = before[from];
    frames.push_back(frame);
  }
  frames.push_back(after);
  return frames;
}
