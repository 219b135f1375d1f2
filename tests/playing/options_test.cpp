/*
 * Exercises the main form's player swap and its option menu items through the shared globals they
 * change: computer_opponent, computer_plays_black, computer_to_move, match_state,
 * use_opening_library and the items' check marks. The swap is also run with a queueing scheduler,
 * to show that it raises stop_search and waits until the queued body runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/menus.h"
#include "playing/game_options.h"
#include "windows/main_form.h"

namespace {

TEST(PlayerSwap, F4InEachMode) {
  struct Case {
    const char* what;
    uint8_t opponent;
    uint8_t computer_black;
    uint8_t to_move_after;
    const char* caption;
  };
  // The caption follows the computer's new colour whatever the opponent: Black before means White
  // after, "Ordinateur blanc". The computer gets the move only when it is the opponent.
  const Case cases[] = {
      {"against the computer playing Black", 1, 1, 1, "Ordinateur blanc"},
      {"against the computer playing White", 1, 0, 1, "Ordinateur noir"},
      {"between two people", 0, 1, 0, "Ordinateur blanc"},
  };
  for (const Case& c : cases) {
    computer_opponent = c.opponent;
    computer_plays_black = c.computer_black;
    computer_to_move = 0;
    match_state = 1;
    // Both boards are cleared, so a black king on square 5 of search_board can only come from the
    // position on show.
    std::memset(shown_board, 0, sizeof(Board));
    shown_board[5] = kBlackKing;
    std::memset(search_board, 0, sizeof(Board));
    Form1->inverser_joueurs();
    EXPECT_EQ(computer_plays_black, 1 - c.computer_black) << c.what;
    EXPECT_EQ(computer_to_move, c.to_move_after) << c.what;
    // Every case ends a match in progress.
    EXPECT_EQ(match_state, 0) << c.what;
    EXPECT_EQ(search_board[5], kBlackKing) << c.what;
    EXPECT_EQ(Form1->Couleurordi->Caption(), c.caption) << c.what;
  }
  // The globals outlive the test, so the usual opponent is put back.
  computer_opponent = 1;
}

TEST(PlayerSwap, WaitsForTheSearchToReturn) {
  std::vector<std::function<void()>> waiting;
  set_game_command_scheduler(
      [&](std::function<void()> body) { waiting.push_back(std::move(body)); });
  computer_opponent = 1;
  computer_plays_black = 1;
  match_state = 1;
  stop_search = false;
  Form1->inverser_joueurs();
  // The flag rises at once while the swap waits in the queue, so colour and match state stay as
  // they were until the body runs.
  EXPECT_TRUE(stop_search);
  EXPECT_EQ(computer_plays_black, 1);
  EXPECT_EQ(match_state, 1);
  ASSERT_EQ(waiting.size(), 1u);
  waiting.front()();
  EXPECT_EQ(computer_plays_black, 0);
  EXPECT_EQ(match_state, 0);
  // The lambda holds waiting by reference, so the scheduler is removed before waiting goes out of
  // scope.
  set_game_command_scheduler(nullptr);
  stop_search = false;
}

TEST(OptionItems, TwoPeopleAndComputerAgainstItself) {
  computer_opponent = 1;
  Form1->Humaincontrehumain1->SetChecked(false);
  Form1->Ordinateurcontreordinateur1->SetChecked(false);
  // With a computer opponent, Ordinateur turns it off and checks the two-people item.
  Form1->Ordinateur();
  EXPECT_EQ(computer_opponent, 0);
  EXPECT_TRUE(Form1->Humaincontrehumain1->Checked());
  // The computer-against-itself item unchecks the other but leaves nobody answering afterwards.
  Form1->Ordinateurcontreordinateur1Click();
  EXPECT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  EXPECT_FALSE(Form1->Humaincontrehumain1->Checked());
  EXPECT_EQ(computer_opponent, 0);
  Form1->Ordinateurcontreordinateur1Click();
  EXPECT_FALSE(Form1->Ordinateurcontreordinateur1->Checked());
  Form1->Ordinateur();
  EXPECT_EQ(computer_opponent, 1);
  EXPECT_TRUE(Form1->Humaincontrehumain1->Checked());
  // Unchecked so the next test starts from the usual marks.
  Form1->Humaincontrehumain1->SetChecked(false);
}

TEST(OptionItems, PlainItemsInvertTheirMarkAndTheLibraryItsFlag) {
  struct Case {
    TMenuItem* item;
    std::function<void()> click;
  };
  TForm1& f = *Form1;
  const Case cases[] = {
      {f.Rflexionsurtempsadverse1, [&] { f.Rflexionsurtempsadverse1Click(); }},
      {f.Arretrflexionparclicsouris1, [&] { f.Arretrflexionparclicsouris1Click(); }},
      {f.Indicationdesmouvements1, [&] { f.Indicationdesmouvements1Click(); }},
      {f.Bibliothquesactives1, [&] { f.Bibliothquesactives1Click(); }},
  };
  // Each item is clicked twice, so it ends with the mark it had and the table leaves the menu as
  // it found it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->Name());
    const bool before = c.item->Checked();
    c.click();
    EXPECT_EQ(c.item->Checked(), !before);
    c.click();
    EXPECT_EQ(c.item->Checked(), before);
  }
  // Set first so the flag's starting value is known whatever the clicks above left.
  use_opening_library = true;
  f.Bibliothquesactives1Click();
  EXPECT_FALSE(use_opening_library);
  f.Bibliothquesactives1Click();
  EXPECT_TRUE(use_opening_library);
}

}  // namespace
