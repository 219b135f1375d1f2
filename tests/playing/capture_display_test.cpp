// A capture entered by clicks, shown landing by landing: the man is drawn on each landing in
// turn, the pieces it takes stay until the end, and it is drawn crowned only at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

#include "drawn_board.h"
#include "playing/move_entry.h"
#include "support/game_loop_fixture.h"

namespace {

// Squares: d8 2, e7 7, c7 6, b6 9, f6 11, a5 13, e5 15, d4 18, c3 22, b2 25, h8 4.
struct DisplayCase {
  const char* name;
  std::vector<std::pair<int, uint8_t>> pieces;
  int from;
  std::vector<int> landings;  // the last is the final square
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
  *os << c.name;
}

class CaptureDisplay : public ::testing::TestWithParam<DisplayCase> {
 protected:
  void SetUp() override { start_quick_game_between_two_people(); }
};

TEST_P(CaptureDisplay, ManIsDrawnOnEachLandingAndCrownedAtTheEnd) {
  const DisplayCase& c = GetParam();
  set_position({}, kWhite);
  for (const auto& [s, code] : c.pieces) shown_board[s] = code;
  std::memcpy(search_board, shown_board, sizeof search_board);
  recount_pieces();
  restart_record_from_board();
  Form1->placer_pions();
  Form1->Dcomposerlesprises1->SetChecked(true);
  const DrawnBoard before = board_codes(shown_board);
  DrawnBoardFilm film;
  ASSERT_TRUE(film.pictures_differ());
  ASSERT_EQ(film.drawn(), before);
  click_square(c.from);  // the only capture: every landing is filled in
  ASSERT_TRUE(settle());
  ASSERT_EQ(game_ply, 1);
  const int final_square = c.landings.back();
  EXPECT_EQ(game_history[1].capture_count, 3);
  EXPECT_EQ(game_history[1].to, final_square);
  EXPECT_EQ(shown_board[final_square], kWhiteKing);
  EXPECT_EQ(film_text(film.after_lifting(before, c.from)),
            film_text(landing_by_landing(before, c.from, c.landings, board_codes(shown_board))));
  save_window_grab(std::string("capture_display_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    ByClicks, CaptureDisplay,
    ::testing::Values(
        // d4xe5 f6, xe7 d8 crowns, and the king takes c7 to b6, stopped by White's man on a5.
        DisplayCase{"OnTheWay",
                    {{18, kWhiteMan},
                     {13, kWhiteMan},
                     {15, kBlackMan},
                     {7, kBlackMan},
                     {6, kBlackMan},
                     {4, kBlackMan}},
                    18,
                    {11, 2, 9}},
        // b2xc3 d4, xe5 f6, xe7 d8: crowned on the last landing.
        DisplayCase{
            "AtTheEnd",
            {{25, kWhiteMan}, {22, kBlackMan}, {15, kBlackMan}, {7, kBlackMan}, {4, kBlackMan}},
            25,
            {18, 11, 2}}),
    [](const ::testing::TestParamInfo<DisplayCase>& p) { return p.param.name; });

}  // namespace
