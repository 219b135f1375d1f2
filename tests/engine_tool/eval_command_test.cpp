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
            "eval -10 shown -5 for White to move, phase 0, man table 0\n");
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

TEST(EvalCommand, RefusesAMissingParameterFile) {
  run("position start");
  const std::string out = run("eval /no/such/defaut.par", false);
  EXPECT_NE(out.find("error: cannot read the parameters /no/such/defaut.par"), std::string::npos);
}

}  // namespace
