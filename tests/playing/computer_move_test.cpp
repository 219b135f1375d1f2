/*
 * Tests the computer's move as the game loop runs it: a click that stops its search and is then
 * handled in the position after the reply, a hash size chosen mid-search, thinking on the human's
 * time switched off, computer against computer, a click ignored when stopping by click is off, and
 * a position with no legal move. Several tests replace engine_host.process_messages or
 * engine_host.iteration_done with a hook that acts once from inside the search, then put the
 * original back. The hooks share one saved original_process_messages and their own one-shot flags.
 * Each test begins with start_quick_game and waits on settle before checking the state.
 */
#include "playing/computer_move.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/host.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "playing/move_entry.h"
#include "support/game_loop_fixture.h"

namespace {

// Square numbers on the 1 to 32 board. c3-d4 is the player's first move in several tests.
constexpr int kA3 = 21, kC3 = 22, kD4 = 18;

// The flag keeps the click to a single one. deepest_iteration keeps the greatest depth reported
// for the computer's own search.
bool clicked_during_the_search = false;
int deepest_iteration = 0;
constexpr int kB2 = 25, kC1 = 30, kE1 = 31;

// A click on e1 once the computer's search has finished its fourth iteration.
void click_after_four_iterations(int depth, int) {
  // Iterations of a search on the human's time, or made while it is not the computer's turn, are
  // not counted.
  if (pondering || !computer_to_move) return;
  deepest_iteration = std::max(deepest_iteration, depth);
  // Later iterations still raise deepest_iteration, so a search that went on past the click would
  // show a depth above 4.
  if (clicked_during_the_search || depth < 4) return;
  clicked_during_the_search = true;
  click_square(kE1);
}

TEST(ComputerMove, ClickStopsTheSearchAndThenSelectsInTheNewPosition) {
  start_quick_game();
  soft_time_budget = 120;
  hard_time_budget = 150;
  ASSERT_TRUE(Form1->Arretrflexionparclicsouris1->Checked());
  // Far from each other: whatever Black replies, e1 then has its two moves.
  set_position({{kC1, kWhiteMan}, {kE1, kWhiteMan}, {1, kBlackMan}, {3, kBlackMan}}, kWhite);
  // White's c1-b2 takes two clicks. The hook goes in only before the second click, so the search
  // it watches is Black's reply.
  click_square(kC1);
  settle();
  engine_host.iteration_done = click_after_four_iterations;
  click_square(kB2);
  // Allows a long wait, since budgets of 120/150 would let an unstopped search run a long time.
  const bool settled = settle(60000);
  engine_host.iteration_done = nullptr;
  ASSERT_TRUE(clicked_during_the_search);
  ASSERT_TRUE(settled);
  EXPECT_EQ(deepest_iteration, 4) << "the click did not stop the search";
  // Ply 2 means White's move and Black's reply were both played, and the click did not stay
  // pending.
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_EQ(click_pending, 0);
  // The click reached the move entry after the reply and selected e1.
  EXPECT_EQ(move_entry_path[0], kE1);
  EXPECT_EQ(selected_piece, kWhiteMan);
  EXPECT_EQ(last_computer_to, game_history[2].to);
}

// Each test saves the current handler here before installing its hook and restores it afterwards.
void (*original_process_messages)() = nullptr;
bool size_chosen_while_thinking = false;

void choose_size_during_the_search() {
  // Picks the 3 Mo size only once, at the first poll while thinking. The original handler still
  // runs after it.
  if (!size_chosen_while_thinking && thinking) {
    size_chosen_while_thinking = true;
    Form1->N3Mo1->Click();
  }
  original_process_messages();
}

TEST(ComputerMove, TableSizeChosenDuringTheSearchIsInPlaceOnceItHasReturned) {
  start_quick_game();
  use_opening_library = false;
  Form1->N15Mo1->Click();
  ASSERT_EQ(hash_entry_count, 131000u);
  original_process_messages = engine_host.process_messages;
  engine_host.process_messages = choose_size_during_the_search;
  click_square(kC3);
  settle();
  click_square(kD4);
  settle();
  engine_host.process_messages = original_process_messages;
  ASSERT_TRUE(size_chosen_while_thinking);
  EXPECT_EQ(game_ply, 2);
  // The new size is in place once the search has returned: 262000 entries, twice the 131000 of 1.5
  // Mo.
  EXPECT_EQ(hash_entry_count, 262000u);
  EXPECT_TRUE(Form1->N3Mo1->Checked());
}

bool turned_off_while_pondering = false;

void turn_pondering_off_during_it() {
  // Acts only during a search on the human's time, which starts after the computer's reply.
  if (!turned_off_while_pondering && thinking && pondering) {
    turned_off_while_pondering = true;
    Form1->Rflexionsurtempsadverse1->Click();
  }
  original_process_messages();
}

TEST(ComputerMove, TurningThinkingOnTheHumansTimeOffEndsThatSearch) {
  start_quick_game();
  Form1->Rflexionsurtempsadverse1->SetChecked(true);
  original_process_messages = engine_host.process_messages;
  engine_host.process_messages = turn_pondering_off_during_it;
  click_square(kC3);
  settle();
  click_square(kD4);
  // settle succeeds because switching the option off ends the pondering search.
  ASSERT_TRUE(settle());
  engine_host.process_messages = original_process_messages;
  ASSERT_TRUE(turned_off_while_pondering);
  EXPECT_FALSE(thinking);
  EXPECT_FALSE(Form1->Rflexionsurtempsadverse1->Checked());
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(side_to_move, kWhite);
}

TEST(ComputerMove, ComputerAgainstItselfStartsPlayingWhenChosen) {
  start_quick_game();
  use_opening_library = false;
  ASSERT_TRUE(game_loop_idle());
  ASSERT_EQ(side_to_move, kWhite);
  Form1->Ordinateurcontreordinateur1->Click();
  ASSERT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  // White's move is the human's side: the computer plays it, then Black's.
  ASSERT_TRUE(run_until([] { return game_ply >= 2; }));
  EXPECT_NE(game_history[1].from, 0);
  EXPECT_NE(game_history[2].from, 0);
  // Between two moves the mode can be left, and play stops with the human to move.
  ASSERT_TRUE(Form1->Ordinateurcontreordinateur1->Usable());
  Form1->Ordinateurcontreordinateur1->Click();
  ASSERT_FALSE(Form1->Ordinateurcontreordinateur1->Checked());
  // The ply is saved so the test can check that settle plays no further move.
  const int ply = game_ply;
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_ply, ply);
  EXPECT_EQ(computer_to_move, 0);
  // The human is to move: it is Black's turn exactly when the computer does not play Black.
  EXPECT_NE(side_to_move == kBlack, computer_plays_black == 1);
  EXPECT_FALSE(Form1->fin_de_parties->Visible());
}

