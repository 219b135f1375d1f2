/*
 * Runs the probe command to see which endgame table file, index and value it reports for a
 * position. Which tables are loaded depends on the folder last passed to load_endgame_tables.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bench/engine_tool/engine_tool.h"
#include "engine/endgame_tables.h"
#include "support/test_folder.h"

namespace {

// Every probe here is expected to succeed. Its printed line is returned for exact comparison.
std::string probe(const std::string& args) {
  std::ostringstream out;
  EXPECT_TRUE(run_command_line("probe " + args, out)) << args << "\n" << out.str();
  return out.str();
}

}  // namespace

TEST(ProbeCommand, NamesTheTableAndItsValue) {
  load_endgame_tables(KELVORO_GAME_DIR);
  EXPECT_EQ(probe("fen W:WKh8:BKa1"), "dod.bib index 157 value -2: loss in 2 plies for White\n");
  EXPECT_EQ(probe("fen B:Wa7:Bb8"), "pop.bib index 1052 value -8: loss in 8 plies for Black\n");
  EXPECT_EQ(probe("fen W:Wa7:Bb8"),
            "pop.bib index 161 value -1: loss in at most 1 ply for White\n");
  // Only the table name is compared.
  EXPECT_EQ(probe("fen W:WKc1,Ke1,Kg1:BKb8").substr(0, 10), "dddod.bib ");
  EXPECT_EQ(probe("start"), "none\n");
  EXPECT_EQ(probe("fen W:WKa1,Kc1:BKh8,Kb8"), "none\n");
}

TEST(ProbeCommand, MissingTableAndBadPosition) {
  // When the tables are loaded from a folder without them, probing names the missing file instead
  // of failing.
  load_endgame_tables(test_path("no-such-folder"));
  EXPECT_EQ(probe("fen W:WKh8:BKa1"), "none (dod.bib missing)\n");
  std::ostringstream out;
  // A FEN with a bad square makes probe fail with an error line.
  EXPECT_FALSE(run_command_line("probe fen W:Wz9:Ba1", out));
  EXPECT_EQ(out.str().substr(0, 7), "error: ");
}
