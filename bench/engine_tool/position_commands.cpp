// position, fen, board, moves and perft.
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>

#include "bench/engine_tool/engine_tool.h"
#include "engine/perft.h"

namespace {

bool run_position(const std::string& args, std::ostream& out) {
  std::string error;
  if (!set_up_game(args, tool_game, error)) {
    // Nothing of the command is kept: a caller that misses the error still has the game it had.
    out << "error: " << error << "; position unchanged\n";
    return false;
  }
  return true;
}

bool run_fen(const std::string&, std::ostream& out) {
  out << fen_of(tool_game.now) << "\n";
  return true;
}

bool run_board(const std::string&, std::ostream& out) {
  // A board code indexes this table directly, so every code on a playable square must lie in 0..4.
  static const char symbols[] = {'.', 'w', 'W', 'b', 'B'};
  const ToolPosition& position = tool_game.now;
  for (int row = 8; row >= 1; --row) {
    out << row << ' ';
    for (int column = 0; column < 8; ++column) {
      const std::string name{char('a' + column), char('0' + row)};
      const int square = algebraic_square(name);
      // algebraic_square gives 0 for a square that is not playable, and that square prints as a
      // blank.
      out << ' ' << (square ? symbols[position.board[square]] : ' ');
    }
    out << "\n";
  }
  out << "   a b c d e f g h   " << (position.side == kWhite ? "White" : "Black") << " to move\n";
  return true;
}

bool run_moves(const std::string&, std::ostream& out) {
  for (const LegalMove& move : legal_moves(tool_game.now)) {
    out << move.path;
    // Each captured square is listed, so a multiple capture shows every man it takes.
    if (move.record.count > 0) {
      out << " taken";
      for (int k = 0; k < move.record.count; ++k)
        out << ' ' << algebraic_name(move.record.captured[k]);
    }
    if (move.record.promoted) out << " promoted";
    out << "\n";
  }
  return true;
}

bool run_perft(const std::string& args, std::ostream& out) {
  char* end = nullptr;
  const long depth = std::strtol(args.c_str(), &end, 10);
  // strtol leaves end at the first character it did not read, so "5x" fails on *end and an empty
  // argument is rejected first; for example "perft 3" passes and reports depths 1, 2 and 3 in
  // turn.
  if (args.empty() || *end != '\0' || depth < 1 || depth > kMaxPly - 1) {
    out << "error: perft needs a depth 1 .. " << kMaxPly - 1 << ", not \"" << args << "\"\n";
    return false;
  }
  for (int d = 1; d <= depth; ++d) {
    // perft works on the engine's loaded position, so it is loaded again before each depth starts.
    load_position(tool_game.now);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t leaves = perft(tool_game.now.side, d);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << "perft " << d << " " << leaves << " leaves " << seconds << " s";
    // A run too short to measure gives 0 seconds, and the rate is then left out rather than
    // divided by zero.
    if (seconds > 0) out << " " << uint64_t(double(leaves) / seconds) << " leaves/s";
    out << "\n";
  }
  // Loads the game's position once more, so the engine's state matches tool_game.now for later
  // commands.
  load_position(tool_game.now);
  return true;
}

const CommandRegistrar position_command("position", run_position);
const CommandRegistrar fen_command("fen", run_fen);
const CommandRegistrar board_command("board", run_board);
const CommandRegistrar moves_command("moves", run_moves);
const CommandRegistrar perft_command("perft", run_perft);

}  // namespace
