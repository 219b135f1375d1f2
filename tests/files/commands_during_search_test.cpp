// The window's commands run from inside the search on the human's time, at a poll that finds the
// engine's board in the middle of a line with pieces taken: each shows and writes what the same
// command shows and writes with that search off, the game on show and never the search's board.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "boards/scenes_3d.h"
#include "engine/think.h"
#include "platform/graphics.h"
#include "platform/test_seams.h"
#include "record/game_record.h"
#include "support/commands_in_search.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

namespace {

std::string image_bytes(const QImage& image) {
  return std::string(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Where two outcomes part, with a few characters of each from there.
std::string first_difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  auto excerpt = [i](const std::string& s) {
    std::string text;
    for (size_t k = i; k < s.size() && k < i + 60; ++k)
      text += s[k] >= ' ' && s[k] <= '~' ? s[k] : '.';
    return text;
  };
  return "from byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ": off \"" + excerpt(a) + "\", inside \"" + excerpt(b) + "\"";
}

// A command, and what it has shown or written once it has run (and the program has settled).
struct CommandCase {
  const char* name;
  std::function<void()> run;
  std::function<std::string()> outcome;
};

const CommandCase kCases[] = {
    {"flip", [] { Form1->Inverserdamier1->Click(); },
     [] {
       const std::string flipped = counters_shown();
       Form1->Inverserdamier1->Click();
       return flipped + " then " + counters_shown();
     }},
    {"set-up entry", [] { Form1->Installeruneposition1->Click(); },
     [] {
       const std::string shown = std::string(setup_mode ? "set-up " : "play ") +
                                 Form1->Blancs->Text() + " " + Form1->Noirs->Text() + " " +
                                 counters_shown();
       Form1->Entrerpositionclick();  // back to play
       settle();
       return shown;
     }},
    {"save",
     [] {
       std::filesystem::remove(test_path("during.dam"));
       platform_test::answer_dialog(test_path("during.dam"));
       Form1->Sauver1->Click();
     },
     [] { return read_bytes(test_path("during.dam")); }},
    {"text export",
     [] {
       std::filesystem::remove(test_path("during.txt"));
       platform_test::answer_dialog(test_path("during.txt"));
       Form1->Crerunfichiertexte1->Click();
     },
     [] { return read_bytes(test_path("during.txt")); }},
    {"printout",
     [] {
       std::filesystem::remove(test_path("during.pdf"));
       platform_test::set_print_file(test_path("during.pdf"));
       platform_test::answer_dialog();
       Form1->Imprimer1->Click();
     },
     [] {
       std::string text;
       for (const std::string& line : platform_test::printed_lines()) text += line + "\n";
       return std::filesystem::exists(test_path("during.pdf")) ? text : "no printout";
     }},
    {"board picture",
     [] {
       std::filesystem::remove(test_path("during.bmp"));
       platform_test::answer_dialog(test_path("during.bmp"));
       Form1->Editerlimagefichierbmp1->Click();
     },
     [] { return read_bytes(test_path("during.bmp")); }},
    {"change of board", [] { Form1->Damier3D1->Click(); },
     [] {
       const std::string shown =
           image_bytes(Form1->Image5->Picture().Bitmap().image()) + " " + counters_shown();
       Form1->Damier2D1->Click();
       return shown;
     }},
};

// A game of 14 half-moves with captures, White (the human) to move.
void set_up_the_game() {
  platform_test::reset();
  show_a_game_with_captures(14);
}

class CommandsDuringSearch : public CommandsInSearchTest<int> {};

TEST_P(CommandsDuringSearch, ShowAndWriteTheGameOnShow) {
  const CommandCase& c = kCases[GetParam()];

  // The search on the human's time off: the command as the player meets it after the reply.
  ASSERT_NO_FATAL_FAILURE(set_up_the_game());
  const std::string board_counters = counters_of_the_board();
  ASSERT_EQ(counters_shown(), board_counters);
  c.run();
  ASSERT_TRUE(settle());
  const std::string off = c.outcome();
  ASSERT_TRUE(settle());
  EXPECT_EQ(counters_shown(), board_counters) << c.name;

  // The same game with the search on the human's time: the command at a poll inside it.
  ASSERT_NO_FATAL_FAILURE(set_up_the_game());
  ASSERT_TRUE(commands_in_search::run_inside_the_search_on_humans_time(c.run))
      << c.name << ": no poll found pieces taken in a line";
  const std::string inside = c.outcome();
  ASSERT_TRUE(settle());

  EXPECT_FALSE(off.empty()) << c.name;
  EXPECT_TRUE(off == inside) << c.name << ": " << first_difference(off, inside);
  EXPECT_EQ(counters_shown(), board_counters) << c.name;
  EXPECT_EQ(game_ply, 14) << c.name;
}

std::string case_name(const ::testing::TestParamInfo<int>& p) {
  static const char* const names[] = {"Flip",     "SetUpEntry",   "Save",         "TextExport",
                                      "Printout", "BoardPicture", "ChangeOfBoard"};
  return names[p.param];
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsDuringSearch,
                         ::testing::Range(0, static_cast<int>(std::size(kCases))), case_name);

// The commands the locked menus leave to the player while the computer searches its own move:
// the counters they show come from the position on show, the one before the computer's move.
class CommandsDuringTheComputersSearch : public CommandsInSearchTest<int> {};

TEST_P(CommandsDuringTheComputersSearch, ShowTheCountersOfTheBoardOnShow) {
  const CommandCase& c = kCases[GetParam()];
  ASSERT_NO_FATAL_FAILURE(show_a_game_with_captures(15));  // Black, the computer, to move
  std::string shown, board;
  ASSERT_TRUE(commands_in_search::run_inside_the_computers_search([&c, &shown, &board] {
    c.run();
    shown = counters_shown();
    board = counters_of_the_board();
    c.outcome();  // flips back, or goes back to the 2D board
  })) << c.name
      << ": no poll found pieces taken in a line";
  EXPECT_EQ(shown, board) << c.name;
  EXPECT_EQ(game_ply, 16) << c.name;  // the computer's move was played
  EXPECT_EQ(counters_shown(), counters_of_the_board()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsDuringTheComputersSearch, ::testing::Values(0, 6),
                         case_name);

}  // namespace
