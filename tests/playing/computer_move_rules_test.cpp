// The computer's move in particular positions: the weak level's handicap, its own draw offer,
// the long-game draw between two computers and crowning in the middle of a capture, drawn
// landing by landing.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "drawn_board.h"
#include "engine/host.h"
#include "engine/move_generation.h"
#include "playing/computer_move.h"
#include "playing/game_end.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"

namespace {

using Pieces = std::vector<std::pair<int, uint8_t>>;

// The position on both boards with Black, the computer, to move at half-move ply; the record
// before it holds the same position at every half-move, without captures.
void computer_to_play(const Pieces& pieces, int ply) {
  set_position({}, kBlack);
  for (const auto& [s, code] : pieces) shown_board[s] = code;
  std::memcpy(search_board, shown_board, sizeof search_board);
  recount_pieces();
  capture_count = 0;
  last_move_from = last_move_to = 0;
  for (int p = 0; p <= ply; ++p) {
    game_ply = static_cast<uint8_t>(p);
    store_history_snapshot();
  }
  game_length = game_ply;
  Form1->placer_pions();
  computer_plays_black = 1;
  computer_to_move = 1;
}

// A pass, and the computer's move it starts; true once everything has settled.
bool play_it() {
  request_pass();
  return settle();
}

int played_from() {
  return game_history[game_ply].from;
}
int played_to() {
  return game_history[game_ply].to;
}

// Squares: b8 1, a7 5, c7 6, e7 7, b6 9, a5 13, e5 15, b4 17, d4 18, h4 20, a3 21, c3 22, g3 24,
// d2 26, h2 28, a1 29, e1 31, g1 32.

// Think's choice and the second move of the root list, as the last poll of the computer's
// search sees them (think returns right after it).
MoveRecord think_choice{}, second_root_move{};
void (*original_process_messages)() = nullptr;

void note_the_root_list() {
  if (thinking && computer_to_move && !pondering) {
    think_choice = move_lists[1][chosen_root_move];
    second_root_move = move_lists[1][1];
  }
  original_process_messages();
}

enum class Played { Second, Choice, Forced };

struct HandicapCase {
  const char* name;
  bool beginner;  // "0 : Néophyte", else "1"
  Pieces pieces;
  Played played;
};

Pieces opening_without(std::initializer_list<int> removed) {
  Pieces pieces;
  for (int s = 1; s <= 32; ++s) {
    bool gone = false;
    for (int r : removed) gone = gone || r == s;
    if (!gone && (s <= 12 || s >= 21)) pieces.push_back({s, s <= 12 ? kBlackMan : kWhiteMan});
  }
  return pieces;
}

TEST(ComputerMoveRules, BeginnerPlaysTheSecondMoveOnlyWhenAheadWithAChoice) {
  const HandicapCase cases[] = {
      {"a man up", true, opening_without({29}), Played::Second},
      {"level material", true, opening_without({}), Played::Choice},
      {"a man down", true, opening_without({1}), Played::Choice},
      // A man up, the capture e5xc3 is the only move.
      {"forced",
       true,
       {{15, kBlackMan}, {1, kBlackMan}, {5, kBlackMan}, {18, kWhiteMan}, {20, kWhiteMan}},
       Played::Forced},
      {"a man up at level 1", false, opening_without({29}), Played::Choice},
  };
  start_quick_game();
  use_opening_library = false;
  original_process_messages = engine_host.process_messages;
  engine_host.process_messages = note_the_root_list;
  for (const HandicapCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.beginner)
      Form1->Dbutant1->Click();
    else
      Form1->Niveau01->Click();
    ASSERT_EQ(Form1->Dbutant1->Checked(), c.beginner);
    soft_time_budget = 1;
    hard_time_budget = 2;
    computer_to_play(c.pieces, 0);
    think_choice = second_root_move = MoveRecord{};
    ASSERT_TRUE(play_it());
    ASSERT_EQ(game_ply, 1);
    EXPECT_EQ(Form1->Zut->Visible(), c.played == Played::Second);
    switch (c.played) {
      case Played::Second:
        ASSERT_FALSE(think_choice.from == second_root_move.from &&
                     think_choice.to == second_root_move.to);
        EXPECT_EQ(played_from(), second_root_move.from);
        EXPECT_EQ(played_to(), second_root_move.to);
        break;
      case Played::Choice:
        EXPECT_EQ(played_from(), think_choice.from);
        EXPECT_EQ(played_to(), think_choice.to);
        break;
      case Played::Forced:
        EXPECT_EQ(played_from(), 15);
        EXPECT_EQ(played_to(), 22);
        break;
    }
  }
  engine_host.process_messages = original_process_messages;
}

