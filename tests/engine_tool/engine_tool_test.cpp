/*
 * Drives the engine tool's command layer through run_command_line and checks both what it prints
 * and what it leaves behind: FEN reading and writing, square names, move listing and playing,
 * perft and unknown commands. The game the commands act on lives in the shared tool_game, so a
 * later command sees what an earlier one set up. The refusal tests rely on this: they capture
 * "fen" before the bad input and compare it afterwards to show that nothing changed. Tests reach
 * parse_fen and fen_of directly where no command is needed.
 */
#include "bench/engine_tool/engine_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A success flag that differs from expect_ok is recorded as a failure but does not stop the test,
// so the printed text is still returned for the caller's own checks.
std::string run(const std::string& line, bool expect_ok = true) {
  std::ostringstream out;
  EXPECT_EQ(run_command_line(line, out), expect_ok) << line << "\n" << out.str();
  return out.str();
}

TEST(Fen, ReadsAndWritesBothSides) {
  ToolPosition position;
  std::string error;
  ASSERT_TRUE(parse_fen("B:WKd4,a1,c1:Bb8,h6,Ke1", position, error)) << error;
  EXPECT_EQ(position.side, kBlack);
  EXPECT_EQ(position.board[algebraic_square("d4")], kWhiteKing);
  // The SquareNames test shows that square 29 is a1. The man on c1 makes the same check pass, so
  // this line does not tell the two apart.
  EXPECT_EQ(position.board[29], kWhiteMan);
  EXPECT_EQ(position.board[31], kBlackKing);
  // Index 0 lies below the squares 1 to 32 and reads as off the board.
  EXPECT_EQ(position.board[0], kOffBoard);
  // fen_of writes each side's pieces from the highest square number down, so the input order is
  // not kept. Here c1 (30) comes before a1 (29), and e1 (31) before b8 (1).
  EXPECT_EQ(fen_of(position), "B:Wc1,a1,Kd4:BKe1,h6,b8");
  EXPECT_EQ(fen_of(start_position()),
            "W:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,c3,a3:Bh6,f6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8");
}

TEST(Fen, SquareNames) {
  // Numbering starts at b8 as 1. Row 7 begins at a7 as 5, and a1 is 29.
  EXPECT_EQ(algebraic_name(1), "b8");
  EXPECT_EQ(algebraic_name(5), "a7");
  EXPECT_EQ(algebraic_name(29), "a1");
  EXPECT_EQ(algebraic_name(32), "g1");
  // The round trip over all 32 squares shows that algebraic_name and algebraic_square invert each
  // other.
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(algebraic_square(algebraic_name(s)), s);
  // Upper case is accepted. A light square, a file past h, or text too short to name a square each
  // give 0.
  EXPECT_EQ(algebraic_square("A1"), 29);
  EXPECT_EQ(algebraic_square("a2"), 0);
  EXPECT_EQ(algebraic_square("i1"), 0);
  EXPECT_EQ(algebraic_square("a"), 0);
}

