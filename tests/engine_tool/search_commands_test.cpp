/*
 * Exercises the search-side commands (bench, go by depth, level or time, and eval) through
 * run_command_line. Moves chosen by "go" are checked against the paths the "moves" command lists.
 * Bench node counts must not depend on earlier commands. Refused arguments must print an error and
 * leave the time budgets unchanged. TearDown replaces engine_host with a fresh EngineHost after
 * every test, so host state does not carry from one test into the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "engine/host.h"
#include "engine/think.h"

namespace {

std::string run(const std::string& line, bool expect_success = true) {
  std::ostringstream out;
  EXPECT_EQ(run_command_line(line, out), expect_success) << line << "\n" << out.str();
  return out.str();
}

std::set<std::string> legal_paths() {
  std::set<std::string> paths;
  std::istringstream in(run("moves"));
  // Only the first word of each "moves" line, the path, is kept; the " taken ..." part is dropped.
  for (std::string line; std::getline(in, line);) paths.insert(line.substr(0, line.find(' ')));
  return paths;
}

std::string best_move(const std::string& output) {
  // The last "bestmove " is used because search info lines come before it.
  const auto at = output.rfind("bestmove ");
  EXPECT_NE(at, std::string::npos) << output;
  if (at == std::string::npos) return "";
  // 9 is the length of "bestmove ". The move runs from there to the end of that line.
  return output.substr(at + 9, output.find('\n', at) - at - 9);
}

class SearchCommands : public ::testing::Test {
 protected:
  void TearDown() override { engine_host = EngineHost{}; }
};

// The node counts of a bench, position by position, without its times.
std::string bench_nodes(const std::string& output) {
  std::istringstream in(output);
  std::string nodes;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("total", 0) != 0) nodes += line.substr(0, line.find(" time ")) + "\n";
  return nodes;
}

// A bench is a yardstick: what ran before it changes none of its counts.
TEST_F(SearchCommands, EveryBenchSearchesTheSameTrees) {
  // The first bench is the reference. Every later bench must print the same counts.
  const std::string first = bench_nodes(run("bench 5"));
  ASSERT_NE(first.find(" nodes "), std::string::npos) << first;
  // Men on the centre's condition squares (type 1) and on the left flanks' (type 2).
  const std::string centre =
      "position fen W:Wd4,f4,c3,e3,d2,a1,c1,e1,g1,b2:Be5,c5,f6,d6,e7,h8,f8,d8,b8,a7";
  const std::string flanks =
      "position fen W:Wa5,b4,a3,b2,c3,e1,g1,h2,f2,e3:Bh4,g5,h6,g7,f6,b8,d8,f8,h8,c7";
  const std::vector<std::vector<std::string>> before = {
      {"bench 5"},
      {"position start moves c3-d4 f6-g5", "go depth 7"},
      {centre, "go depth 3"},
      {flanks, "go depth 3"},
      {centre, "eval"},
  };
  // Each group of commands runs in full before the bench it is meant to disturb.
  for (const std::vector<std::string>& lines : before) {
    for (const std::string& line : lines) run(line);
    EXPECT_EQ(bench_nodes(run("bench 5")), first) << "after " << lines.back();
  }
}

TEST_F(SearchCommands, SelfPlayAtEveryFastLevelAndDepthIsLegal) {
  const std::vector<std::string> searches = {"go depth 1", "go depth 3", "go depth 6", "go level 0",
                                             "go level 1", "go level 2", "go time 1 3"};
  std::string game = "position start moves";
  // The search kinds are used in turn, the ply modulo their count. The game grows by one chosen
  // move for each ply over up to 24 plies.
  for (int ply = 0; ply < 24; ++ply) {
    run(game);
    const std::set<std::string> legal = legal_paths();
    const std::string search = searches[ply % searches.size()];
    const std::string output = run(search);
    const std::string move = best_move(output);
    // When there is no legal move, the search must answer "none" and the game ends.
    if (legal.empty()) {
      EXPECT_EQ(move, "none");
      break;
    }
    ASSERT_TRUE(legal.count(move)) << search << " at ply " << ply << " chose " << move;
    // A depth-1 info line is required only when there is a choice of moves.
    if (legal.size() > 1) {
      EXPECT_NE(output.find("info depth 1 "), std::string::npos) << output;
    }
    game += " " + move;
  }
}

TEST_F(SearchCommands, FindsAShortForcedWin) {
  // White wins in three moves (d4-e5 first) and in four by other moves.
  run("position fen W:Wd4,b2,c1,g1:Be7,b4");
  const std::set<std::string> legal = legal_paths();
  const std::string output = run("go depth 10");
  EXPECT_TRUE(legal.count(best_move(output))) << output;
  EXPECT_NE(output.find(" score 3199"), std::string::npos) << output;
}

TEST_F(SearchCommands, BadArgumentsAreRefused) {
  run("position start");
  // The budget is read before the refused commands so that any change to it by them would show.
  const int32_t soft = soft_time_budget;
  for (const char* line : {"go", "go depth", "go depth 0", "go depth 31", "go depth 3x",
                           "go level 9", "go level 18", "go level 18 0", "go level 18 10000",
                           "go time 5", "go time -1 5", "go fast", "bench 0", "bench x"}) {
    const std::string output = run(line, false);
    EXPECT_EQ(output.substr(0, 7), "error: ") << line << ": " << output;
    EXPECT_EQ(output.find("bestmove"), std::string::npos) << line;
  }
  EXPECT_EQ(soft_time_budget, soft);  // unchanged by refused commands
}

TEST_F(SearchCommands, OtherLevelTakesItsMinutes) {
  run("position start");
  // Level 18 with one minute sets both time budgets, compared here to fixed values.
  EXPECT_NE(run("go level 18 1").find("bestmove "), std::string::npos);
  EXPECT_EQ(soft_time_budget, 55);
  EXPECT_EQ(hard_time_budget, 58);
}

}  // namespace
