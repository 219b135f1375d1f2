// A piece picked up belongs to the position it was picked up on: every command that puts another
// position on show puts it down, outlines and marks with it; a click where it could have gone
// then plays nothing, the game goes on by clicks and the file it makes opens again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "boards/scenes_3d.h"
#include "engine/path_moves.h"
#include "files/game_files.h"
#include "platform/files.h"
#include "playing/computer_move.h"
#include "record/game_record.h"
#include "search_click_fixture.h"
#include "support/move_clicks.h"
#include "support/new_games.h"
#include "windows/analysis_form.h"

namespace {

using namespace entry_squares;
constexpr int kD2 = 26;

// A piece of the side to move with two plain moves or more, and one of its destinations.
struct PickedUp {
  int from = 0;
  int to = 0;
};

PickedUp a_piece_with_two_moves() {
  const std::vector<PathMove> moves = legal_path_moves_of(shown_board, side_to_move);
  for (const PathMove& m : moves) {
    int count = 0;
    for (const PathMove& n : moves) count += n.record.from == m.record.from;
    if (count >= 2 && m.record.count == 0) return {m.record.from, m.record.to};
  }
  return {};
}

bool nothing_picked_up() {
  for (int s = 1; s <= 32; ++s)
    if (square_marks[s] != 0) return false;
  return selected_piece == 0 && entry_steps == 0;
}

bool can_move_from(int square) {
  for (const PathMove& m : legal_path_moves_of(shown_board, side_to_move))
    if (m.record.from == square) return true;
  return false;
}

std::string game_file() {
  return test_path("game.dam");
}

// The record up to the half-move on show, as a file would bring it back.
void expect_the_file_opens_again() {
  ASSERT_TRUE(save_game_file(test_path("played.dam")));
  const int length = game_length;
  std::vector<HistorySnapshot> record(game_history, game_history + length + 1);
  ASSERT_TRUE(load_game_file(test_path("played.dam")));
  ASSERT_EQ(game_length, length);
  for (int k = 0; k <= length; ++k)
    EXPECT_EQ(std::memcmp(game_history[k].squares, record[k].squares, kSquares), 0) << k;
}

struct CommandCase {
  const char* name;
  std::function<void()> before;   // brings the game to where the piece is picked up
  std::function<void()> command;  // puts another position on show
};

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(Form1->client(), k, modifiers);
  settle();
}

void take_back_twice() {
  Form1->SpeedButton1->Click();
  settle();
  Form1->SpeedButton1->Click();
  settle();
}

void write_import_text() {
  std::ofstream out(test_path("game.txt"), std::ios::binary);
  out << "Ana-Bob\r\nKelvoro101\r\n 1.c3-d4 f6-g5  \r\n";
}

const CommandCase kCommands[] = {
    {"new game", {}, [] { start_training_game("Ana"); }},
    {"open",
     [] { ASSERT_TRUE(save_game_file(game_file())); },
     [] {
       platform_test::answer_dialog(game_file());
       Form1->Ouvrir1->Click();
     }},
    {"import",
     write_import_text,
     [] {
       platform_test::answer_dialog(test_path("game.txt"));
       Form1->Ouvrirunfichiertexte1->Click();
     }},
    {"lesson",
     {},
     [] {
       platform_test::answer_dialog(program_path("Problemes/05_pion_contre_pion.dam"));
       Form1->Problmes1->Click();
     }},
    {"set-up in and out",
     {},
     [] {
       key(Qt::Key_I, Qt::ControlModifier);
       key(Qt::Key_I, Qt::ControlModifier);
     }},
    {"take back", {}, [] { Form1->SpeedButton1->Click(); }},
    {"forward", take_back_twice, [] { Form1->SpeedButton2->Click(); }},
    {"to the start", {}, [] { Form1->SpeedButton4->Click(); }},
    {"to the end", take_back_twice, [] { Form1->SpeedButton5->Click(); }},
    {"jump to a line", {}, [] { double_click_line(*Form1->ListBox1, 0); }},
    {"end of an analysis",
     {},
     [] {
       Form1->Dbuteruneanalyse1->Click();
       settle();
       Form4->BitBtn4->Click();
       settle();
       Form1->Learn_no->Click();
     }},
    {"a 3D scene", {}, [] { Form1->Damier3D3Click(); }},
    {"the 2D board", [] { ASSERT_TRUE(show_scene(3)); }, [] { Form1->Damier2D1Click(); }},
};

