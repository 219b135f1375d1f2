/*
 * Checks the new-game reset and the set-up state panels against the shared engine globals.
 * reset_to_start_position must restore the board, record, clocks and flags while keeping the names
 * and the computer's colour. Each toggle function takes a panel caption in any language, changes
 * computer_to_move, side_to_move or computer_plays_black, and returns the next caption in the
 * requested language. toggle_direction_panel mirrors the squares and flips the board. The tests
 * share these globals, so each sets what its checks depend on.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "boards/board_geometry.h"
#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "localisation/state_captions.h"
#include "playing/setup_panel.h"
#include "record/clocks.h"

namespace {

// On both boards, squares 1 to 12 hold black men, 13 to 20 are empty and 21 to 32 hold white men;
// for example s = 13 expects kEmpty. Index 0 must stay the off-board sentinel.
void expect_start_position() {
  EXPECT_EQ(search_board[0], kOffBoard);
  for (int s = 1; s <= 32; ++s) {
    const uint8_t expected = s <= 12 ? kBlackMan : s <= 20 ? kEmpty : kWhiteMan;
    EXPECT_EQ(search_board[s], expected) << s;
    EXPECT_EQ(shown_board[s], expected) << s;
  }
}

TEST(NewGameReset, GivesTheStartPositionAndAnEmptyRecord) {
  // Every field is first given a value that differs from the start, so each reset line can be seen
  // to act.
  std::memset(search_board, kBlackKing, sizeof search_board);
  board_flipped = 1;
  game_ply = 9;
  game_length = 30;
  side_to_move = kBlack;
  set_clock_totals(70, 80);
  match_state = 1;
  computer_to_move = 1;
  capture_count = 3;
  last_move_from = 5;
  set_player_name(white_name, "Ann");
  computer_plays_black = 0;

  reset_to_start_position();

  expect_start_position();
  EXPECT_EQ(board_flipped, 0);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(game_length, 0);
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_EQ(white_clock, 0);
  EXPECT_EQ(black_clock_seconds, 0);
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(skip_pondering, 1);
  EXPECT_TRUE(stop_search);
  EXPECT_EQ(game_history[0].capture_count, 0);
  EXPECT_EQ(game_history[0].from, 0);
  EXPECT_EQ(0, std::memcmp(game_history[0].squares, search_board + 1, 32));
  EXPECT_STREQ(game_history[0].white_name, "Ann");  // names and colour stay
  EXPECT_EQ(computer_plays_black, 0);
  // The shared flag is set back to 1 when the test ends.
  computer_plays_black = 1;
}

TEST(NewGameReset, EmptyingThenResettingGivesTheStartPositionAgain) {
  reset_to_start_position();
  empty_both_boards();
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(search_board[s] | shown_board[s], kEmpty);
  EXPECT_EQ(search_board[0], kOffBoard);
  reset_to_start_position();
  expect_start_position();
}

TEST(StatePanels, TurnPanelTwiceComesBackInEveryLanguage) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    const std::string first = state_caption(StatePanel::CouleurJoue, kPlayerMoves, lang);
    // toggle_turn_panel changes side_to_move, so it is set to White on each pass. One toggle gives
    // the move to the computer and to Black; a second toggle returns both.
    side_to_move = kWhite;
    const std::string second = toggle_turn_panel(first, lang);
    EXPECT_EQ(second, state_caption(StatePanel::CouleurJoue, kComputerMoves, lang)) << lang;
    EXPECT_EQ(computer_to_move, 1);
    EXPECT_EQ(side_to_move, kBlack);
    EXPECT_EQ(toggle_turn_panel(second, lang), first) << lang;
    EXPECT_EQ(computer_to_move, 0);
    EXPECT_EQ(side_to_move, kWhite);
  }
}

TEST(StatePanels, CaptionOfAnotherLanguageIsRecognisedAndAnsweredInTheInterfaceLanguage) {
  const std::string dutch = state_caption(StatePanel::CouleurJoue, kComputerMoves, kDutch);
  // A Dutch "computer moves" caption is recognised and answered with the French player caption. An
  // Italian "computer white" caption likewise yields the French "computer black" caption.
  EXPECT_EQ(toggle_turn_panel(dutch, kFrench), "Joueur joue");
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(toggle_computer_colour_panel(
                state_caption(StatePanel::CouleurOrdi, kComputerWhite, kItalian), kFrench),
            "Ordinateur noir");
}

TEST(StatePanels, ComputerColourLeavesTheHumanToMoveInEveryLanguage) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    const std::string black = state_caption(StatePanel::CouleurOrdi, kComputerBlack, lang);
    const std::string white = toggle_computer_colour_panel(black, lang);
    EXPECT_EQ(white, state_caption(StatePanel::CouleurOrdi, kComputerWhite, lang));
    EXPECT_EQ(computer_plays_black, 0);
    // Making the computer White leaves the human, now Black, to move; switching back to Black
    // gives the move to White.
    EXPECT_EQ(side_to_move, kBlack);
    EXPECT_EQ(toggle_computer_colour_panel(white, lang), black);
    EXPECT_EQ(computer_plays_black, 1);
    EXPECT_EQ(side_to_move, kWhite);
  }
}

TEST(StatePanels, DirectionPanelMirrorsThePositionAndFlipsTheBoard) {
  reset_to_start_position();
  empty_both_boards();
  // Mirroring sends square s to 33 − s: 29 goes to 4 and 2 goes to 31. Square 4 on the flipped
  // board is drawn where square 29 is on the normal board.
  search_board[29] = shown_board[29] = kWhiteMan;
  search_board[2] = shown_board[2] = kBlackKing;
  EXPECT_EQ(toggle_direction_panel(kFrench), "Blancs:Haut->Bas");
  EXPECT_EQ(board_flipped, 1);
  EXPECT_EQ(search_board[4], kWhiteMan);
  EXPECT_EQ(shown_board[4], kWhiteMan);
  EXPECT_EQ(search_board[31], kBlackKing);
  EXPECT_EQ(search_board[29], kEmpty);
  EXPECT_EQ(search_board[0], kOffBoard);
  EXPECT_EQ(square_cell(4, true).x, square_cell(29, false).x);  // still drawn bottom left
  EXPECT_EQ(square_cell(4, true).y, square_cell(29, false).y);
  EXPECT_EQ(toggle_direction_panel(kEnglish),
            state_caption(StatePanel::BasHaut, kNormalDirection, kEnglish));
  EXPECT_EQ(board_flipped, 0);
  EXPECT_EQ(search_board[29], kWhiteMan);
}

}  // namespace