// The position set first is the one every refused FEN must leave in place.
TEST(Fen, MalformedIsRefusedWithTheReasonAndChangesNothing) {
  run("position fen W:Wa1:Bh8");
  const std::string before = run("fen");
  const struct {
    const char* fen;
    const char* reason;
  } cases[] = {
      {"", "three fields"},
      {"W:Wa1", "black pieces): \"W:Wa1\";"},  // as written, without the blank before it
      {"X:Wa1:Bb8", "side to move"},
      {"W:Wa1:Wc1", "twice"},
      {"W:Qa1:Bb8", "start with W or B"},
      {"W:Wa2:Bb8", "\"a2\" is not a dark square"},
      {"W:Wz9:Bb8", "\"z9\" is not a dark square"},
      {"W:Wa1,a1:Bb8", "two pieces on a1"},
      // Both ends of each crowning row.
      {"W:Wb8:Bh2", "crowning row: b8"},
      {"W:Wh8:Bh2", "crowning row: h8"},
      {"W:Wa7:Ba1", "crowning row: a1"},
      {"W:Wa7:Bg1", "crowning row: g1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    const std::string out = run(std::string("position fen ") + c.fen, false);
    EXPECT_NE(out.find("error: "), std::string::npos) << c.fen;
    EXPECT_NE(out.find(c.reason), std::string::npos) << c.fen << ": " << out;
    // Each refused FEN leaves the earlier position's "fen" output unchanged.
    EXPECT_EQ(run("fen"), before);
  }
}

// A man stands off its crowning row: one row short of it or on the other side's crowning row; a
// king stands on either.
TEST(Fen, MenOffTheirCrowningRowAndKingsOnItAreAccepted) {
  ToolPosition position;
  std::string error;
  // a7 and h6 are one row short of White's crowning row, and a1 and g1 are on Black's. The black
  // men mirror this.
  ASSERT_TRUE(parse_fen("W:Wa7,h6,a1,g1:Bh2,a3,b8,h8", position, error)) << error;
  for (const char* square : {"a7", "h6", "a1", "g1"})
    EXPECT_EQ(position.board[algebraic_square(square)], kWhiteMan) << square;
  for (const char* square : {"h2", "a3", "b8", "h8"})
    EXPECT_EQ(position.board[algebraic_square(square)], kBlackMan) << square;
  // Kings on either crowning row are accepted, and the output order is again descending by square
  // number.
  ASSERT_TRUE(parse_fen("B:WKb8,Kh8:BKa1,Kg1", position, error)) << error;
  EXPECT_EQ(fen_of(position), "B:WKh8,Kb8:BKg1,Ka1");
}

TEST(Moves, ListsPathsTakenSquaresAndCrowning) {
  run("position fen W:WKa1:Bb2,c5");
  // The king takes b2 and c5 from d4 and may then land on b6 or a7, so each landing is listed as
  // its own line. "taken" gives the captured squares in order, and "promoted" marks a man that
  // crowns.
  EXPECT_EQ(run("moves"), "a1xd4xb6 taken b2 c5\na1xd4xa7 taken b2 c5\n");
  run("position fen W:Wf6:Be7,b6");
  EXPECT_EQ(run("moves"), "f6xd8xa5 taken e7 b6 promoted\n");
  run("position start");
  EXPECT_EQ(run("moves"), "g3-f4\ng3-h4\ne3-d4\ne3-f4\nc3-b4\nc3-d4\na3-b4\n");
}

TEST(Moves, PlayedMovesKeepTheGame) {
  // tool_game keeps one record and one earlier position for each move played, and "now" holds the
  // side to move after them.
  run("position start moves c3-d4 f6-e5 d4xf6");
  EXPECT_EQ(tool_game.moves.size(), 3u);
  EXPECT_EQ(tool_game.before_move.size(), 3u);
  EXPECT_EQ(tool_game.now.side, kBlack);
  EXPECT_EQ(run("fen"),
            "B:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,a3,f6:Bh6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8\n");
  // e7 or g7 takes back on f6.
  EXPECT_EQ(run("moves"), "e7xg5 taken f6\ng7xe5 taken f6\n");
}

TEST(Moves, TextMustNameOneLegalMove) {
  run("position fen W:WKc3:Bb4,b6,d6,d4");
  const std::string before = run("fen");
  const struct {
    const char* moves;
    const char* reason;
  } cases[] = {
      {"c3xc3", "several captures"},        {"c3-c4", "\"c4\" is not a dark square"},
      {"c3", "at least two squares"},       {"c3xa5xc7", "not a legal move"},
      {"c3-d2", "a capture is compulsory"}, {"c3xa5/c7xe5xc3", "\"a5/c7\" is not a dark square"},
  };
  // Each command sets the position again from the same FEN, so a refused move cannot pile onto an
  // earlier one.
  for (const auto& c : cases) {
    const std::string out =
        run(std::string("position fen W:WKc3:Bb4,b6,d6,d4 moves ") + c.moves, false);
    EXPECT_NE(out.find(c.reason), std::string::npos) << c.moves << ": " << out;
  }
  EXPECT_EQ(run("fen"), before);
  run("position fen W:WKc3:Bb4,b6,d6,d4 moves c3xa5xc7xe5xc3");
  EXPECT_EQ(run("fen"), "B:WKc3:B\n");
  // The from and final squares alone are accepted when only one capture fits them.
  run("position fen W:WKa1:Bb2 moves a1xh8");  // from and final square are enough when unique
  EXPECT_EQ(run("fen"), "B:WKh8:B\n");
}

TEST(Perft, CountsEveryDepthAndRefusesAbsurdDepths) {
  run("position start");
  const std::string out = run("perft 3");
  // Output starts with depth 1 and prints one line for each depth up to the one asked for.
  EXPECT_EQ(out.rfind("perft 1 7 leaves", 0), 0u) << out;
  EXPECT_NE(out.find("\nperft 2 49 leaves"), std::string::npos);
  EXPECT_NE(out.find("\nperft 3 302 leaves"), std::string::npos);
  // A missing, zero, negative, trailing-character or too-large depth all give the same error.
  for (const char* bad : {"perft", "perft 0", "perft -2", "perft 3x", "perft 99"})
    EXPECT_NE(run(bad, false).find("error: perft needs a depth"), std::string::npos) << bad;
}

TEST(Commands, UnknownCommandIsNamed) {
  EXPECT_EQ(run("frobnicate 3", false), "error: unknown command \"frobnicate\"\n");
  // A line of blanks succeeds and prints nothing.
  EXPECT_EQ(run("   ", true), "");
}

}  // namespace
