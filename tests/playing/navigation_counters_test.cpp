// The piece counters after every way of moving through the record of a game with captures: the
// four buttons, the four menu items, a double click on a line of the move list and the take-back,
// each used in the open and from inside the search on the human's time.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "record/game_record.h"
#include "support/commands_in_search.h"
#include "support/game_loop_fixture.h"

namespace {

void double_click_line(int line) {
  Form1->ListBox1->SetItemIndex(line);
  Form1->ListBox1->OnDblClick();
}

struct NavigationStep {
  const char* name;
  std::function<void()> command;
};

const NavigationStep kSteps[] = {
    {"take back", [] { Form1->SpeedButton1->Click(); }},
    {"take back again", [] { Form1->Reprendrecoups1->Click(); }},
    {"line 2", [] { double_click_line(2); }},
    {"forward", [] { Form1->SpeedButton2->Click(); }},
    {"start", [] { Form1->SpeedButton4->Click(); }},
    {"forward by the menu", [] { Form1->Avancercoups1->Click(); }},
    {"end", [] { Form1->SpeedButton5->Click(); }},
    {"line 4", [] { double_click_line(4); }},
    {"start by the menu", [] { Form1->Reveniraudbut1->Click(); }},
    {"line 6", [] { double_click_line(6); }},
    {"end by the menu", [] { Form1->Allerlafin1->Click(); }},
    {"line 0", [] { double_click_line(0); }},
};

class NavigationCounters : public CommandsInSearchTest<bool> {};

TEST_P(NavigationCounters, EqualThePiecesOnTheBoard) {
  const bool inside_the_search = GetParam();
  ASSERT_NO_FATAL_FAILURE(show_a_game_with_captures(16));
  std::set<std::string> seen;
  for (const NavigationStep& step : kSteps) {
    if (inside_the_search) {
      ASSERT_TRUE(commands_in_search::run_inside_the_search_on_humans_time(step.command))
          << step.name;
    } else {
      step.command();
    }
    ASSERT_TRUE(settle()) << step.name;
    EXPECT_EQ(std::memcmp(shown_board + 1, game_history[game_ply].squares, kSquares), 0)
        << step.name;
    EXPECT_EQ(counters_shown(), counters_of_the_board()) << step.name << " at " << int(game_ply);
    seen.insert(counters_of_the_board());
  }
  // The steps go through positions of different counts.
  EXPECT_GE(seen.size(), 3u);
  save_window_grab(std::string("navigation_counters_") + (inside_the_search ? "search" : "open"));
}

INSTANTIATE_TEST_SUITE_P(Searching, NavigationCounters, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "InsideTheSearchOnTheHumansTime" : "InTheOpen";
                         });

}  // namespace
