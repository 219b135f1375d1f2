// The edits a player makes by hand to an exported game, applied to the exports of four kinds of
// game and read back through the menu: each text comes back as exactly its game, or is refused
// with the game on show kept, or shows the half-moves before the word it stops at, with a box
// that names that word, its line and its half-move. Never a game the text does not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boards/square_names.h"
#include "engine/fen.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/list_lines.h"
#include "support/random_games.h"
#include "support/test_folder.h"
#include "windows/main_form.h"

namespace {

namespace fs = std::filesystem;

// A game played and exported under the names Ana and Bob, without a result.
struct ExportedGame {
  const char* kind;
  std::string text;
  std::vector<size_t> words;        // where each half-move's word begins, its move number included
  std::vector<std::string> played;  // record_halves() once played
  int last_side;
};

// Marks, in an edited text, the word the box names: the marker is taken out and gives its line.
constexpr const char* kHere = "\x01";

bool starts_with_number(const std::string& text, size_t at) {
  size_t i = at;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i > at && i < text.size() && text[i] == '.';
}

// The length of the move number that word k begins with, "12." included; 0 when none.
size_t number_length(const ExportedGame& g, int k) {
  const size_t at = g.words[k];
  return starts_with_number(g.text, at) ? g.text.find('.', at) + 1 - at : 0;
}

// The half-move of word k as written, without its number.
std::string half_move(const ExportedGame& g, int k) {
  const size_t at = g.words[k] + number_length(g, k);
  return g.text.substr(at, g.text.find_first_of(" \r", at) - at);
}

ExportedGame exported(const char* kind, const char* fen, bool circular_first, unsigned seed) {
  use_square_names(square_names_algebraic);
  set_player_name(white_name, "Ana");
  set_player_name(black_name, "Bob");
  ListLines lines;
  reset_to_start_position();
  if (fen != nullptr) {
    FenPosition start;
    std::string error;
    EXPECT_TRUE(parse_fen(fen, start, error)) << error;
    std::memcpy(search_board, start.board, sizeof(Board));
    std::memcpy(shown_board, start.board, sizeof(Board));
    side_to_move = static_cast<uint8_t>(start.side);
    restart_record_from_board();
  }
  if (circular_first) {
    play_chosen_moves(1, lines, [](const std::vector<PathMove>& moves) {
      for (size_t i = 0; i < moves.size(); ++i)
        if (moves[i].record.from == moves[i].record.to) return static_cast<int>(i);
      ADD_FAILURE() << "no circular capture";
      return -1;
    });
  }
  play_chosen_moves(40 - game_ply, lines, CaptureSeekingChoice(seed));
  ExportedGame g{kind, game_export_text("Ana", "Bob", 3), {}, record_halves(), side_to_move};
  // The words after the marker line and the start line, one half-move each.
  size_t at = g.text.find("Kelvoro101\r\n") + 12;
  if (fen != nullptr) at = g.text.find("\r\n", at) + 2;
  for (;;) {
    at = g.text.find_first_not_of(" \r\n", at);
    if (at == std::string::npos) break;
    g.words.push_back(at);
    at = g.text.find_first_of(" \r", at);
  }
  EXPECT_EQ(static_cast<int>(g.words.size()), game_ply) << g.text;
  return g;
}

const std::vector<ExportedGame>& games() {
  static const std::vector<ExportedGame> all = {
      exported("from the start", nullptr, false, 3),
      exported("set up, White to move", "W:WKa1,c3,e3,g3,b2,d2,f2,h2:Bb6,d6,f6,h6,a7,c7,e7,g7",
               false, 5),
      exported("set up, Black to move", "B:WKa1,c3,e3,g3,b2,d2,f2,h2:Bb6,d6,f6,h6,a7,c7,e7,g7",
               false, 5),
      // White's king on c3 takes b4, b6, d6 and d4 and comes back to c3.
      exported("kings and a circular capture", "W:WKc3,e1,g1,h2,f2,a3:Bb4,b6,d6,d4,a7,f8,Kh8,e7",
               true, 7),
  };
  return all;
}

// What the edited text gives: the whole game, nothing (refused), or its first half-moves.
constexpr int kWhole = -1;
constexpr int kRefused = 0;

// The box the import shows, given the line of the word it names.
using Box = std::function<std::string(const ExportedGame&, int line)>;

using Edit = std::function<std::string(const ExportedGame&)>;

struct HandEdit {
  const char* what;
  Edit edit;
  int shown;  // kWhole, kRefused, or the half-moves shown
  Box box;    // none when empty
};

std::string inserted(const std::string& text, size_t at, const std::string& what) {
  std::string edited = text;
  edited.insert(at, what);
  return edited;
}

// The text with what inserted before word k, the box's mark before it.
std::string marked_before(const ExportedGame& g, int k, const std::string& what) {
  return inserted(g.text, g.words[k], kHere + what);
}

// The text with the half-move of word k written otherwise, the box's mark before it.
std::string half_move_replaced(const ExportedGame& g, int k, const std::string& written) {
  std::string text = g.text;
  return text.replace(g.words[k] + number_length(g, k), half_move(g, k).size(), kHere + written);
}

// The text with the move number of word k written otherwise, the box's mark before it.
std::string number_replaced(const ExportedGame& g, int k, const std::string& number) {
  std::string text = g.text;
  return text.replace(g.words[k], number_length(g, k), kHere + number);
}

// The box of a word that is no half-move, in the place of half_move (from 1).
Box unreadable_box(int half_move, const std::string& word, const std::string& outcome) {
  return [=](const ExportedGame&, int line) {
    return "Demi-coup " + std::to_string(half_move) + " illisible ou impossible, ligne " +
           std::to_string(line) + " : \"" + word + "\". " + outcome;
  };
}

// The box of number written before the half-move of word k, in the place of half_move (from 1)
// of move.
Box out_of_order_box(const std::string& number, int k, int half, int move,
                     const std::string& outcome) {
  return [=](const ExportedGame& g, int line) {
    return "Numéro de coup hors de son ordre, ligne " + std::to_string(line) + " : \"" + number +
           half_move(g, k) + "\" à la place du demi-coup " + std::to_string(half) + ", du coup " +
           std::to_string(move) + ". " + outcome;
  };
}

// The text without the move numbers of words from first to last (from 0).
std::string without_numbers(const ExportedGame& g, int first, int last) {
  std::string text = g.text;
  for (int k = std::min<int>(last, g.words.size() - 1); k >= first; --k)
    text.erase(g.words[k], number_length(g, k));
  return text;
}

// The first word (from 0) of the text line that follows the first line of moves.
int second_line_first_word(const ExportedGame& g) {
  const size_t end = g.text.find("\r\n", g.words[0]);
  int k = 0;
  while (g.words[k] < end) ++k;
  return k;
}

std::string the_line_after_marker(const ExportedGame& g, const std::string& line) {
  const size_t after = g.text.find("Kelvoro101\r\n") + 12;
  return inserted(g.text, after, line);
}

// The edit that writes names in place of the export's first line.
Edit names_line(const std::string& names) {
  return [=](const ExportedGame& g) { return names + g.text.substr(g.text.find("\r\n")); };
}

const std::string kKept = "La partie en cours est gardée.";

std::string resumed(int plies) {
  return "La partie est reprise jusqu'au demi-coup " + std::to_string(plies) + ".";
}

const HandEdit kEdits[] = {
    {"one move number left out", [](const ExportedGame& g) { return without_numbers(g, 2, 2); },
     kWhole, nullptr},
    {"no move numbers", [](const ExportedGame& g) { return without_numbers(g, 0, 999); }, kWhole,
     nullptr},
    {"the first move number left out",
     [](const ExportedGame& g) { return without_numbers(g, 0, 0); }, kWhole, nullptr},
    {"a line of moves without numbers between numbered lines",
     [](const ExportedGame& g) {
       const int first = second_line_first_word(g);
       return without_numbers(g, first, second_line_first_word(g) + 7);
     },
     kWhole, nullptr},
    {"move numbers followed by a blank",
     [](const ExportedGame& g) {
       std::string text = g.text;
       for (int k = static_cast<int>(g.words.size()) - 1; k >= 0; --k)
         if (const size_t n = number_length(g, k)) text.insert(g.words[k] + n, " ");
       return text;
     },
     kWhole, nullptr},
    {"a comment after ; holding moves",
     [](const ExportedGame& g) {
       return inserted(g.text, g.text.find("\r\n", g.words[0]),
                       "; 2.b2-c3 was the book move (see p.5)");
     },
     kWhole, nullptr},
    {"a line beginning with % among the moves",
     [](const ExportedGame& g) {
       return inserted(g.text, g.words[second_line_first_word(g)], "% 5.c3-d4 in {a} book\r\n");
     },
     kWhole, nullptr},
    {"a comment line before the moves",
     [](const ExportedGame& g) { return inserted(g.text, g.words[0], ";  1.a3-b4 f6-g5\r\n"); },
     kWhole, nullptr},
    {"a blank line inside the moves, the next line indented",
     [](const ExportedGame& g) { return inserted(g.text, g.words[4], "\r\n\r\n  "); }, kWhole,
     nullptr},
    {"blank lines before the first moves",
     [](const ExportedGame& g) { return inserted(g.text, g.words[0], "\r\n\r\n"); }, kWhole,
     nullptr},
    {"a blank line after the marker",
     [](const ExportedGame& g) { return the_line_after_marker(g, "\r\n"); }, kWhole, nullptr},
    {"a mark after a half-move",
     [](const ExportedGame& g) {
       return inserted(g.text, g.words[4] + number_length(g, 4) + half_move(g, 4).size(), "!");
     },
     kWhole, nullptr},
    {"a result at the end", [](const ExportedGame& g) { return g.text + " 2-0\r\n"; }, kWhole,
     nullptr},
    {"a result after a blank line", [](const ExportedGame& g) { return g.text + "\r\n1-0\r\n"; },
     kWhole, nullptr},
    {"1-0 after the names", names_line("Ana-Bob  1-0"), kWhole, nullptr},
    {"0-1 after the names", names_line("Ana-Bob  0-1"), kWhole, nullptr},
    {"1/2-1/2 after the names", names_line("Ana-Bob  1/2-1/2"), kWhole, nullptr},
    {"* after the names", names_line("Ana-Bob  *"), kWhole, nullptr},
    {"2:0 after the names", names_line("Ana-Bob  2:0"), kWhole, nullptr},
    {"2-0 and blanks after the names", names_line("Ana-Bob  2-0   "), kWhole, nullptr},
    {"no blank after the names", names_line("Ana-Bob"), kWhole, nullptr},

    {"the first half-move unreadable",
     [](const ExportedGame& g) { return half_move_replaced(g, 0, "zz-yy"); }, kRefused,
     unreadable_box(1, "zz-yy", kKept)},
    {"the first move number wrong",
     [](const ExportedGame& g) { return number_replaced(g, 0, "2."); }, kRefused,
     out_of_order_box("2.", 0, 1, 1, kKept)},
    {"a line of words before the moves",
     [](const ExportedGame& g) { return marked_before(g, 0, "Partie amicale\r\n"); }, kRefused,
     unreadable_box(1, "Partie", kKept)},

    {"a move number out of its order",
     [](const ExportedGame& g) { return number_replaced(g, 4, "5."); }, 4,
     out_of_order_box("5.", 4, 5, 3, resumed(4))},
    {"a half-move left out",
     [](const ExportedGame& g) {
       std::string text = g.text;
       text.erase(g.words[3], g.words[4] - g.words[3]);
       return text.insert(g.words[3], kHere);
     },
     3, out_of_order_box("3.", 4, 4, 2, resumed(3))},
    {"a move number given twice",
     [](const ExportedGame& g) { return inserted(g.text, g.words[2], std::string("2. ") + kHere); },
     2, out_of_order_box("2.", 2, 3, 2, resumed(2))},
    {"a word among the moves", [](const ExportedGame& g) { return marked_before(g, 3, "bien "); },
     3, unreadable_box(4, "bien", resumed(3))},
    {"a result before the end", [](const ExportedGame& g) { return marked_before(g, 6, "1-0 "); },
     6,
     [](const ExportedGame&, int line) {
       return "Résultat avant la fin de la partie, ligne " + std::to_string(line) +
              " : \"1-0\" à la place du demi-coup 7. " + resumed(6);
     }},
    {"a half-move that cannot be played",
     [](const ExportedGame& g) { return half_move_replaced(g, 4, "a1-a3"); }, 4,
     unreadable_box(5, "a1-a3", resumed(4))},
    {"a mark in brackets on the second line of moves",
     [](const ExportedGame& g) {
       return inserted(g.text, g.words[second_line_first_word(g) + 1], std::string(kHere) + "(!) ");
     },
     kRefused,
     [](const ExportedGame&, int line) {
       return "Ce fichier n'est pas lu : sa ligne " + std::to_string(line) +
              " tient une variante entre parenthèses, ";
     }},
};

struct Shown {
  Board board;
  std::vector<std::string> halves;
  std::vector<std::string> lines;
  std::string white, black;
  int side;
};

Shown shown_game() {
  Shown s{{},          record_halves(), {}, Form1->Nom_blanc->Caption(), Form1->Nom_noir->Caption(),
          side_to_move};
  std::memcpy(s.board, shown_board, sizeof s.board);
  for (int i = 0; i < Form1->ListBox1->Items().Count(); ++i)
    s.lines.push_back(Form1->ListBox1->Items()[i]);
  return s;
}

class HandEditedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    start_quick_game();
    platform_test::reset();
    use_square_names(square_names_algebraic);
  }
};

