/*
 * Table-driven checks of the game-end rules: the new ratings rated_result gives for each winner
 * and rating gap, and its refusal of ratings of zero or less; the French rating-change text; the
 * winner, caption and sound announce_end picks for each kind of ending; and
 * computer_accepts_draw's answer. Each row is run under SCOPED_TRACE, so a failure names the
 * inputs of its row.
 */
#include <gtest/gtest.h>

#include "playing/game_end.h"

namespace {

TEST(GameEndRatings, MatchResults) {
  struct Case {
    int32_t white, black;
    uint8_t winner;
    int32_t new_white, new_black;
  };
  // In the rows with ratings inside the range the two ratings keep their sum: 1800 against 2050
  // gives 1789/2061 when Black wins, 1822/2028 when White wins and 1825/2025 on a draw (3850 each
  // time); equal ratings move 5 each way. The far-apart rows are held to 1..9999, so 9999 and 3
  // become 1 and 9999.
  const Case cases[] = {
      {1800, 2050, kBlackWins, 1789, 2061},
      {1800, 2050, kWhiteWins, 1822, 2028},
      {1800, 2050, kDrawn, 1825, 2025},
      {2050, 1800, kBlackWins, 2026, 1824},
      {2050, 1800, kWhiteWins, 2062, 1788},
      {2050, 1800, kDrawn, 2025, 1825},
      {1500, 1500, kWhiteWins, 1505, 1495},
      {1500, 1500, kBlackWins, 1495, 1505},
      {1500, 1500, kDrawn, 1500, 1500},
      // Far apart: 64-bit steps, results kept within 1..9999.
      {9999, 3, kBlackWins, 1, 9999},
      {3, 9999, kWhiteWins, 9999, 1},
      {9950, 9999, kWhiteWins, 9957, 9992},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.white << "-" << c.black << " winner " << int(c.winner));
    const auto r = rated_result(c.white, c.black, c.winner);
    // An ASSERT, so the test stops before r-> is read on an empty result.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->white, c.new_white) << c.white << "-" << c.black << " winner " << int(c.winner);
    EXPECT_EQ(r->black, c.new_black) << c.white << "-" << c.black << " winner " << int(c.winner);
  }
}

// A rating of zero or less on either side gives an empty result.
TEST(GameEndRatings, RatingOfZeroOrLessIsRefused) {
  EXPECT_FALSE(rated_result(0, 2050, kBlackWins));
  EXPECT_FALSE(rated_result(1800, -5, kWhiteWins));
}

TEST(GameEndRatings, ChangeText) {
  EXPECT_EQ(rating_change_text("Zoé", 1800, 1789), "Zoé passe de 1800 à 1789");
  // Ratings under four digits are padded with spaces to four characters: 950 is written " 950".
  EXPECT_EQ(rating_change_text("Kelvoro", 950, 961), "Kelvoro passe de  950 à  961");
}

TEST(GameEndAnnouncement, TextsSoundsAndWinners) {
  struct Case {
    uint8_t kind;
    bool white_blocked, black_blocked;
    uint8_t side;
    bool rated, two_people, computer_black;
    uint8_t winner;
    const char* text;
    EndSound sound;
  };
  // Fields in order: kind, White blocked, Black blocked, side, rated, two people, computer is
  // Black, expected winner, text and sound. The rows show: rated games build "X gagne" from the
  // names passed in and play no sound; two-person games say "Gain des…" with no sound; against the
  // computer the sound is Won or Lost by whether the human's side won, so clearing computer_black
  // turns the same block into a win for the player; a no-move ending with neither side blocked
  // gives kNoResult and an empty text.
  const Case cases[] = {
      {kEndNoMoveAfterComputer, true, false, 0, false, false, true, kBlackWins,
       "Désolé, KELVORO a gagné", EndSound::Lost},
      {kEndNoMoveAfterComputer, false, true, 1, false, false, true, kWhiteWins,
       "Bravo, vous avez gagné", EndSound::Won},
      {kEndNoMoveAfterComputer, true, false, 0, false, false, false, kBlackWins,
       "Bravo, vous avez gagné", EndSound::Won},
      {kEndNoMoveAfterHuman, false, true, 1, false, true, true, kWhiteWins, "Gain des blancs",
       EndSound::None},
      {kEndNoMoveAfterHuman, true, false, 0, false, true, true, kBlackWins, "Gain des noirs",
       EndSound::None},
      {kEndNoMoveAfterComputer, true, false, 0, true, false, true, kBlackWins, "Noir gagne",
       EndSound::None},
      {kEndNoMoveAfterComputer, false, true, 1, true, false, true, kWhiteWins, "Blanc gagne",
       EndSound::None},
      // Both blocked: the side to move loses.
      {kEndNoMoveAfterHuman, true, true, 1, false, true, true, kWhiteWins, "Gain des blancs",
       EndSound::None},
      {kEndNoMoveAfterHuman, true, true, 0, false, true, true, kBlackWins, "Gain des noirs",
       EndSound::None},
      {kEndDraw, false, false, 0, false, false, true, kDrawn, "Match nul !", EndSound::None},
      {kEndDraw, true, false, 0, true, false, true, kDrawn, "Match nul !", EndSound::None},
      {kEndHumanTime, false, false, 0, true, false, true, kBlackWins, "Temps dépassé, gain KELVORO",
       EndSound::Lost},
      {kEndComputerTime, false, false, 1, true, false, true, kWhiteWins,
       "Temps dépassé, vous gagnez", EndSound::Won},
      {kEndResigned, false, false, 0, true, false, false, kWhiteWins,
       "Vous abandonnez, gain KELVORO", EndSound::Lost},
      {kEndNoMoveAfterComputer, false, false, 0, false, false, true, kNoResult, "", EndSound::None},
  };
  for (const Case& c : cases) {
    // The row's index in the table, found by pointer subtraction.
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    const EndAnnouncement a =
        announce_end({c.kind, c.white_blocked, c.black_blocked, c.side, c.rated, c.two_people,
                      c.computer_black, "Blanc", "Noir"});
    EXPECT_EQ(a.winner, c.winner) << c.text;
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.sound, c.sound) << c.text;
  }
}

// With the second argument true, the 4 and 19 rows accept at a score of 0 or below and 19 refuses
// at +1; 20 refuses even at -500. With the third argument true the sign turns over: 40 is accepted
// and -1 refused. With the second argument false the offer is refused whatever the score.
TEST(GameEndDrawOffer, ComputerAnswer) {
  EXPECT_TRUE(computer_accepts_draw(4, true, false, 0));
  EXPECT_TRUE(computer_accepts_draw(19, true, false, -150));
  EXPECT_FALSE(computer_accepts_draw(19, true, false, 1));
  EXPECT_TRUE(computer_accepts_draw(6, true, true, 40));  // the human's score on his time
  EXPECT_FALSE(computer_accepts_draw(6, true, true, -1));
  EXPECT_FALSE(computer_accepts_draw(20, true, false, -500));
  EXPECT_FALSE(computer_accepts_draw(3, false, false, -500));  // no search of this position
}

}  // namespace
