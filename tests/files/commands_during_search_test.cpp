// The window's commands run from inside the search on the human's time, at a poll that finds the
// engine's board in the middle of a line with pieces taken: each shows and writes what the same
// command shows and writes with that search off, the game on show and never the search's board.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boards/scenes_3d.h"
#include "engine/host.h"
#include "engine/move_generation.h"
#include "engine/path_moves.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "platform/graphics.h"
#include "platform/test_seams.h"
#include "record/game_record.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/random_games.h"
#include "support/recorded_game.h"
#include "support/test_folder.h"

namespace {

std::string counters() {
  TForm1& f = *Form1;
  return f.Nbpionsblancs->Caption() + "/" + f.Nbpionsnoirs->Caption() + "/" + f.Nbb3d->Caption() +
         "/" + f.Nbn3d->Caption();
}

// The counters the position on show calls for.
std::string counters_of_the_board() {
  int white = 0, black = 0;
  for (int s = 1; s <= kSquares; ++s) {
    white += is_white_piece(shown_board[s]);
    black += is_black_piece(shown_board[s]);
  }
  char w[16], b[16];
  std::snprintf(w, sizeof w, " %2d", white);
  std::snprintf(b, sizeof b, " %2d", black);
  return std::string(w) + "/" + b + "/" + w + "/" + b;
}

std::string image_bytes(const QImage& image) {
  return std::string(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// A command, and what it has shown or written once it has run (and the program has settled).
struct CommandCase {
  const char* name;
  std::function<void()> run;
  std::function<std::string()> outcome;
};

const CommandCase kCases[] = {
    {"flip",
     [] { Form1->Inverserdamier1->Click(); },
     [] {
       const std::string flipped = counters();
       Form1->Inverserdamier1->Click();
       return flipped + " then " + counters();
     }},
    {"set-up entry",
     [] { Form1->Installeruneposition1->Click(); },
     [] {
       const std::string shown = std::string(setup_mode ? "set-up " : "play ") +
                                 Form1->Blancs->Text() + " " + Form1->Noirs->Text() + " " +
                                 counters();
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
    {"change of board",
     [] { Form1->Damier3D1->Click(); },
     [] {
       const std::string shown =
           image_bytes(Form1->Image5->Picture().Bitmap().image()) + " " + counters();
       Form1->Damier2D1->Click();
       return shown;
     }},
};

// A game of 14 half-moves with captures, White (the human) to move against the computer.
void set_up_the_game() {
  platform_test::reset();
  place_start_position();
  start_record(kWhite);
  ListLines lines;
  int ply = 0;
  play_chosen_moves(14, lines, [&ply](const std::vector<PathMove>& moves) {
    return static_cast<int>((++ply * 5) % moves.size());
  });
  ASSERT_EQ(game_ply, 14);
  ASSERT_EQ(side_to_move, kWhite);
  std::memcpy(shown_board, search_board, sizeof shown_board);
  rebuild_move_list();
  computer_opponent = 1;
  computer_plays_black = 1;
  computer_to_move = 0;
  Form1->Nom_blanc->SetCaption("Ana");
  Form1->Nom_noir->SetCaption("Kelvoro");
  Form1->placer_pions();
  count_pieces();
  clear_hash_table();
}

int pieces_on(const uint8_t* board) {
  int n = 0;
  for (int s = 1; s <= kSquares; ++s) n += board[s] != kEmpty;
  return n;
}

const CommandCase* running_case = nullptr;
bool ran_in_a_line = false;
void (*window_poll)() = nullptr;

// At the first poll of the search on the human's time that finds fewer pieces on the engine's
// board than on show, the command runs.
void run_at_poll() {
  if (running_case != nullptr && !ran_in_a_line && thinking && pondering &&
      pieces_on(search_board) != pieces_on(shown_board)) {
    ran_in_a_line = true;
    running_case->run();
  }
  window_poll();
}

class CommandsDuringSearch : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    start_quick_game();
    use_opening_library = false;
    Form1->Rflexionsurtempsadverse1->SetChecked(false);
    window_poll = engine_host.process_messages;
    engine_host.process_messages = run_at_poll;
  }
  void TearDown() override {
    engine_host.process_messages = window_poll;
    running_case = nullptr;
    max_search_depth = kMaxIterationDepth;
  }
};

TEST_P(CommandsDuringSearch, ShowAndWriteTheGameOnShow) {
  const CommandCase& c = kCases[GetParam()];

  // The search on the human's time off: the command as the player meets it after the reply.
  ASSERT_NO_FATAL_FAILURE(set_up_the_game());
  const std::string board_counters = counters_of_the_board();
  ASSERT_EQ(counters(), board_counters);
  c.run();
  ASSERT_TRUE(settle());
  const std::string off = c.outcome();
  ASSERT_TRUE(settle());
  EXPECT_EQ(counters(), board_counters) << c.name;

  // The same game with the search on the human's time: the command at a poll inside it.
  ASSERT_NO_FATAL_FAILURE(set_up_the_game());
  max_search_depth = 7;
  Form1->Rflexionsurtempsadverse1->SetChecked(true);
  skip_pondering = 0;
  running_case = &c;
  ran_in_a_line = false;
  request_pass();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(ran_in_a_line) << c.name << ": no poll found pieces taken in a line";
  const std::string inside = c.outcome();
  ASSERT_TRUE(settle());
  Form1->Rflexionsurtempsadverse1->SetChecked(false);

  EXPECT_FALSE(off.empty()) << c.name;
  EXPECT_TRUE(off == inside) << c.name << ":\n off:    " << off
                             << "\n inside: " << inside;
  EXPECT_EQ(counters(), board_counters) << c.name;
  EXPECT_EQ(game_ply, 14) << c.name;
}

std::string case_name(const ::testing::TestParamInfo<int>& p) {
  static const char* const names[] = {"Flip",     "SetUpEntry",   "Save",          "TextExport",
                                      "Printout", "BoardPicture", "ChangeOfBoard"};
  return names[p.param];
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsDuringSearch,
                         ::testing::Range(0, static_cast<int>(std::size(kCases))), case_name);

}  // namespace