TEST_F(HandEditedTexts, ComeBackAsTheirGameOrStopWhereTheBoxSays) {
  TForm1& f = *Form1;
  for (const ExportedGame& g : games()) {
    ASSERT_GE(g.words.size(), 24u) << g.kind << "\n" << g.text;
    for (const HandEdit& e : kEdits) {
      SCOPED_TRACE(std::string(g.kind) + ": " + e.what);
      std::string text = e.edit(g);
      const size_t here = text.find(kHere);
      const int line = 1 + static_cast<int>(std::count(
                               text.begin(), text.begin() + std::min(here, text.size()), '\n'));
      if (here != std::string::npos) text.erase(here, 1);
      // Another game on show before.
      platform_test::reset();
      play_chosen_game(5, *window_move_lines(), CaptureSeekingChoice(1));
      f.Nom_blanc->SetCaption("Joueur");
      f.Nom_noir->SetCaption("Ordinateur");
      const Shown before = shown_game();
      const std::string file = test_path("hand_edited.txt");
      fs::remove(file);
      write_bytes(file, text);
      platform_test::answer_dialog(file);
      f.Ouvrirunfichiertexte1->Click();
      settle();
      const auto& boxes = platform_test::shown_messages();
      EXPECT_FALSE(f.Panel2->Visible()) << text;
      if (e.box == nullptr) {
        EXPECT_TRUE(boxes.empty()) << boxes[0].text << "\n" << text;
      } else {
        ASSERT_EQ(boxes.size(), 1u) << text;
        const std::string said = "hand_edited.txt : " + e.box(g, line);
        EXPECT_EQ(boxes[0].text.substr(0, said.size()), said) << text;
      }
      const Shown after = shown_game();
      if (e.shown == kRefused) {
        EXPECT_EQ(std::memcmp(after.board + 1, before.board + 1, kSquares), 0);
        EXPECT_EQ(after.halves, before.halves) << text;
        EXPECT_EQ(after.lines, before.lines);
        EXPECT_EQ(after.white, before.white);
        EXPECT_EQ(after.side, before.side);
        continue;
      }
      const int plies = e.shown == kWhole ? static_cast<int>(g.played.size()) - 1 : e.shown;
      EXPECT_EQ(after.halves,
                std::vector<std::string>(g.played.begin(), g.played.begin() + plies + 1))
          << text;
      EXPECT_EQ(static_cast<int>(after.lines.size()), (plies + 1) / 2);
      EXPECT_EQ(after.white, "Ana");
      EXPECT_EQ(after.black, "Bob");
      if (e.shown == kWhole) {
        EXPECT_EQ(after.side, g.last_side);
      }
    }
  }
}

}  // namespace
