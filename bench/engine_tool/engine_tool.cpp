/*
 * Runs the tool's text commands and keeps the game they share. Each command puts its handler into
 * a name-keyed map during static initialization, and run_command_line splits a line into a name
 * and arguments before calling that handler. Moves are texts of squares joined by -, x or :. They
 * are matched against legal moves generated on the engine's search board and played on a copy of
 * the position.
 */
#include "bench/engine_tool/engine_tool.h"

#include <cctype>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/board_after_move.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/written_moves.h"

// start and now both begin at the initial position, and the move lists begin empty.
ToolGame tool_game = [] {
  ToolGame game;
  game.start = game.now = start_position();
  return game;
}();

namespace {

// The map is a function-local static, so registrars in other files find it built whatever order
// static initialization runs in.
std::map<std::string, CommandHandler>& commands() {
  static std::map<std::string, CommandHandler> registry;
  return registry;
}

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool is_move_separator(char c) {
  return c == '-' || c == 'x' || c == ':';
}

// The part of a move text between two separators that holds text[at], or follows it when it is
// a separator.
std::string part_at(const std::string& text, size_t at) {
  // When at is a separator, the part after it is taken: in "c3-d4", at 2 gives "d4". Otherwise
  // begin moves back to the previous separator.
  size_t begin = at;
  if (at < text.size() && is_move_separator(text[at]))
    ++begin;
  else
    while (begin > 0 && !is_move_separator(text[begin - 1])) --begin;
  size_t end = begin;
  while (end < text.size() && !is_move_separator(text[end])) ++end;
  return text.substr(begin, end - begin);
}

}  // namespace

CommandRegistrar::CommandRegistrar(const char* name, CommandHandler handler) {
  // A later registrar with the same name replaces the earlier handler.
  commands()[name] = handler;
}

bool run_command_line(const std::string& line, std::ostream& out) {
  const std::string text = trim(line);
  if (text.empty()) return true;
  const auto space = text.find_first_of(" \t");
  const std::string name = text.substr(0, space);
  // Only the first blank separates the name, so "go  depth 5" gives the name "go" and the
  // arguments "depth 5".
  const std::string args = space == std::string::npos ? "" : trim(text.substr(space));
  const auto command = commands().find(name);
  if (command == commands().end()) {
    out << "error: unknown command \"" << name << "\"\n";
    return false;
  }
  return command->second(args, out);
}

ToolPosition start_position() {
  return new_game_position();
}

void load_position(const ToolPosition& position) {
  // The board is copied whole, then piece counts and hash keys are rebuilt from it, so those
  // follow the position just loaded.
  std::memcpy(search_board, position.board, sizeof search_board);
  recount_pieces();
  compute_hash_keys();
}

std::vector<LegalMove> legal_moves(const ToolPosition& position) {
  load_position(position);
  std::vector<LegalMove> moves;
  for (const PathMove& found : legal_path_moves(position.side))
    moves.push_back({found, written_path(found, algebraic_name)});
  return moves;
}

int find_move(const std::vector<LegalMove>& moves, const std::string& text, std::string& error) {
  const std::string wanted = lower(trim(text));
  const WrittenSquares written = split_move_text(wanted);
  // A square whose start does not come right after -, x or : marks a gap of other text, and the
  // first such gap is where reading stops.
  size_t unread = written.end;  // where the text stops being squares joined by - x or :
  for (size_t k = 1; k < written.starts.size(); ++k)
    if (!is_move_separator(wanted[written.starts[k] - 1])) {
      unread = written.starts[k] - 1;
      break;
    }
  if (unread != wanted.size()) {
    error =
        "move \"" + text + "\": \"" + part_at(wanted, unread) + "\" is not a dark square a1 .. h8";
    return -1;
  }
  if (written.squares.size() < 2) {
    error = "move \"" + text + "\" needs at least two squares, as c3-d4 or a1xc3xe5";
    return -1;
  }
  // A text with only - or : is plain, and one with only x is a capture. Mixing x with - or : is
  // neither and falls through to the not-legal error.
  const bool plain = wanted.find('x') == std::string::npos;
  const bool capture = !plain && wanted.find_first_of("-:") == std::string::npos;
  if (plain || capture) {
    const MoveReading reading =
        read_written_move(std::vector<PathMove>(moves.begin(), moves.end()), written.squares);
    // The matched move must be a capture exactly when the text asked for one; a nonzero
    // record.count is read as a capture here and below.
    if (reading.index >= 0 && (moves[reading.index].record.count != 0) == capture) {
      // fits counts the moves the squares match, so more than one means some landings were left
      // out.
      if (reading.fits == 1) return reading.index;
      error = "move \"" + text + "\" fits several captures: give every landing square";
      return -1;
    }
  }
  error = "move \"" + text + "\" is not a legal move in this position";
  // The hint is added only when the first generated move captures.
  if (plain && !moves.empty() && moves[0].record.count > 0) error += " (a capture is compulsory)";
  return -1;
}

ToolPosition play_move(const ToolPosition& position, const MoveRecord& move) {
  ToolPosition next = position;
  play_on_board(position.board, move, next.board);
  next.side = 1 - position.side;
  return next;
}

bool set_up_game(const std::string& args, ToolGame& game, std::string& error) {
  std::string text = trim(args);
  std::string move_texts;
  // " moves" needs its leading space, so a bare trailing "moves" with no list is stripped by the
  // next branch.
  const auto moves_at = text.find(" moves");
  if (moves_at != std::string::npos) {
    move_texts = trim(text.substr(moves_at + 6));
    text = trim(text.substr(0, moves_at));
  } else if (text.size() >= 5 && text.substr(text.size() - 5) == "moves") {
    text = trim(text.substr(0, text.size() - 5));
  }
  ToolGame result;
  if (text == "start") {
    result.start = start_position();
  } else if (text.rfind("fen", 0) == 0 && (text.size() == 3 || text[3] == ' ')) {
    if (!parse_fen(text.substr(3), result.start, error)) return false;
    // A nonzero result is the square of a man on its crowning row.
    if (const int square = man_on_crowning_row(result.start.board)) {
      error = "FEN places a man on its crowning row: " + algebraic_name(square);
      return false;
    }
  } else {
    error = "position needs \"start\" or \"fen <FEN>\", then optionally \"moves ...\"";
    return false;
  }
  result.now = result.start;
  std::istringstream in(move_texts);
  std::string move_text;
  while (in >> move_text) {
    const std::vector<LegalMove> moves = legal_moves(result.now);
    const int index = find_move(moves, move_text, error);
    if (index < 0) {
      // For example, a bad third move gets "(after 2 moves)".
      error += " (after " + std::to_string(result.moves.size()) + " moves)";
      return false;
    }
    result.before_move.push_back(result.now);
    result.moves.push_back(moves[index].record);
    result.now = play_move(result.now, moves[index].record);
  }
  // game is assigned only after every move has been read, so any error above leaves it unchanged.
  game = result;
  return true;
}