struct OfferCase {
  const char* name;
  Pieces pieces;
  int ply;
  int capture_at;  // a snapshot recording a capture, or -1
  bool offered;
};

// King and man against king, on no common diagonal.
const Pieces kKingAndManAgainstKing = {{1, kBlackKing}, {32, kWhiteKing}, {21, kWhiteMan}};

TEST(ComputerMoveRules, ComputerOffersADrawInSimpleEndingsOfALongQuietGame) {
  const OfferCase cases[] = {
      {"king and man against king", kKingAndManAgainstKing, 21, -1, true},
      {"five pieces",
       {{1, kBlackKing}, {32, kWhiteKing}, {21, kWhiteMan}, {7, kBlackMan}, {20, kWhiteMan}},
       21,
       -1,
       false},
      {"no king", {{7, kBlackMan}, {21, kWhiteMan}, {20, kWhiteMan}}, 21, -1, false},
      {"capture 19 half-moves ago", kKingAndManAgainstKing, 21, 2, false},
      {"capture 20 half-moves ago", kKingAndManAgainstKing, 21, 1, true},
      {"half-move 20", kKingAndManAgainstKing, 20, -1, false},
  };
  start_quick_game();
  use_opening_library = false;
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    computer_to_play(c.pieces, c.ply);
    if (c.capture_at >= 0) game_history[c.capture_at].capture_count = 1;
    ASSERT_TRUE(play_it());
    ASSERT_EQ(game_ply, c.ply + 1);
    EXPECT_EQ(Form1->Match_nul->Visible(), c.offered);
    EXPECT_FALSE(Form1->fin_de_parties->Visible());
    Form1->Match_nul->Hide();
  }
}

// The computer's offer on the 3D board, answered by a click on OK or Cancel.
void answer_the_computers_offer(bool accept) {
  start_quick_game();
  use_opening_library = false;
  Form1->Damier3D1Click();
  computer_to_play(kKingAndManAgainstKing, 21);
  ASSERT_TRUE(play_it());
  ASSERT_TRUE(Form1->Match_nul->Visible());
  platform_test::reset();
  QTest::mouseClick((accept ? Form1->BitBtn14 : Form1->Annul_nul)->widget(), Qt::LeftButton);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(Form1->Match_nul->Visible());
  EXPECT_EQ(Form1->fin_de_parties->Visible(), accept);
  if (accept) {
    EXPECT_EQ(Form1->qui_gagne->Caption(), "Match nul !");
    EXPECT_EQ(game_result, kDrawn);
    EXPECT_TRUE(platform_test::played_sounds().empty());
    save_window_grab("computer_draw_offer_accepted");
  } else {
    EXPECT_EQ(game_result, kNoResult);
  }
  EXPECT_EQ(game_ply, 22);
}

TEST(ComputerMoveRules, TheComputersDrawOfferAcceptedEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(answer_the_computers_offer(true));
}

TEST(ComputerMoveRules, TheComputersDrawOfferRefusedOnlyHidesIt) {
  ASSERT_NO_FATAL_FAILURE(answer_the_computers_offer(false));
}

bool unchecked_during_the_next_search = false;
bool ended_before_the_next_search = false;

// At the first poll of the search after half-move 251: was the game over, and the mode is left.
void leave_the_mode_at_the_next_search() {
  if (!unchecked_during_the_next_search && thinking && game_ply == 251) {
    unchecked_during_the_next_search = true;
    ended_before_the_next_search = Form1->fin_de_parties->Visible();
    Form1->Ordinateurcontreordinateur1->Click();
  }
  original_process_messages();
}

