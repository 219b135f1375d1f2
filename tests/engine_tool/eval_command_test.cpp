#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bench/engine_tool/engine_tool.h"

namespace {

const std::string kParameters = std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par";

std::string run(const std::string& line, bool expect_ok = true) {
  std::ostringstream out;
  EXPECT_EQ(run_command_line(line, out), expect_ok) << line << "\n" << out.str();
  return out.str();
}

TEST(EvalCommand, ScoresForTheSideToMove) {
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
TEST(EvalCommand, NamesTheKinglessPattern) {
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

TEST(EvalCommand, RefusesAMissingParameterFile) {
  run("position start");
  const std::string out = run("eval /no/such/defaut.par", false);
  EXPECT_NE(out.find("error: cannot read the parameters /no/such/defaut.par"), std::string::npos);
}

}  // namespace
