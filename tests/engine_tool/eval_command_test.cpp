#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "bench/engine_tool/search_setup.h"
#include "engine/host.h"
#include "engine/parameters.h"
#include "engine/search_state.h"
#include "engine/think.h"

namespace {

const std::string kParameters = std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par";

std::string run(const std::string& line, bool expect_ok = true) {
  std::ostringstream out;
  EXPECT_EQ(run_command_line(line, out), expect_ok) << line << "\n" << out.str();
  return out.str();
}

// Each test starts from what a fresh engine leaves: no earlier search.
class EvalCommand : public ::testing::Test {
 protected:
  void SetUp() override { forget_earlier_searches(); }
  void TearDown() override { engine_host = EngineHost{}; }
};

TEST_F(EvalCommand, ScoresForTheSideToMove) {
  run("position start");
  // Black's man on b6 has a free path, White's on g3 not (the bounds differ by colour).
  EXPECT_EQ(run("eval " + kParameters),
            "eval -10 shown -5 for White to move, phase 0, man table 0\nkingless none\n");
  // White a king up against two men: the king is worth 2 * 330 + 30 alone.
  run("position fen W:WKd4:Bb8,d8");
  const std::string white = run("eval " + kParameters);
  run("position fen B:WKd4:Bb8,d8");
  const std::string black = run("eval " + kParameters);
  int white_score = 0, black_score = 0;
  ASSERT_EQ(std::sscanf(white.c_str(), "eval %d", &white_score), 1) << white;
  ASSERT_EQ(std::sscanf(black.c_str(), "eval %d", &black_score), 1) << black;
  EXPECT_GT(white_score, 200);
  EXPECT_LT(black_score, -200);
  EXPECT_NE(white.find("for White to move, phase 3, man table 3"), std::string::npos) << white;
}

// The second line names the kingless pattern that scored, with its score from White's view.
TEST_F(EvalCommand, NamesTheKinglessPattern) {
  const struct {
    const char* fen;
    const char* line;
  } cases[] = {
      // W d4 e5 f6 against f8 h6: the man on f6 goes through.
      {"W:Wd4,e5,f6:Bf8,h6", "kingless pattern 7 180\n"},
      // The same turned, Black to move.
      {"B:Wc1,a3:Be5,d4,c3", "kingless pattern 7 -180\n"},
      // A king on the board: the patterns are not read.
      {"W:Wd4,e5,f6:Bf8,Kh6", "kingless none\n"},
      // The same men with Black to move: no pattern of Black's list holds.
      {"B:Wd4,e5,f6:Bf8,h6", "kingless none\n"},
  };
  for (const auto& c : cases) {
    run(std::string("position fen ") + c.fen);
    const std::string out = run("eval " + kParameters);
    const auto second = out.find('\n') + 1;
    EXPECT_EQ(out.substr(second), c.line) << c.fen;
  }
}

// The phase, man table and score eval names are those the next search from the position starts
// with, whatever the search before left.
TEST_F(EvalCommand, NamesWhatTheNextSearchUses) {
  const std::string start = "start";
  // Men on the centre's condition squares (type 1) and on the left flanks' (type 2).
  const std::string centre = "fen W:Wd4,f4,c3,e3,d2,a1,c1,e1,g1,b2:Be5,c5,f6,d6,e7,h8,f8,d8,b8,a7";
  const std::string flanks = "fen W:Wa5,b4,a3,b2,c3,e1,g1,h2,f2,e3:Bh4,g5,h6,g7,f6,b8,d8,f8,h8,c7";
  const struct {
    std::string searched;  // before eval
    std::string evaluated;
    int phase;
    int table;
  } cases[] = {
      {"", start, 0, 0},
      {centre, start, 0, 4},
      {flanks, start, 0, 6},
      {start, centre, 0, 0},
      {centre, centre, 0, 4},
      {flanks, "fen W:Wg1,e1,c1,d2,b2,c3,f4,c5:Ba5,h6,f6,e7,c7,f8,d8,b8", 1, 7},
      {centre, "fen W:Wg1,e1,c1,d2,b2,c3,f4,c5:Ba5,h6,f6,e7,c7,f8,d8,b8", 1, 5},
      // The earlier search's last root move was a man's: the ending's score counts it.
      {flanks, "fen W:WKd4:Bb8,d8", 3, 3},
      {flanks, "fen B:WKd4,c3:Bb8,d8", 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.searched + " then " + c.evaluated);
    const auto after_the_earlier_search = [&] {
      forget_earlier_searches();
      if (!c.searched.empty()) {
        run("position " + c.searched);
        run("go depth 3");
      }
      run("position " + c.evaluated);
    };
    after_the_earlier_search();
    run("go depth 1");
    const int used_phase = game_phase;
    const int used_score = root_eval;
    const std::vector<uint8_t> used_table(active_man_table, active_man_table + kManTableCells);

    after_the_earlier_search();
    const std::string out = run("eval " + kParameters);
    int score = 0, phase = -1, table = -1;
    ASSERT_EQ(std::sscanf(out.c_str(), "eval %d shown %*d for %*s to move, phase %d, man table %d",
                          &score, &phase, &table),
              3)
        << out;
    ASSERT_TRUE(table >= 0 && table < kManTables) << out;
    EXPECT_EQ(phase, c.phase);
    EXPECT_EQ(table, c.table);
    EXPECT_EQ(phase, used_phase);
    EXPECT_TRUE(std::equal(used_table.begin(), used_table.end(), man_tables[table]));
    EXPECT_EQ(score, used_score);
    // And eval changed nothing the search reads.
    run("go depth 1");
    EXPECT_EQ(root_eval, used_score);
    EXPECT_TRUE(std::equal(used_table.begin(), used_table.end(), active_man_table));
  }
}

TEST_F(EvalCommand, RefusesAMissingParameterFile) {
  run("position start");
  const std::string out = run("eval /no/such/defaut.par", false);
  EXPECT_NE(out.find("error: cannot read the parameters /no/such/defaut.par"), std::string::npos);
}

}  // namespace
