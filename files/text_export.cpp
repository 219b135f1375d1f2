/*
 * Turns game_history into text. half_text writes one half-move, and record_move_lines pairs the
 * half-moves into numbered lines. grouped_lines packs several lines into one text line.
 * record_start_line gives a start position only when the game began elsewhere. game_export_text
 * and printout_lines put these together. Everything is read from game_history, game_length,
 * game_ply and side_to_move.
 */
#include "files/text_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "boards/square_names.h"
#include "engine/fen.h"
#include "engine/path_moves.h"
#include "engine/written_moves.h"
#include "game_state/game_state.h"
#include "platform/text_files.h"
#include "record/game_record.h"

namespace {

// The half-move of slot as the import reads it back: from and to, or the capture's every landing
// where from and to name another capture.
std::string half_text(int slot) {
  const HistorySnapshot& s = game_history[slot];
  const std::string from_to = move_text(s.from, s.to, s.capture_count);
  if (s.capture_count == 0) return from_to;
  // Index 0 stays zero, and squares 1 to 32 come from the slot before, the position the half-move
  // was played from.
  Board before{};
  std::memcpy(before + 1, game_history[slot - 1].squares, kSquares);
  const uint8_t piece = s.from >= 1 && s.from <= kSquares ? before[s.from] : uint8_t{kEmpty};
  if (!is_white_piece(piece) && !is_black_piece(piece)) return from_to;
  const std::vector<PathMove> moves =
      legal_path_moves_of(before, is_white_piece(piece) ? kWhite : kBlack);
  // recorded_move matches from, to, the count taken and the board after the move. When nothing
  // matches (-1), the plain from-to text is used.
  const int played = recorded_move(moves, s.from, s.to, s.capture_count, s.squares);
  if (played < 0) return from_to;
  return telling_path(moves, played, [](int square) { return std::string(square_names[square]); });
}

// The side that moves first in the record: the owner of the piece its first half-move moves, or
// the side to move at the start when it holds none.
int first_side() {
  // With no half-move recorded, from stays 0 and the owner test is skipped.
  const int from = game_length >= 1 ? game_history[1].from : 0;
  if (from >= 1 && from <= kSquares) {
    const uint8_t piece = game_history[0].squares[from - 1];
    if (is_white_piece(piece)) return kWhite;
    if (is_black_piece(piece)) return kBlack;
  }
  // side_to_move belongs to half-move game_ply, so an odd game_ply flips it back to the side that
  // moved from slot 0.
  return side_to_move ^ (game_ply & 1);
}

const char* result_text(int result) {
  switch (result) {
    case 2:
      return "  2-0";
    case 1:
      return "  1-1";
    case 0:
      return "  0-2";
    default:
      return " ";
  }
}

}  // namespace

std::vector<std::string> record_move_lines() {
  const int plies = std::min<int>({game_ply, std::max(game_length, 0), kHistorySlots - 1});
  std::vector<std::string> lines;
  for (int white = 1; white <= plies; white += 2) {
    // White's half-moves are the odd slots, so slot 5 gives 5 / 2 + 1 = 3.
    const int number = white / 2 + 1;
    if (white + 1 <= plies)
      lines.push_back(full_move_line(number, half_text(white), half_text(white + 1)));
    else
      lines.push_back(half_move_line(number, half_text(white), false));
  }
  return lines;
}

std::vector<std::string> grouped_lines(const std::vector<std::string>& lines, int per_line,
                                       std::string_view separator) {
  std::vector<std::string> out;
  // per_line must be at least 1, or i never advances. With 9 lines and per_line 4, the result is
  // texts of 4, 4 and 1, and the separator follows every line, the last one included.
  for (size_t i = 0; i < lines.size(); i += per_line) {
    std::string text;
    for (size_t j = i; j < lines.size() && j < i + per_line; ++j) {
      text += lines[j];
      text += separator;
    }
    out.push_back(std::move(text));
  }
  return out;
}

std::string record_start_line() {
  FenPosition start;
  start.board[0] = kOffBoard;
  std::memcpy(start.board + 1, game_history[0].squares, kSquares);
  start.side = first_side();
  const FenPosition new_game = new_game_position();
  // A new game's board with the same side to move gives no start line. Any other position or side
  // gets a FEN.
  if (start.side == new_game.side && std::memcmp(start.board, new_game.board, sizeof(Board)) == 0)
    return {};
  return fen_of(start);
}

std::string game_export_text(std::string_view white, std::string_view black, int result) {
  std::vector<std::string> lines;
  // result_text carries its own leading blanks, or a single blank when there is no result.
  lines.push_back(std::string(white) + "-" + std::string(black) + result_text(result));
  lines.push_back(kExportMarker);
  if (std::string start = record_start_line(); !start.empty()) lines.push_back(std::move(start));
  for (std::string& line : grouped_lines(record_move_lines(), 4, "  "))
    lines.push_back(std::move(line));
  return text_of_lines(lines);
}

std::vector<std::string> printout_lines(std::string_view white, std::string_view black) {
  std::vector<std::string> lines;
  // The printout has no marker and no start line, only the names and the moves.
  lines.push_back(std::string(white) + "x" + std::string(black) + " ");
  for (std::string& line : grouped_lines(record_move_lines(), 3, " "))
    lines.push_back(std::move(line));
  return lines;
}
