/*
 * Plays a whole game as White by clicks against the computer, choosing each legal move with a
 * fixed-seed generator. After each turn it checks that the reply is one of Black's legal moves,
 * that the shown board, the search board and the history agree, and that every move-list line
 * matches the record's text. At the end the end-of-game panel's caption and result must fit the
 * side left without a move. A second test checks that an idle program runs no pass of the game
 * loop.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/algebraic_squares.h"
#include "engine/path_moves.h"
#include "engine/written_moves.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"

namespace {

// Square 0 is skipped; only the kSquares playing squares from index 1 are compared.
bool same_squares(const uint8_t* a, const uint8_t* b) {
  return std::memcmp(a + 1, b + 1, kSquares) == 0;
}

// The move list's line of half-move k as the record holds it.
std::string expected_line(const std::vector<std::string>& halves, int line) {
  const std::string white = halves[2 * line];
  std::string number = line + 1 < 10 ? " " : "";
  number += std::to_string(line + 1) + ".";
  // A line whose Black half-move is not yet played holds White's move alone.
  if (2 * line + 1 < static_cast<int>(halves.size()))
    return number + white + " " + halves[2 * line + 1];
  return number + white;
}

TEST(GameLoopPlay, WholeGameByClicksAgainstTheComputer) {
  start_quick_game();
  ASSERT_EQ(game_ply, 0);
  ASSERT_EQ(side_to_move, kWhite);
  // With a fixed seed the choices repeat from run to run as long as the computer's replies do.
  std::mt19937 random(20261215);
  std::vector<std::string> halves;
  int human_moves = 0;
  bool grabbed = false;
  // Stops when the end-of-game panel shows or the ply cap is reached, whichever comes first.
  while (!Form1->fin_de_parties->Visible() && game_ply < kMaxGamePly) {
    ASSERT_EQ(side_to_move, kWhite) << "Black to move after a pass at half-move " << int(game_ply);
    const std::vector<PathMove> moves = legal_path_moves_of(shown_board, kWhite);
    ASSERT_FALSE(moves.empty()) << "the game should have ended at half-move " << int(game_ply);
    const PathMove& m = moves[random() % moves.size()];
    const int ply = game_ply;
    ASSERT_TRUE(enter_move_by_clicks(m)) << "move " << written_path(m, algebraic_name);
    ++human_moves;
    halves.push_back(move_text(m.record.from, m.record.to, m.record.count));
    // The computer has replied by now unless the game is over.
    if (game_ply == ply + 2) {
      bool legal = false;
      // The reply counts as legal only if some Black move from the position after White's move
      // gives the shown board and the same from/to as the history entry at the current ply.
      for (const PathMove& r : legal_path_moves_of(m.after, kBlack)) {
        if (same_squares(r.after, shown_board) && r.record.from == game_history[game_ply].from &&
            r.record.to == game_history[game_ply].to) {
          legal = true;
          halves.push_back(move_text(r.record.from, r.record.to, r.record.count));
        }
      }
      ASSERT_TRUE(legal) << "the computer's reply at half-move " << int(game_ply)
                         << " is not legal";
    } else {
      // No reply came, so the game ended on White's move and the screen must show that move's
      // result.
      ASSERT_TRUE(same_squares(m.after, shown_board));
    }
    ASSERT_TRUE(same_squares(shown_board, search_board));
    ASSERT_EQ(std::memcmp(game_history[game_ply].squares, shown_board + 1, kSquares), 0);
    const TStrings& lines = Form1->ListBox1->Items();
    // Two half-moves fill a line, so 5 half-moves make (5 + 1) / 2 = 3 lines.
    ASSERT_EQ(lines.Count(), (static_cast<int>(halves.size()) + 1) / 2);
    for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines[i], expected_line(halves, i)) << i;
    // One mid-game grab, taken the first time the game reaches half-move 10.
    if (!grabbed && game_ply >= 10) {
      save_window_grab("game_loop_play_middle");
      grabbed = true;
    }
  }
  save_window_grab("game_loop_play_end");
  ASSERT_TRUE(Form1->fin_de_parties->Visible());
  const bool blocked = legal_path_moves_of(shown_board, side_to_move).empty();
  // A game that ended before the cap must leave the side to move blocked: White to move means the
  // player lost (result 0), otherwise the player won (result 2).
  if (game_ply < kMaxGamePly) {
    EXPECT_TRUE(blocked);
    EXPECT_EQ(Form1->qui_gagne->Caption(),
              side_to_move == kWhite ? "Désolé, KELVORO a gagné" : "Bravo, vous avez gagné");
    EXPECT_EQ(game_result, side_to_move == kWhite ? 0 : 2);
  }
  EXPECT_GT(human_moves, 3);
  EXPECT_TRUE(platform_test::shown_messages().empty());
}

TEST(GameLoopPlay, IdleProgramRunsNoPass) {
  start_quick_game();
  ASSERT_TRUE(play_c3_d4_answered());
  // Counted after the reply has settled; 400 ms of waiting plus processed events must not add a
  // pass.
  const int64_t passes = passes_run();
  QTest::qWait(400);
  QCoreApplication::processEvents();
  EXPECT_EQ(passes_run(), passes);
  EXPECT_TRUE(game_loop_idle());
}

}  // namespace
