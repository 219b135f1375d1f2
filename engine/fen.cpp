/*
 * Converts positions to and from text of the form side:White squares:Black squares. parse_fen
 * trims and splits the text with the two helpers, fills a local board, and copies it out only when
 * every field passes. fen_of writes the same form back, and man_on_crowning_row scans a board for
 * a man left on its crowning row.
 */
#include "engine/fen.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "engine/algebraic_squares.h"

namespace {

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// std::getline yields no final empty part, so a trailing separator adds one here. "W:Wa1:" then
// gives three fields with the last one empty, and it fails as a piece field rather than on the
// field count; empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

}  // namespace

FenPosition new_game_position() {
  FenPosition position;
  position.board[0] = kOffBoard;
  for (int s = 1; s <= 12; ++s) position.board[s] = kBlackMan;
  for (int s = 21; s <= 32; ++s) position.board[s] = kWhiteMan;
  position.side = kWhite;
  return position;
}

bool parse_fen(const std::string& text, FenPosition& position, std::string& error) {
  std::string fen = trim(text);
  // One trailing full stop is dropped, so "W:Wa1:Bb8." reads as "W:Wa1:Bb8".
  if (!fen.empty() && fen.back() == '.') fen.pop_back();
  const std::vector<std::string> fields = split(fen, ':');
  if (fields.size() != 3) {
    error =
        "FEN needs three fields separated by ':' (side to move, white pieces, black pieces): \"" +
        trim(text) + "\"";
    return false;
  }
  // Built apart from position, so every early return leaves the caller's position unchanged.
  FenPosition result;
  result.board[0] = kOffBoard;
  const std::string side = trim(fields[0]);
  if (side != "W" && side != "w" && side != "B" && side != "b") {
    error = "FEN side to move must be W or B, not \"" + side + "\"";
    return false;
  }
  result.side = side == "W" || side == "w" ? kWhite : kBlack;
  // The two piece fields may come in either order, but each colour may appear only once.
  bool seen[2] = {false, false};
  for (int f = 1; f <= 2; ++f) {
    const std::string field = trim(fields[f]);
    const char colour =
        field.empty() ? '?' : char(std::toupper(static_cast<unsigned char>(field[0])));
    if (colour != 'W' && colour != 'B') {
      error = "FEN piece field must start with W or B: \"" + field + "\"";
      return false;
    }
    const int c = colour == 'W' ? 0 : 1;
    if (seen[c]) {
      error = std::string("FEN lists the ") + (c == 0 ? "white" : "black") + " pieces twice";
      return false;
    }
    seen[c] = true;
    const std::string list = trim(field.substr(1));
    // A field holding only its colour letter is accepted and leaves that side with no pieces.
    if (list.empty()) continue;
    for (std::string item : split(list, ',')) {
      item = trim(item);
      bool king = false;
      if (!item.empty() && (item[0] == 'K' || item[0] == 'k')) {
        king = true;
        item = item.substr(1);
      }
      const int square = algebraic_square(item);
      if (square == 0) {
        error = "FEN square \"" + item + "\" is not a dark square a1 .. h8";
        return false;
      }
      if (result.board[square] != kEmpty) {
        error = "FEN places two pieces on " + algebraic_name(square);
        return false;
      }
      // A king's code is its man's code plus one, the same rule fen_of relies on when writing K.
      result.board[square] = uint8_t((c == 0 ? kWhiteMan : kBlackMan) + (king ? 1 : 0));
    }
  }
  position = result;
  return true;
}

std::string fen_of(const FenPosition& position) {
  std::string fen = position.side == kWhite ? "W" : "B";
  for (int c = 0; c < 2; ++c) {
    fen += c == 0 ? ":W" : ":B";
    bool first = true;
    const uint8_t man = c == 0 ? kWhiteMan : kBlackMan;
    // Squares are written in falling square number, so White's new-game men come out from square
    // 32 down to 21.
    for (int s = kSquares; s >= 1; --s) {
      const uint8_t code = position.board[s];
      if (code != man && code != man + 1) continue;
      if (!first) fen += ',';
      first = false;
      if (code != man) fen += 'K';
      fen += algebraic_name(s);
    }
  }
  return fen;
}

int man_on_crowning_row(const Board& board) {
  for (int s = 1; s <= kSquares; ++s)
    if ((board[s] == kWhiteMan && s <= 4) || (board[s] == kBlackMan && s >= 29)) return s;
  return 0;
}
