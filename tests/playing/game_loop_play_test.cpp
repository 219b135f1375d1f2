#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "boards/square_names.h"
#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"
#include "playing/move_entry.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"

namespace {

struct Position {
  Board board;
  int side;
};

std::vector<MoveRecord> legal_moves(const Position& p,
                                    std::vector<std::vector<int>>* landings = nullptr) {
  Board saved;
  std::memcpy(saved, search_board, sizeof saved);
  std::memcpy(search_board, p.board, sizeof search_board);
  recount_pieces();
  const int n = generate_root_moves(p.side);
  std::vector<MoveRecord> moves(move_lists[1], move_lists[1] + n);
  if (landings) {
    landings->clear();
    for (const MoveRecord& m : moves) {
      std::vector<int> path;
      if (m.count == 0) {
        path.push_back(m.to);
      } else {
        uint8_t taken[kRowRoom] = {};
        for (int i = 0; i < m.count; ++i) taken[i + 1] = m.captured[i];
        EXPECT_NE(find_capture_by_path(m.from, m.to, taken, m.count), kNoCapture);
        for (int k = 1; k <= m.count; ++k) path.push_back(capture_landing_squares[0][k]);
      }
      landings->push_back(path);
    }
  }
  std::memcpy(search_board, saved, sizeof search_board);
  recount_pieces();
  return moves;
}

void apply(Board& b, const MoveRecord& m) {
  uint8_t piece = b[m.from];
  b[m.from] = kEmpty;
  for (int i = 0; i < m.count; ++i) b[m.captured[i]] = kEmpty;
  if (m.promoted && is_man(piece)) ++piece;
  if ((piece == kWhiteMan && m.to <= 4) || (piece == kBlackMan && m.to >= 29)) ++piece;
  b[m.to] = piece;
}

bool same_squares(const Board& a, const Board& b) {
  return std::memcmp(a + 1, b + 1, kSquares) == 0;
}

Position shown() {
  Position p;
  std::memcpy(p.board, shown_board, sizeof p.board);
  p.side = side_to_move;
  return p;
}

// The move list's line of half-move k as the record holds it.
std::string expected_line(const std::vector<std::string>& halves, int line) {
  const std::string white = halves[2 * line];
  const std::string number = (line + 1 < 10 ? " " : "") + std::to_string(line + 1) + ".";
  if (2 * line + 1 < static_cast<int>(halves.size()))
    return number + white + " " + halves[2 * line + 1];
  return number + white;
}

TEST(GameLoopPlay, WholeGameByClicksAgainstTheComputer) {
  start_quick_game();
  ASSERT_EQ(game_ply, 0);
  ASSERT_EQ(side_to_move, kWhite);
  std::mt19937 random(20261215);
  std::vector<std::string> halves;
  int human_moves = 0;
  bool grabbed = false;
  while (!Form1->fin_de_parties->Visible() && game_ply < kMaxGamePly) {
    const Position before = shown();
    std::vector<std::vector<int>> paths;
    const std::vector<MoveRecord> moves = legal_moves(before, &paths);
    if (before.side == kWhite) {
      ASSERT_FALSE(moves.empty()) << "the game should have ended at half-move " << int(game_ply);
      const int choice = static_cast<int>(random() % moves.size());
      const MoveRecord m = moves[choice];
      const int ply = game_ply;
      click_square(m.from);
      settle();
      for (int step = 0; game_ply == ply && step < static_cast<int>(paths[choice].size()); ++step) {
        // Landings the entry filled in itself are skipped.
        if (m.count != 0 && entry_steps > step) continue;
        click_square(paths[choice][step]);
        settle();
      }
      ASSERT_GE(game_ply, ply + 1) << "move " << square_names[m.from] << "-" << square_names[m.to];
      ++human_moves;
      Board expected;
      std::memcpy(expected, before.board, sizeof expected);
      apply(expected, m);
      // The computer has replied by now unless the game is over.
      halves.push_back(move_text(m.from, m.to, m.count));
      if (game_ply == ply + 2) {
        const std::vector<MoveRecord> replies = legal_moves({{}, kBlack});
        (void)replies;
        Position after_human;
        std::memcpy(after_human.board, expected, sizeof expected);
        after_human.side = kBlack;
        bool legal = false;
        for (const MoveRecord& r : legal_moves(after_human)) {
          Board b;
          std::memcpy(b, expected, sizeof b);
          apply(b, r);
          if (same_squares(b, shown_board) && r.from == game_history[game_ply].from &&
              r.to == game_history[game_ply].to) {
            legal = true;
            halves.push_back(move_text(r.from, r.to, r.count));
          }
        }
        ASSERT_TRUE(legal) << "the computer's reply at half-move " << int(game_ply)
                           << " is not legal";
      } else {
        ASSERT_TRUE(same_squares(expected, shown_board));
      }
    } else {
      FAIL() << "Black to move after a pass at half-move " << int(game_ply);
    }
    ASSERT_TRUE(same_squares(shown_board, search_board));
    ASSERT_EQ(std::memcmp(game_history[game_ply].squares, shown_board + 1, kSquares), 0);
    const TStrings& lines = Form1->ListBox1->Items();
    ASSERT_EQ(lines.Count(), (static_cast<int>(halves.size()) + 1) / 2);
    for (int i = 0; i < lines.Count(); ++i) ASSERT_EQ(lines[i], expected_line(halves, i)) << i;
    if (!grabbed && game_ply >= 10) {
      save_window_grab("game_loop_play_middle");
      grabbed = true;
    }
  }
  save_window_grab("game_loop_play_end");
  ASSERT_TRUE(Form1->fin_de_parties->Visible());
  const Position end = shown();
  const bool blocked = legal_moves(end).empty();
  if (game_ply < kMaxGamePly) {
    EXPECT_TRUE(blocked);
    EXPECT_EQ(Form1->qui_gagne->Caption(),
              end.side == kWhite ? "Désolé, KELVORO a gagné" : "Bravo, vous avez gagné");
    EXPECT_EQ(game_result, end.side == kWhite ? 0 : 2);
  }
  EXPECT_GT(human_moves, 3);
  EXPECT_TRUE(platform_test::shown_messages().empty());
}

TEST(GameLoopPlay, IdleProgramRunsNoPass) {
  start_quick_game();
  click_square(22);  // c3
  settle();
  click_square(18);  // d4: the computer replies
  settle();
  ASSERT_EQ(game_ply, 2);
  const int64_t passes = passes_run();
  QTest::qWait(400);
  QCoreApplication::processEvents();
  EXPECT_EQ(passes_run(), passes);
  EXPECT_TRUE(game_loop_idle());
}

}  // namespace
