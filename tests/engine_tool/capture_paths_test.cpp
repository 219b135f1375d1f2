// Capture paths written with other landing squares than the ones the tool lists, and paths that
// are no move.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "engine/host.h"

namespace {

std::string run(const std::string& line, bool expect_ok = true) {
  std::ostringstream out;
  EXPECT_EQ(run_command_line(line, out), expect_ok) << line << "\n" << out.str();
  return out.str();
}

std::string taken_of(const MoveRecord& r) {
  std::string text;
  for (int k = 0; k < r.count; ++k) {
    if (k) text += ' ';
    text += algebraic_name(r.captured[k]);
  }
  return text;
}

bool same_record(const MoveRecord& a, const MoveRecord& b) {
  return a.from == b.from && a.to == b.to && a.count == b.count && taken_of(a) == taken_of(b) &&
         a.promoted == b.promoted;
}

// The position and the move played after "position fen <fen> moves <path>".
struct Played {
  std::string fen;
  MoveRecord move{};
};

Played play(const std::string& fen, const std::string& path) {
  Played played;
  const std::string out = run("position fen " + fen + " moves " + path);
  EXPECT_EQ(out, "") << fen << " " << path;
  EXPECT_EQ(tool_game.moves.size(), 1u) << fen << " " << path;
  if (!tool_game.moves.empty()) played.move = tool_game.moves.back();
  played.fen = run("fen");
  return played;
}

// A king on h2 takes g3 and then c7 on the same line: it may land on f4, e5 or d6 in between.
constexpr const char* kLine = "W:WKh2:Bg3,c7,a7";

TEST(CapturePaths, EveryLandingBetweenTwoTakenPiecesIsTheSameMove) {
  run(std::string("position fen ") + kLine);
  EXPECT_EQ(run("moves"), "h2xd6xb8 taken g3 c7\n");
  const Played plain = play(kLine, "h2xb8");
  EXPECT_EQ(plain.fen, "B:WKb8:Ba7\n");
  for (const char* path : {"h2xf4xb8", "h2xe5xb8", "h2xd6xb8", "H2XE5XB8"}) {
    const Played played = play(kLine, path);
    EXPECT_EQ(played.fen, plain.fen) << path;
    EXPECT_TRUE(same_record(played.move, plain.move)) << path;
  }
}

TEST(CapturePaths, AcceptedPathsPlayTheMoveOfTheListedPath) {
  const struct {
    const char* fen;
    const char* path;
    const char* listed;  // as "moves" lists the same move
  } cases[] = {
      // A king that turns: only d4 lets it go on to c5.
      {"W:WKa1:Bb2,c5", "a1xd4xb6", "a1xd4xb6"},
      {"W:WKa1:Bb2,c5", "a1xb6", "a1xd4xb6"},
      // A man, crowned on d8, goes on as a king over b6.
      {"W:Wf6:Be7,b6", "f6xa5", "f6xd8xa5"},
      // Crowned on f8, then as a king over e7 and, farther on the same line, b4.
      {"W:Wh6:Bg7,e7,b4", "h6xf8xd6xa3", "h6xf8xc5xa3"},
      {"W:Wh6:Bg7,e7,b4", "h6xf8xc5xa3", "h6xf8xc5xa3"},
      {"W:Wh6:Bg7,e7,b4", "h6xf8xa3", "h6xf8xc5xa3"},
      {"W:Wh6:Bg7,e7,b4", "h6xd6xa3", "h6xf8xc5xa3"},
      {"W:Wh6:Bg7,e7,b4", "h6xa3", "h6xf8xc5xa3"},
      // The same for Black: crowned on c1, then over d2 and g5.
      {"B:Wb2,d2,g5:Ba3", "a3xc1xe3xh6", "a3xc1xf4xh6"},
      {"B:Wb2,d2,g5:Ba3", "a3xh6", "a3xc1xf4xh6"},
      // Two captures from a3 to c1 that take different pieces: the landings decide.
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xd6xf4xc1", "a3xd6xf4xc1"},
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xd6xc1", "a3xd6xf4xc1"},
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xe7xg5xc1", "a3xe7xg5xc1"},
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xg5xc1", "a3xe7xg5xc1"},
      // d4xf2 is a capture of its own (e3 alone), though a longer one also ends on f2.
      {"W:WKd4:Be5,g7,c7,e3,e7", "d4xf2", "d4xf2"},
      {"W:WKd4:Be5,g7,c7,e3,e7", "d4xb6xf2", "d4xf6xd8xb6xf2"},
      // The same four pieces taken in either order, back on c3: the path decides the order.
      {"W:WKc3:Bb4,b6,d6,d4", "c3xa5xc7xe5xc3", "c3xa5xc7xe5xc3"},
      {"W:WKc3:Bb4,b6,d6,d4", "c3xe5xc7xa5xc3", "c3xe5xc7xa5xc3"},
      {"W:WKc3:Bb4,b6,d6,d4", "c3xa5xe5xc3", "c3xa5xc7xe5xc3"},
  };
  for (const auto& c : cases) {
    const Played listed = play(c.fen, c.listed);
    const Played played = play(c.fen, c.path);
    EXPECT_EQ(played.fen, listed.fen) << c.fen << " " << c.path;
    EXPECT_TRUE(same_record(played.move, listed.move))
        << c.fen << " " << c.path << " took " << taken_of(played.move) << ", not "
        << taken_of(listed.move);
  }
}

TEST(CapturePaths, PathsThatAreNoMoveAreRefusedAndTheGoodPositionStays) {
  const struct {
    const char* fen;
    const char* path;
    const char* reason;
  } cases[] = {
      // Two landings between the same two taken pieces, or one on a taken piece.
      {kLine, "h2xf4xd6xb8", "not a legal move"},
      {kLine, "h2xf4xe5xb8", "not a legal move"},
      {kLine, "h2xg3xb8", "not a legal move"},
      {kLine, "h2xc7xb8", "not a legal move"},
      // Stopping where the king can go on, going past the end, a square off the line.
      {kLine, "h2xd6", "not a legal move"},
      {kLine, "h2xd6xb8xa7", "not a legal move"},
      {kLine, "h2xe5xd4xb8", "not a legal move"},
      {kLine, "h2xa8", "\"a8\" is not a dark square"},
      {kLine, "h2xd6-b8", "not a legal move"},
      {kLine, "h2-b8", "a capture is compulsory"},
      // Behind b2 only d4 lets the king go on to c5; e5 is past it.
      {"W:WKa1:Bb2,c5", "a1xc3xb6", "not a legal move"},
      {"W:WKa1:Bb2,c5", "a1xe5xb6", "not a legal move"},
      {"W:WKa1:Bb2,c5", "a1xd4", "not a legal move"},
      // A man does not fly, and a man crowned on the way must go on.
      {"W:Wc3:Bd4", "c3xf6", "not a legal move"},
      {"W:Wh6:Bg7,e7,b4", "h6xf8", "not a legal move"},
      {"W:Wh6:Bg7,e7,b4", "h6xf8xb4xa3", "not a legal move"},
      // A landing of one capture written into the other.
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xc5xf4xc1", "not a legal move"},
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xd6xg5xc1", "not a legal move"},
      // Too few landings to tell two captures apart.
      {"W:WKa3:Bd2,e5,b6,f6,b4", "a3xc1", "fits several captures"},
      {"W:WKc3:Bb4,b6,d6,d4", "c3xc3", "fits several captures"},
      {"W:WKc3:Bb4,b6,d6,d4", "c3xc7xc3", "fits several captures"},
      // A bad position is refused before its moves.
      {"W:WKh2:Bg3,c7,a7,a7", "h2xd6xb8", "two pieces on a7"},
  };
  run("position start moves c3-d4 f6-e5 d4xf6");
  const std::string good = run("fen");
  const std::vector<MoveRecord> good_moves = tool_game.moves;
  for (const auto& c : cases) {
    const std::string out = run(std::string("position fen ") + c.fen + " moves " + c.path, false);
    EXPECT_EQ(out.rfind("error: ", 0), 0u) << c.path << ": " << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << c.path << ": " << out;
    EXPECT_NE(out.find("; position unchanged\n"), std::string::npos) << c.path << ": " << out;
    EXPECT_EQ(run("fen"), good) << c.path;
    ASSERT_EQ(tool_game.moves.size(), good_moves.size()) << c.path;
    for (size_t k = 0; k < good_moves.size(); ++k)
      EXPECT_TRUE(same_record(tool_game.moves[k], good_moves[k])) << c.path;
  }
  // A refused move late in a line keeps nothing of the line either.
  const std::string out = run("position start moves c3-d4 f6-e5 d4xf4", false);
  EXPECT_NE(out.find("(after 2 moves); position unchanged"), std::string::npos) << out;
  EXPECT_EQ(run("fen"), good);
}

// Every path "moves" lists, and the move "go" chooses, is taken back as that very move.
TEST(CapturePaths, WhatTheToolPrintsItAccepts) {
  const char* fens[] = {
      kLine,
      "W:WKa1:Bb2,c5",
      "W:Wh6:Bg7,e7,b4",
      "B:Wb2,d2,g5:Ba3",
      "W:WKa3:Bd2,e5,b6,f6,b4",
      "W:WKd4:Be5,g7,c7,e3,e7",
      "W:WKc3:Bb4,b6,d6,d4",
      "W:Wf6:Be7,b6",
      // Seven white kings against nine black pieces: dozens of captures.
      "W:WKb8,Kf8,Kh8,Ka7,Ka3,Kc1,Kg1:Bc7,g7,c5,g5,e3,Ke7,Ke5,Kc3,Kg3",
  };
  for (const char* fen : fens) {
    run(std::string("position fen ") + fen);
    const std::vector<LegalMove> moves = legal_moves(tool_game.now);
    ASSERT_FALSE(moves.empty()) << fen;
    for (const LegalMove& move : moves) {
      const Played played = play(fen, move.path);
      EXPECT_TRUE(same_record(played.move, move.record)) << fen << " " << move.path;
    }
  }
  for (const char* fen : {"W:WKa3:Bd2,e5,b6,f6,b4", "B:Wb2,d2,g5:Ba3", fens[8]}) {
    run(std::string("position fen ") + fen);
    const std::string out = run("go depth 4");
    const auto at = out.rfind("bestmove ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string best = out.substr(at + 9, out.find('\n', at) - at - 9);
    const std::string fen_after = run(std::string("position fen ") + fen + " moves " + best);
    EXPECT_EQ(fen_after, "") << fen << " " << best;
  }
  engine_host = EngineHost{};
}

}  // namespace
