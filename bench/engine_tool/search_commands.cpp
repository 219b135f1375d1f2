// go: searches of the tool's game with the engine's think.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "bench/engine_tool/search_setup.h"
#include "bench/search_positions.h"
#include "engine/host.h"
#include "engine/level_budgets.h"
#include "engine/move_ordering.h"
#include "engine/search_state.h"
#include "engine/think.h"

namespace {

// Seconds the searches used for each side in the tool's game; they start again at 0
// when the game is set up anew (another start, or moves that do not continue it).
int64_t tool_clocks[2];
// The start FEN and the moves of the game the clocks were last counted for.
std::string clocked_start;
std::vector<MoveRecord> clocked_moves;

void keep_clocks_of_this_game() {
  const std::string start = fen_of(tool_game.start);
  // The game continues when it has the same start and the recorded moves are a prefix of its
  // moves, compared by from and to only; for example clocks counted after m1 m2 carry on for m1 m2
  // m3 but reset for m1 m4.
  bool continues = start == clocked_start && clocked_moves.size() <= tool_game.moves.size();
  for (size_t k = 0; continues && k < clocked_moves.size(); ++k)
    continues = clocked_moves[k].from == tool_game.moves[k].from &&
                clocked_moves[k].to == tool_game.moves[k].to;
  if (!continues) tool_clocks[0] = tool_clocks[1] = 0;
  clocked_start = start;
  clocked_moves = tool_game.moves;
}

// Points at the output only while search_and_report runs think, so print_iteration writes nothing
// at other times.
std::ostream* info_out = nullptr;
std::chrono::steady_clock::time_point go_started;

int tool_game_ply() {
  return static_cast<int>(tool_game.moves.size());
}

void tool_game_move(int k, int* from, int* to) {
  // k counts moves from 1; a k outside 1..the number of moves gives from and to of 0.
  const bool recorded = k >= 1 && k <= tool_game_ply();
  *from = recorded ? tool_game.moves[k - 1].from : 0;
  *to = recorded ? tool_game.moves[k - 1].to : 0;
}

int tool_game_move_count(int k) {
  return k >= 1 && k <= tool_game_ply() ? tool_game.moves[k - 1].count : 0;
}

int64_t tool_side_clock(int side) {
  return tool_clocks[side == kWhite ? 0 : 1];
}

int tool_side_to_move() {
  return tool_game.now.side;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string pv_text() {
  std::string text;
  // Reads the principal line from row 1 of pv_table, stopping at the first empty entry or at
  // kMaxPly.
  for (int p = 1; p <= kMaxPly && pv_table[1][p].from != 0; ++p) {
    const MoveRecord& move = pv_table[1][p];
    if (!text.empty()) text += ' ';
    // A move that takes men is written with "x" between its squares, any other with "-".
    text += algebraic_name(move.from) + (move.count != 0 ? "x" : "-") + algebraic_name(move.to);
  }
  return text;
}

void print_iteration(int depth, int score) {
  if (info_out == nullptr) return;
  const double seconds = seconds_since(go_started);
  *info_out << "info depth " << depth << " score " << score << " nodes " << node_count << " nps "
            << (seconds > 0 ? static_cast<int64_t>(node_count / seconds) : 0) << " time "
            << static_cast<int64_t>(seconds * 1000) << " pv " << pv_text() << "\n";
  info_out->flush();
}

// think reads the game's moves, the clocks and the side to move through these callbacks, and
// reports each finished depth through iteration_done.
void install_tool_host() {
  engine_host.game_ply = tool_game_ply;
  engine_host.game_move = tool_game_move;
  engine_host.game_move_count = tool_game_move_count;
  engine_host.side_clock = tool_side_clock;
  engine_host.side_to_move = tool_side_to_move;
  engine_host.iteration_done = print_iteration;
}

// The move think chose, by its path among the legal moves, or "none".
std::string chosen_path(int result) {
  if (result == kThinkNoMove) return "none";
  // kThinkSingleMove means the choice is the first entry of move_lists[1]; any other result is an
  // index into that list.
  const MoveRecord chosen = move_lists[1][result == kThinkSingleMove ? 0 : result];
  for (const LegalMove& move : legal_moves(tool_game.now)) {
    const MoveRecord& r = move.record;
    bool same = r.from == chosen.from && r.to == chosen.to && r.count == chosen.count;
    // The captured squares are compared too, because two captures can share their ends yet take
    // different men, and each has its own path.
    for (int k = 0; same && k < r.count; ++k) same = r.captured[k] == chosen.captured[k];
    if (same) return move.path;
  }
  return "none";
}

// Searches the tool's game with the budgets given and prints the result.
bool search_and_report(int32_t soft, int32_t hard, int depth, std::ostream& out) {
  if (!prepare_search_engine(out)) return false;
  install_tool_host();
  // The clocks are reset, when the game is a new one, before this search's seconds are added to
  // them.
  keep_clocks_of_this_game();
  soft_time_budget = soft;
  hard_time_budget = hard;
  max_search_depth = depth;
  load_position(tool_game.now);
  info_out = &out;
  go_started = std::chrono::steady_clock::now();
  const int64_t clock_start = host_clock_seconds();
  const int result = think(tool_game.now.side);
  // The seconds that think took are added to the clock of the side it moved for.
  tool_clocks[tool_game.now.side] += host_clock_seconds() - clock_start;
  info_out = nullptr;
  // The depth limit is restored, so a later search is not held to this one's depth.
  max_search_depth = kMaxIterationDepth;
  out << "bestmove " << chosen_path(result) << "\n";
  return true;
}

bool parse_number(const std::string& text, int64_t low, int64_t high, int64_t* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long number = std::strtoll(text.c_str(), &end, 10);
  // The whole text has to be a number within low..high inclusive; "12x" or a value out of range
  // fails and leaves value unchanged.
  if (*end != '\0' || number < low || number > high) return false;
  *value = number;
  return true;
}

bool run_go(const std::string& args, std::ostream& out) {
  std::istringstream in(args);
  std::string mode;
  std::vector<std::string> words;
  in >> mode;
  for (std::string word; in >> word;) words.push_back(word);
  int64_t a = 0;
  int64_t b = 0;
  // For example "go depth 8" searches to depth 8 with no time limits, and "go time 5 10" uses a
  // soft budget of 5 and a hard one of 10 with no depth limit.
  if (mode == "depth" && words.size() == 1 && parse_number(words[0], 1, kMaxIterationDepth, &a))
    return search_and_report(kUnlimitedBudget, kUnlimitedBudget, static_cast<int>(a), out);
  if (mode == "time" && words.size() == 2 && parse_number(words[0], 1, 1000000, &a) &&
      parse_number(words[1], 1, 1000000, &b))
    return search_and_report(static_cast<int32_t>(a), static_cast<int32_t>(b), kMaxIterationDepth,
                             out);
  if (mode == "level" && !words.empty() && parse_number(words[0], 0, 255, &a)) {
    LevelBudget level{};
    // The level code kOtherLevelCode needs minutes as a second word and takes its budgets from
    // other_level_budget; any other level must stand alone and be found by find_level_budget.
    if (a == kOtherLevelCode && words.size() == 2 && parse_number(words[1], 1, 1 << 30, &b) &&
        other_level_budget(b, &level))
      return search_and_report(level.soft, level.hard, kMaxIterationDepth, out);
    const LevelBudget* fixed = words.size() == 1 ? find_level_budget(static_cast<int>(a)) : nullptr;
    if (fixed != nullptr)
      return search_and_report(fixed->soft, fixed->hard, kMaxIterationDepth, out);
  }
  // Every form that does not match falls through to this one error message.
  out << "error: go depth <1.." << kMaxIterationDepth
      << ">, go level <0..8, 11..17, or 18 with minutes 1..9999>, or go time <soft s> <hard s>; "
         "not "
         "\"go "
      << args << "\"\n";
  return false;
}

// bench [depth]: each benchmark position searched to the depth (10 unless given).
bool run_bench(const std::string& args, std::ostream& out) {
  int64_t depth = 10;
  if (!args.empty() && !parse_number(args, 1, kMaxIterationDepth, &depth)) {
    out << "error: bench [depth 1.." << kMaxIterationDepth << "], not \"" << args << "\"\n";
    return false;
  }
  if (!prepare_search_engine(out)) return false;
  // The tables are cleared so that each bench run starts alike and its node counts can be compared
  // between runs.
  forget_earlier_searches();
  const EngineHost saved = engine_host;
  // The default host is installed for the run, so think neither reads the tool's game nor prints
  // iterations; the saved host is put back afterwards.
  engine_host = EngineHost{};
  soft_time_budget = hard_time_budget = kUnlimitedBudget;
  max_search_depth = static_cast<int>(depth);
  int64_t total_nodes = 0;
  double total_seconds = 0;
  for (const BenchPosition& position : kBenchPositions) {
    const int side = set_up_bench_position(position);
    const auto start = std::chrono::steady_clock::now();
    think(side);
    const double seconds = seconds_since(start);
    // node_count is read after each think, so it gives the nodes of that position's search.
    total_nodes += node_count;
    total_seconds += seconds;
    out << position.name << " depth " << depth << " nodes " << node_count << " time "
        << static_cast<int64_t>(seconds * 1000) << " ms\n";
  }
  max_search_depth = kMaxIterationDepth;
  engine_host = saved;
  out << "total nodes " << total_nodes << " nps "
      << (total_seconds > 0 ? static_cast<int64_t>(total_nodes / total_seconds) : 0) << "\n";
  return true;
}

const CommandRegistrar go_command("go", run_go);
const CommandRegistrar bench_command("bench", run_bench);

}  // namespace
