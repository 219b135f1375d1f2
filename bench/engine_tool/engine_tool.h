// kelvoro-engine: commands over the engine, and the position they work on.
//
// A command lives in its own file:  static CommandRegistrar go_command("go", run_go);
// run_go(args, out) gets the rest of the line after the name, writes to out, returns success.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/algebraic_squares.h"
#include "engine/board.h"
#include "engine/fen.h"
#include "engine/path_moves.h"

using CommandHandler = bool (*)(const std::string& args, std::ostream& out);

struct CommandRegistrar {
  CommandRegistrar(const char* name, CommandHandler handler);
};

// Runs one command line; false (with a message on out) for an unknown command or a failure.
bool run_command_line(const std::string& line, std::ostream& out);

using ToolPosition = FenPosition;

// A legal move with its path: "c3-d4", or every landing of a capture, "a1xc3xe5".
struct LegalMove : PathMove {
  std::string path;
};

// The game the commands work on: the position set up, the moves played from it (with the
// position before each), and the position now.
struct ToolGame {
  ToolPosition start;
  std::vector<MoveRecord> moves;
  std::vector<ToolPosition> before_move;
  ToolPosition now;
};
extern ToolGame tool_game;

ToolPosition start_position();

// Puts a position on search_board for the engine: sentinel, piece counts, keys.
void load_position(const ToolPosition& position);
// The legal moves in generation order; leaves them in the root list.
std::vector<LegalMove> legal_moves(const ToolPosition& position);
// The legal move a text names: a plain move by its path; a capture by its from square, its
// final square and, between them, landing squares of that capture in their order. A capture
// written with every landing is the one it names; one written with fewer landings (from and
// final square alone, say) names the capture only when no other fits. Returns the index in
// moves, or -1 with the reason in error.
int find_move(const std::vector<LegalMove>& moves, const std::string& text, std::string& error);
// The position after a legal move (taken pieces removed, a man crowned), side switched.
ToolPosition play_move(const ToolPosition& position, const MoveRecord& move);

// "start [moves m ...]" or "fen <FEN> [moves m ...]": the game after the moves; a FEN with a
// man on its crowning row is refused. On any error the game is left unchanged and error says
// why.
bool set_up_game(const std::string& args, ToolGame& game, std::string& error);
