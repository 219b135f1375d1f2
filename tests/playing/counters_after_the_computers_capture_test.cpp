// The piece counters once the computer has answered with a capture, before the player clicks
// anything: on both boards they count the pieces of the position on show, forced captures and a
// searched one, of one man and of two, shown at once or landing by landing, and after the
// player's own capture.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "record/game_record.h"
#include "search_click_fixture.h"
#include "support/commands_in_search.h"

namespace {

using namespace entry_squares;
constexpr int kC7 = 6, kF6 = 11, kG7 = 8;

struct CaptureCase {
  const char* name;
  std::vector<std::pair<int, uint8_t>> pieces;  // White, the player, to move
  std::vector<int> clicks;                      // the player's move, from and to
  bool step_by_step;                            // "Décomposer les prises"
  int taken;                                    // by the reply
  const char* counters;                         // after the reply
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
  *os << c.name;
}

// e5-d6 offers d6 to e7, which goes on over d4 to e3.
const std::vector<std::pair<int, uint8_t>> kTwoForOne = {
    {kE5, kWhiteMan}, {kD4, kWhiteMan}, {kA1, kWhiteMan}, {kE7, kBlackMan}, {kB8, kBlackMan}};

std::vector<std::pair<int, uint8_t>> with(std::vector<std::pair<int, uint8_t>> pieces,
                                          std::pair<int, uint8_t> more) {
  pieces.push_back(more);
  return pieces;
}

const CaptureCase kCases[] = {
    // c3-d4 is taken by e5, landing on c3.
    {"one man taken",
     {{kC3, kWhiteMan}, {kA1, kWhiteMan}, {kE5, kBlackMan}, {kB8, kBlackMan}},
     {kC3, kD4},
     false,
     1,
     "  1/  2/  1/  2"},
    {"two men taken", kTwoForOne, {kE5, kD6}, false, 2, "  1/  2/  1/  2"},
    {"two men taken, shown landing by landing", kTwoForOne, {kE5, kD6}, true, 2, "  1/  2/  1/  2"},
    // c7 may take d6 and d4 as well, to c3: the search chooses.
    {"a capture the search chooses",
     with(kTwoForOne, {kC7, kBlackMan}),
     {kE5, kD6},
     false,
     2,
     "  1/  3/  1/  3"},
    // c3 takes d4 (or b4), g7 held behind f6; f6 takes back on e5.
    {"a capture answering the player's",
     {{kC3, kWhiteMan},
      {kA1, kWhiteMan},
      {kD4, kBlackMan},
      {kB4, kBlackMan},
      {kF6, kBlackMan},
      {kG7, kBlackMan},
      {kB8, kBlackMan}},
     {kC3, kE5},
     false,
     1,
     "  1/  4/  1/  4"},
};

class CountersAfterTheComputersCapture : public ::testing::TestWithParam<CaptureCase> {
 protected:
  void SetUp() override { start_quick_game(); }
  void TearDown() override { Form1->Dcomposerlesprises1->SetChecked(false); }
};

TEST_P(CountersAfterTheComputersCapture, CountThePiecesOnShow) {
  const CaptureCase& c = GetParam();
  use_opening_library = false;
  Form1->Dcomposerlesprises1->SetChecked(c.step_by_step);
  set_position(c.pieces, kWhite);
  count_pieces();
  for (int square : c.clicks) {
    ASSERT_EQ(game_ply, 0) << "the move was played before its last click";
    click_square(square);
    ASSERT_TRUE(settle());
  }
  ASSERT_EQ(game_ply, 2) << "the player's move and the computer's reply";
  ASSERT_EQ(side_to_move, kWhite);
  EXPECT_EQ(game_history[2].capture_count, c.taken);
  EXPECT_EQ(std::memcmp(shown_board + 1, game_history[2].squares, kSquares), 0);
  // Nothing clicked since the reply.
  EXPECT_EQ(counters_shown(), counters_of_the_board());
  EXPECT_EQ(counters_shown(), c.counters);
  std::string grab = "counters_after_capture_";
  for (const char* p = c.name; *p != '\0'; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) grab += *p;
  save_window_grab(grab);
}

INSTANTIATE_TEST_SUITE_P(Replies, CountersAfterTheComputersCapture, ::testing::ValuesIn(kCases));

}  // namespace