bool clicked_while_thinking = false;
int click_pending_after_it = -1;
// Starting at -1 and true, only values stored by the hook can meet the expectations of 0 and
// false.
bool stop_after_it = true;

// A click on a3 while the computer searches its move, from one of the search's polls.
void click_during_the_computers_search() {
  if (!clicked_while_thinking && thinking && computer_to_move && !pondering) {
    clicked_while_thinking = true;
    click_square(kA3);
    // Reads the pending click and the stop flag right after the click, while the search is still
    // running.
    click_pending_after_it = click_pending;
    stop_after_it = stop_search;
  }
  original_process_messages();
}

TEST(ComputerMove, ClickIgnoredWhenStoppingByClickIsOff) {
  start_quick_game();
  use_opening_library = false;
  // A short search that no clock stops: only the click could.
  soft_time_budget = 120;
  hard_time_budget = 150;
  // Depth 3 lets the search end by itself while the long budgets keep the clock from stopping it.
  max_search_depth = 3;
  Form1->Arretrflexionparclicsouris1->SetChecked(false);
  click_square(kC3);
  settle();
  original_process_messages = engine_host.process_messages;
  engine_host.process_messages = click_during_the_computers_search;
  click_square(kD4);
  ASSERT_TRUE(settle());
  engine_host.process_messages = original_process_messages;
  // Puts the depth limit back for the tests that follow.
  max_search_depth = kMaxIterationDepth;
  ASSERT_TRUE(clicked_while_thinking);
  EXPECT_EQ(click_pending_after_it, 0);
  EXPECT_FALSE(stop_after_it);
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_EQ(selected_piece, 0);
  EXPECT_NE(move_entry_path[0], kA3);
}

TEST(ComputerMove, NoLegalMoveEndsTheGameWithTheComputersLossAndRecordsNothing) {
  start_quick_game();
  // Black's only man on h8 is blocked by the white men on g7 and f6.
  set_position({{4, kBlackMan}, {8, kWhiteMan}, {11, kWhiteMan}, {kC3, kWhiteMan}}, kBlack);
  computer_to_move = 1;
  request_pass();
  settle();
  // Nothing is recorded, so game_ply stays 0.
  EXPECT_EQ(game_ply, 0);
  EXPECT_TRUE(Form1->fin_de_parties->Visible());
  EXPECT_EQ(Form1->qui_gagne->Caption(), "Bravo, vous avez gagné");
  EXPECT_EQ(game_result, 2);
}

}  // namespace
