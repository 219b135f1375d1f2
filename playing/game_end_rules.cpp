/*
 * Holds the stateless end-of-game rules: the rating change after a match, the winner, text and
 * sound of the end announcement, the rating caption, and the test of the player's draw offer. The
 * announcement is first derived from which sides are blocked, then replaced outright for draws,
 * time losses and resignation.
 */
#include <cstdio>
#include <cstdlib>

#include "playing/game_end.h"

namespace {

// A stake this large already takes any rating to a bound; keeps the steps inside 64 bits.
constexpr int64_t kStakeCeiling = 1000000;

int64_t capped(int64_t e) {
  // Keeps each stake step at or below kStakeCeiling so that the products in rated_result stay
  // inside 64 bits.
  return e > kStakeCeiling ? kStakeCeiling : e;
}

int32_t clamp_rating(int64_t r) {
  // Ratings stay within 1 to 9999.
  return static_cast<int32_t>(r < 1 ? 1 : r > 9999 ? 9999 : r);
}

}  // namespace

std::optional<NewRatings> rated_result(int32_t white, int32_t black, uint8_t winner) {
  if (white <= 0 || black <= 0) return std::nullopt;
  const int64_t w = white, b = black;
  int64_t nw = w, nb = b;
  if (winner == kBlackWins) {
    // Example, 1600 against 1400 won by Black: 200 * 1600 / 1400 / 20 gives 11, the three steps
    // give 12, 13 and 14, plus 5 is 19, so White drops to 1581 and Black rises to 1419. With equal
    // ratings the stake is only the 5.
    int64_t e = capped(std::llabs(w - b) * w / b / 20);
    for (int i = 0; i < 3; ++i) e = capped(e * w / b);
    e += 5;
    nw = w - e;
    nb = b + e;
  } else if (winner == kWhiteWins) {
    int64_t e = capped(std::llabs(b - w) * b / w / 20);
    // The stake is scaled two times here where a Black win scales it three times.
    for (int i = 0; i < 2; ++i) e = capped(e * b / w);
    e += 5;
    nw = w + e;
    nb = b - e;
  } else if (winner == kDrawn) {
    // A draw moves each rating a tenth of the gap toward the other: 1600 and 1400 become 1580 and
    // 1420.
    nw = w - (w - b) / 10;
    nb = b - (b - w) / 10;
  }
  // Any other winner, such as kNoResult, leaves both ratings unchanged, apart from the bounds.
  return NewRatings{clamp_rating(nw), clamp_rating(nb)};
}

EndAnnouncement announce_end(const EndSituation& s) {
  EndAnnouncement a;
  bool white_lost = s.white_blocked;
  // White being blocked takes precedence; when both are blocked, side_to_move 0 counts as White
  // having lost.
  bool black_lost = !s.white_blocked && s.black_blocked;
  if (s.white_blocked && s.black_blocked) {
    white_lost = s.side_to_move == 0;
    black_lost = !white_lost;
  }
  const uint8_t computer_side = s.computer_black ? kBlackWins : kWhiteWins;
  const uint8_t human_side = s.computer_black ? kWhiteWins : kBlackWins;
  if (white_lost || black_lost) {
    a.winner = white_lost ? kBlackWins : kWhiteWins;
    if (s.rated) {
      a.text = (a.winner == kWhiteWins ? s.white_label : s.black_label) + kWinsAfterName;
    } else if (s.two_people) {
      a.text = a.winner == kWhiteWins ? "Gain des blancs" : "Gain des noirs";
    } else if (a.winner == computer_side) {
      a.text = "Désolé, KELVORO a gagné";
      a.sound = EndSound::Lost;
    } else {
      a.text = "Bravo, vous avez gagné";
      a.sound = EndSound::Won;
    }
  }
  // These kinds replace the whole announcement; the other kinds keep the one derived from the
  // blocked sides, which stays kNoResult with no text when neither side is blocked.
  switch (s.kind) {
    case kEndDraw:
      a = {kDrawn, "Match nul !", EndSound::None};
      break;
    case kEndHumanTime:
      a = {computer_side, "Temps dépassé, gain KELVORO", EndSound::Lost};
      break;
    case kEndComputerTime:
      a = {human_side, "Temps dépassé, vous gagnez", EndSound::Won};
      break;
    case kEndResigned:
      a = {computer_side, "Vous abandonnez, gain KELVORO", EndSound::Lost};
      break;
    default:
      break;
  }
  return a;
}

std::string rating_change_text(const std::string& label, int32_t before, int32_t after) {
  char text[64];
  std::snprintf(text, sizeof text, " passe de %4d à %4d", static_cast<int>(before),
                static_cast<int>(after));
  return label + text;
}

bool computer_accepts_draw(int pieces_on_board, bool searched_this_position,
                           bool score_is_the_humans, int16_t score) {
  if (!searched_this_position || pieces_on_board >= kDrawOfferPieces) return false;
  // The score is read from the side it was searched for: a human score of 0 or more, or a computer
  // score of 0 or less, means the computer is not ahead.
  return score_is_the_humans ? score >= 0 : score <= 0;
}