// Computer against computer from half-move 250, king against king, with the material of
// half-move 191 given.
void two_computers_from_half_move_250(bool same_material) {
  start_quick_game();
  use_opening_library = false;
  const Pieces kings = {{1, kBlackKing}, {32, kWhiteKing}};
  computer_to_play(kings, 250);
  std::fill(std::begin(material_by_ply), std::end(material_by_ply), 0);
  material_by_ply[191] = same_material ? 2 : 3;
  unchecked_during_the_next_search = false;
  original_process_messages = engine_host.process_messages;
  engine_host.process_messages = leave_the_mode_at_the_next_search;
  Form1->Ordinateurcontreordinateur1->Click();
  ASSERT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  const bool settled = settle();
  engine_host.process_messages = original_process_messages;
  ASSERT_TRUE(settled);
  if (same_material) {
    EXPECT_EQ(game_ply, 251);
    EXPECT_TRUE(Form1->fin_de_parties->Visible());
    EXPECT_EQ(Form1->qui_gagne->Caption(), "Match nul !");
    EXPECT_EQ(game_result, kDrawn);
    EXPECT_FALSE(Form1->Ordinateurcontreordinateur1->Checked());
    EXPECT_FALSE(unchecked_during_the_next_search);
  } else {
    ASSERT_TRUE(unchecked_during_the_next_search);
    EXPECT_FALSE(ended_before_the_next_search);
    EXPECT_EQ(game_ply, 252);
    EXPECT_FALSE(Form1->fin_de_parties->Visible());
    EXPECT_EQ(game_result, kNoResult);
  }
}

TEST(ComputerMoveRules, TwoComputersDrawAfterHalfMove250WithTheMaterialOf60HalfMovesBefore) {
  ASSERT_NO_FATAL_FAILURE(two_computers_from_half_move_250(true));
}

TEST(ComputerMoveRules, TwoComputersPlayOnAfterHalfMove250WhenTheMaterialChanged) {
  ASSERT_NO_FATAL_FAILURE(two_computers_from_half_move_250(false));
}

// c3xd2 lands on e1 and crowns; only a king goes on over g3 to h4, and over g5 to f6, where
// the black man on e7 stops it. Shown landing by landing, the man is drawn on e1, h4 and f6 in
// turn with the three white men still on the board, and crowned only at the end; otherwise the
// board goes from the piece lifted straight to the board after the move.
void capture_through_the_far_row(bool decomposed) {
  start_quick_game();
  Form1->Dcomposerlesprises1->SetChecked(decomposed);
  computer_to_play({{22, kBlackMan},
                    {26, kWhiteMan},
                    {24, kWhiteMan},
                    {16, kWhiteMan},
                    {7, kBlackMan},
                    {13, kWhiteMan}},
                   0);
  ASSERT_EQ(generate_root_moves(kBlack), 1);
  ASSERT_EQ(move_lists[1][0].count, 3);
  const DrawnBoard before = board_codes(shown_board);
  DrawnBoardFilm film;
  ASSERT_TRUE(film.pictures_differ());
  ASSERT_EQ(film.drawn(), before);
  ASSERT_TRUE(play_it());
  ASSERT_EQ(game_ply, 1);
  EXPECT_EQ(played_from(), 22);
  EXPECT_EQ(played_to(), 11);
  EXPECT_EQ(game_history[1].capture_count, 3);
  EXPECT_EQ(shown_board[11], kBlackKing);
  EXPECT_EQ(search_board[11], kBlackKing);
  for (int s : {22, 26, 24, 16, 31, 20}) EXPECT_EQ(shown_board[s], kEmpty) << s;
  EXPECT_EQ(shown_board[13], kWhiteMan);
  EXPECT_EQ(shown_board[7], kBlackMan);
  const std::vector<DrawnBoard> expected =
      decomposed ? landing_by_landing(before, 22, {31, 20, 11}, board_codes(shown_board))
                 : std::vector<DrawnBoard>{board_codes(shown_board)};
  EXPECT_EQ(film_text(film.after_lifting(before, 22)), film_text(expected));
  if (decomposed) save_window_grab("crowned_in_the_middle_of_a_capture");
}

TEST(ComputerMoveRules, ManCrownedInTheMiddleOfItsCaptureGoesOnAsAKing) {
  ASSERT_NO_FATAL_FAILURE(capture_through_the_far_row(false));
}

TEST(ComputerMoveRules, ManCrownedInTheMiddleOfItsCaptureIsShownLandingByLanding) {
  ASSERT_NO_FATAL_FAILURE(capture_through_the_far_row(true));
}

}  // namespace
