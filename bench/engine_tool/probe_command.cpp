// probe: the endgame table that covers the position, and its value.
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "bench/engine_tool/engine_tool.h"
#include "engine/endgame_tables.h"

namespace {

// The tables are read once at start from the folder of the executable, as the program does,
// so every search of the tool uses them too.
const bool tables_loaded = [] {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  load_endgame_tables(error ? std::string(".") : exe.parent_path().string());
  return true;
}();

std::string describe(int8_t value) {
  if (value == 0) return "draw";
  if (value > 0) return "win in " + std::to_string(value) + " plies";
  if (value == -1) return "loss in at most 1 ply";
  return "loss in " + std::to_string(-value) + " plies";
}

// "probe [start|fen <FEN> [moves ...]]": the current position, or the one given.
bool run_probe(const std::string& args, std::ostream& out) {
  ToolGame game = tool_game;
  std::string error;
  if (!args.empty() && !set_up_game(args, game, error)) {
    out << "error: " << error << "\n";
    return false;
  }
  const ToolPosition& position = game.now;
  uint8_t counts[5] = {};
  for (int s = 1; s <= kSquares; ++s) ++counts[position.board[s]];
  counts[0] = 0;
  const int table = endgame_table_for(counts, position.side);
  if (table < 0) {
    out << "none\n";
    return true;
  }
  const EndgameTableInfo& info = endgame_table_info[table];
  if (!endgame_table_present(table)) {
    out << "none (" << info.name << " missing)\n";
    return true;
  }
  const int32_t index = endgame_index(table, position.board, position.side);
  const int8_t value = endgame_value(table, index);
  out << info.name << " index " << index << " value " << int(value) << ": " << describe(value)
      << " for " << (position.side == kWhite ? "White" : "Black") << "\n";
  return true;
}

const CommandRegistrar probe_command("probe", run_probe);

}  // namespace