class PickedUpPiece : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_quick_game());
    platform_test::reset();
    use_opening_library = false;
    max_search_depth = 3;
  }
  void TearDown() override {
    max_search_depth = kMaxIterationDepth;
    use_opening_library = true;
    if (!Form1->Damier2D1->Checked()) Form1->Damier2D1Click();
    settle();
  }
};

TEST_P(PickedUpPiece, IsPutDownByACommandThatShowsAnotherPosition) {
  const CommandCase& c = kCommands[GetParam()];
  // 1.c3-b4 and the computer's answer: the man on b4, or another white piece, is picked up.
  click_square(kC3);
  settle();
  click_square(kB4);
  ASSERT_TRUE(settle());
  ASSERT_EQ(game_ply, 2);
  if (c.before) {
    ASSERT_NO_FATAL_FAILURE(c.before());
  }
  ASSERT_TRUE(settle());
  const PickedUp piece = a_piece_with_two_moves();
  ASSERT_NE(piece.from, 0) << c.name;
  click_square(piece.from);
  ASSERT_TRUE(settle());
  ASSERT_EQ(selected_piece, shown_board[piece.from]) << c.name;
  ASSERT_EQ(square_marks[piece.to], 1) << c.name;

  c.command();
  ASSERT_TRUE(settle()) << c.name;
  EXPECT_TRUE(nothing_picked_up()) << c.name;
  EXPECT_NE(outline_colour_2d(piece.from), kSelectedColour) << c.name;
  EXPECT_NE(outline_colour_2d(piece.to), kDestinationColour) << c.name;
  if (!Form1->Damier2D1->Checked()) {
    EXPECT_FALSE(marker_on_3d(piece.to)) << c.name;
  }

  // Where the piece could have gone: nothing is played there.
  ASSERT_FALSE(can_move_from(piece.to)) << c.name;
  const int ply = game_ply, length = game_length;
  const std::vector<int> board = recorded_board(ply);
  click_square(piece.to);
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, ply) << c.name;
  EXPECT_EQ(game_length, length) << c.name;
  EXPECT_EQ(recorded_board(ply), board) << c.name;
  EXPECT_TRUE(nothing_picked_up()) << c.name;

  // The game goes on by clicks, and what it wrote opens again.
  ASSERT_TRUE(play_first_move_by_clicks()) << c.name;
  EXPECT_GT(game_ply, ply) << c.name;
  ASSERT_NO_FATAL_FAILURE(expect_the_file_opens_again());
  save_window_grab(std::string("picked_up_then_") + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Commands, PickedUpPiece,
                         ::testing::Range(0, static_cast<int>(std::size(kCommands))),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name;
                           for (const char* p = kCommands[info.param].name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// A man picked up by a click made while the computer searched its reply, then a new game: the
// board answers the next clicks at once.
TEST(PickedUpPieceLate, ANewGameAfterALatePickUpLeavesTheBoardAnswering) {
  ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
  ASSERT_NO_FATAL_FAILURE(pick_up_during_the_reply(
      {{kC3, kWhiteMan}, {kD2, kWhiteMan}, {kB8, kBlackMan}, {kD8, kBlackMan}}, kC3));

  start_training_game("Ana");
  ASSERT_TRUE(settle());
  EXPECT_TRUE(nothing_picked_up());
  // A man with two moves is picked up and moved.
  click_square(kC3);
  settle();
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(square_marks[kB4], 1);
  EXPECT_EQ(square_marks[kD4], 1);
  click_square(kD4);
  ASSERT_TRUE(settle());
  EXPECT_GE(game_ply, 1);
  EXPECT_EQ(game_history[1].from, kC3);
  EXPECT_EQ(game_history[1].to, kD4);
  remove_clicks_at_poll();
}

}  // namespace
