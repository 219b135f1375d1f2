// Captures whose from and to squares fit several captures with different boards: the text
// export writes their landings, the import reads them back, and texts written with from and to
// alone still read as they always have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/path_moves.h"
#include "engine/written_moves.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "platform/test_seams.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/random_games.h"
#include "support/test_folder.h"
#include "text_game_fixture.h"
#include "windows/main_form.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The path of a legal move in the active names, every landing written: "h8xe5xc7xa5".
std::string full_path(const PathMove& move) {
  return written_path(move, [](int square) { return std::string(square_names[square]); });
}

void start_game(MoveLines& lines) {
  play_chosen_game(0, lines, [](const std::vector<PathMove>&) { return -1; });
}

// Plays the half-moves, each given by its full path, from the start position into the record;
// the move lines go to lines. False when one is not a legal move.
bool play_paths(const std::vector<std::string>& paths, MoveLines& lines) {
  start_game(lines);
  for (const std::string& path : paths) {
    const std::vector<PathMove> moves = legal_path_moves(side_to_move);
    const PathMove* chosen = nullptr;
    for (const PathMove& move : moves)
      if (full_path(move) == path) chosen = &move;
    if (chosen == nullptr) {
      ADD_FAILURE() << path << " is not a legal move after " << game_ply << " half-moves";
      return false;
    }
    record_path_move(*chosen, lines);
  }
  return true;
}

// Words with more than one capture sign: the captures written with their landings.
size_t written_with_landings(const std::string& text) {
  size_t n = 0;
  for (const std::string& w : words(text)) n += w.find('x') != w.rfind('x');
  return n;
}

ReplayResult import_text(const std::string& text, MoveLines& lines) {
  const ImportedGame game = parse_text_game(normalised_text(text), 0);
  reset_to_start_position();
  return replay_imported_game(game, lines);
}

// The first 28 half-moves: White's king on h8 may then go to a5 taking g7, e7 and b6 or taking
// g7, d6 and b6.
const std::vector<std::string> kToTheKingsChoice = words(
    "c3-b4 f6-g5 b2-c3 g7-f6 c3-d4 h8-g7 g3-h4 f6-e5 d4xf6xh8 d6-e5 h4xf6xd4 b6-c5 d4xb6 "
    "c7xa5xc3 d2xb4 b8-c7 f2-g3 c7-d6 c1-d2 h6-g5 g1-f2 g5-f4 e3xg5 d8-c7 f2-e3 c7-b6 g5-h6 "
    "f8-g7");

std::vector<std::string> with(std::vector<std::string> moves, const std::string& more) {
  for (const std::string& m : words(more)) moves.push_back(m);
  return moves;
}

struct GameCase {
  const char* name;
  std::vector<std::string> paths;
  // Where the text names every landing, as the export writes it and as the move list on
  // screen shows it.
  std::vector<std::string> long_texts;
  std::vector<std::string> screen_texts;
};

void PrintTo(const GameCase& c, std::ostream* out) {
  *out << c.name;
}

const GameCase kGames[] = {
    {"KingTakesD6",
     with(kToTheKingsChoice, "h8xe5xc7xa5 a7-b6 a5xd8xf6"),
     {"15.h8xe5xc7xa5 a7-b6"},
     {"15.h8xa5 a7-b6"}},
    {"KingTakesE7",
     with(kToTheKingsChoice, "h8xf6xd8xa5 d6-c5"),
     {"15.h8xf6xd8xa5 d6-c5"},
     {"15.h8xa5 d6-c5"}},
    // A king on b8 goes to d2 over c7 and e3, or round by f8 and h6 over e7 and g7 as well; a
    // last half-move of White alone.
    {"WhiteKingLastAlone",
     words("c3-d4 d6-e5 d2-c3 e7-d6 g3-f4 e5xg3 f2xh4 b6-a5 h4-g5 h6xf4xd2xb4 a3xc5xe7xg5 g7-h6 "
           "g1-f2 h6xf4 e1-d2 a7-b6 d4-c5 b6xd4 f2-e3 d4xf2 h2-g3 f2xh4 d2-c3 f4-e3 b2-a3 b8-a7 "
           "c1-b2 d8-e7 a3-b4 f8-g7 b4-c5 a7-b6 c5xa7 h4-g3 a7-b8 g3-f2 b8xd6xf8xh6xd2"),
     {"19.b8xd6xf8xh6xd2"},
     {"19.b8xd2"}},
    // Black's king on f8 goes to h4 over e7, d4 and g3, or over e7, c3 and g3.
    {"BlackKingInBlacksHalf",
     words("c3-d4 f6-e5 d4xf6 g7xe5 a3-b4 h6-g5 b4-c5 d6xb4 b2-c3 e5-f4 c3xa5 h8-g7 g3xe5 g7-f6 "
           "e5xg7 f8xh6 e3-f4 g5xe3 d2xf4 h6-g5 f4xh6 e7-f6 f2-e3 f6-g5 h6xf4 d8-e7 c1-b2 c7-d6 "
           "a5xc7xe5 e7-d6 e5xc7 b8xd6 e1-f2 d6-e5 f4xd6 a7-b6 e3-d4 b6-a5 h2-g3 a5-b4 g3-f4 "
           "b4-a3 b2-c3 a3-b2 f2-g3 b2-c1 f4-g5 c1xh6 a1-b2 h6-f8 d6-e7 f8xc5xf2xh4"),
     {"26.d6-e7 f8xc5xf2xh4"},
     {"26.d6-e7 f8xh4"}},
};

class CaptureTexts : public ::testing::TestWithParam<GameCase> {
 protected:
  void SetUp() override { use_square_names(square_names_algebraic); }
  void TearDown() override { use_square_names(square_names_algebraic); }
};

TEST_P(CaptureTexts, ExportNamesTheLandingsAndTheImportGivesTheSameRecord) {
  const GameCase& c = GetParam();
  for (const SquareNameTable* names : {&square_names_algebraic, &square_names_numeric}) {
    use_square_names(square_names_algebraic);
    ListLines played_lines;
    ASSERT_TRUE(play_paths(c.paths, played_lines));
    const std::vector<std::string> played = record_halves();
    use_square_names(*names);
    const std::string text = game_export_text("Ana", "Bob", 3);
    if (names == &square_names_algebraic) {
      for (const std::string& long_text : c.long_texts)
        EXPECT_NE(text.find(long_text + "  "), std::string::npos) << long_text << "\n" << text;
      EXPECT_EQ(written_with_landings(text), c.long_texts.size()) << text;  // the others short
    }
    ListLines imported_lines;
    const ReplayResult result = import_text(text, imported_lines);
    EXPECT_EQ(result.failed, -1) << result.message << "\n" << text;
    EXPECT_EQ(result.replayed, static_cast<int>(c.paths.size()));
    EXPECT_EQ(record_halves(), played) << text;
    EXPECT_EQ(imported_lines.size(), played_lines.size());
  }
}

TEST_P(CaptureTexts, TheMoveListOnScreenKeepsFromAndTo) {
  const GameCase& c = GetParam();
  ListLines lines;
  ASSERT_TRUE(play_paths(c.paths, lines));
  std::string shown;
  for (int i = 0; i < lines.size(); ++i) shown += lines.line(i) + "\n";
  for (const std::string& screen : c.screen_texts)
    EXPECT_NE(shown.find(screen), std::string::npos) << screen << "\n" << shown;
  EXPECT_EQ(written_with_landings(shown), 0u) << shown;
}

TEST_P(CaptureTexts, ThePrintoutNamesTheLandingsToo) {
  const GameCase& c = GetParam();
  ListLines lines;
  ASSERT_TRUE(play_paths(c.paths, lines));
  std::string printed;
  for (const std::string& line : printout_lines("Ana", "Bob")) printed += line + "\n";
  for (const std::string& long_text : c.long_texts)
    EXPECT_NE(printed.find(long_text + " "), std::string::npos) << long_text << "\n" << printed;
}

INSTANTIATE_TEST_SUITE_P(Games, CaptureTexts, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GameCase>& info) {
                           return std::string(info.param.name);
                         });

// A text as the export wrote it before it named landings: the move list on screen, four lines to
// a text line.
std::string short_form_text(const MoveLines& lines) {
  std::vector<std::string> list;
  for (int i = 0; i < lines.size(); ++i) list.push_back(lines.line(i));
  std::string text = "Ana-Bob \r\nKelvoro101\r\n";
  for (const std::string& line : grouped_lines(list, 4, "  ")) text += line + "\r\n";
  return text;
}

// Such a text names the king's capture by from and to alone, which fit captures over e7 and over
// d6 that leave different boards: whichever was played, it is refused there as ambiguous, the
// game kept up to the half-move before, and never read as the other capture.
TEST(CaptureTextsBefore, FromAndToAloneThatFitCapturesLeavingOtherBoardsAreRefused) {
  use_square_names(square_names_algebraic);
  for (const char* path : {"h8xf6xd8xa5", "h8xe5xc7xa5"}) {
    SCOPED_TRACE(path);
    ListLines lines;
    ASSERT_TRUE(play_paths(with(kToTheKingsChoice, path), lines));
    const std::vector<std::string> played = record_halves();
    const std::string old_text = short_form_text(lines);
    ASSERT_NE(old_text.find("15.h8xa5"), std::string::npos) << old_text;
    ListLines read;
    const ReplayResult r = import_text(old_text, read);
    EXPECT_EQ(r.failed, 28);
    EXPECT_EQ(r.replayed, 28);
    EXPECT_EQ(r.message.find("Demi-coup 29 ambigu, ligne 6 : \"h8xa5\""), 0u) << r.message;
    const std::vector<std::string> got = record_halves();
    ASSERT_EQ(got.size(), 29u);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), played.begin()));
  }
}

// Twenty-six half-moves after which White's man on d2 takes e3, e5 and c7, crowned on b8, or
// goes on round by h6 and f8 over g5, g7 and e7 to b8 as well.
const std::vector<std::string> kToTheMansChoice = words(
    "c3-d4 b6-a5 g3-f4 c7-b6 a3-b4 a5xc3xe5xg3 h2xf4 d6-e5 f4xd6 e7xc5 e3-d4 c5xe3 f2xd4 "
    "b8-c7 b2-a3 f8-e7 a1-b2 b6-c5 d4xb6 a7xc5 g1-f2 f6-e5 f2-e3 h6-g5 e3-d4 c5xe3");

std::string game_text(const std::vector<std::string>& moves) {
  std::string text = "Ana-Bob \r\nKelvoro101\r\n";
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i % 2 == 0) {
      if (i) text += ' ';
      text += std::to_string(i / 2 + 1) + ".";
    }
    text += moves[i] + " ";
  }
  return text + "\r\n";
}

TEST(CaptureTextsLandings, LandingsThatStillFitSeveralBoardsOrNoneAreRefused) {
  use_square_names(square_names_algebraic);
  ListLines lines;
  ASSERT_TRUE(play_paths(kToTheMansChoice, lines));
  const std::vector<std::string> before = record_halves();
  const struct {
    const char* written;
    const char* played;  // the full path it names, or null when refused
    const char* message;
  } cases[] = {
      {"d2xf4xb8", nullptr, "Demi-coup 27 ambigu, ligne 3 : \"d2xf4xb8\""},
      {"d2xd6xb8", nullptr, "Demi-coup 27 ambigu, ligne 3 : \"d2xd6xb8\""},
      {"D2-F4-B8", nullptr, "Demi-coup 27 ambigu, ligne 3 : \"D2-F4-B8\""},
      {"d2xe5xb8", nullptr, "Demi-coup 27 illisible ou impossible, ligne 3 : \"d2xe5xb8\""},
      {"d2xf4xd6xb8", "d2xf4xd6xb8", nullptr},
      {"d2xh6xb8", "d2xf4xh6xf8xd6xb8", nullptr},
      {"d2xf4xh6xf8xd6xb8", "d2xf4xh6xf8xd6xb8", nullptr},
      // From and to alone fit the same captures.
      {"d2xb8", nullptr, "Demi-coup 27 ambigu, ligne 3 : \"d2xb8\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    ListLines read;
    const ReplayResult r = import_text(game_text(with(kToTheMansChoice, c.written)), read);
    if (c.played == nullptr) {
      EXPECT_EQ(r.failed, 26) << c.written;
      EXPECT_EQ(r.replayed, 26) << c.written;
      EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
      EXPECT_NE(r.message.find("reprise jusqu'au demi-coup 26"), std::string::npos) << r.message;
      EXPECT_EQ(record_halves(), before) << c.written;
      EXPECT_EQ(side_to_move, kWhite) << c.written;
    } else {
      EXPECT_EQ(r.failed, -1) << c.written << ": " << r.message;
      const std::vector<std::string> got = record_halves();
      ASSERT_TRUE(play_paths(with(kToTheMansChoice, c.played), lines));
      EXPECT_EQ(got, record_halves()) << c.written;
    }
  }
}

// Through the menus: the file written names the landings, and a file whose landings fit several
// captures says which half-move, keeping the game up to it.
TEST(CaptureTextsCommands, TheMenusWriteTheLandingsAndRefuseAnAmbiguousPath) {
  start_quick_game();
  platform_test::reset();
  use_square_names(square_names_algebraic);
  TForm1& f = *Form1;
  ListLines lines;
  ASSERT_TRUE(play_paths(with(kToTheKingsChoice, "h8xe5xc7xa5"), lines));
  f.Nom_blanc->SetCaption("Ana");
  f.Nom_noir->SetCaption("Bob");
  game_result = 3;
  const std::string exported = test_path("king_over_d6.txt");
  platform_test::answer_dialog(exported);
  f.Crerunfichiertexte1Click();
  EXPECT_NE(read_bytes(exported).find("15.h8xe5xc7xa5  "), std::string::npos);

  ASSERT_TRUE(play_paths(kToTheMansChoice, lines));
  const std::vector<std::string> so_far = record_halves();
  Board board;
  std::memcpy(board, search_board, sizeof board);
  const std::string ambiguous = test_path("man_to_b8.txt");
  write_bytes(ambiguous, game_text(with(kToTheMansChoice, "d2xf4xb8")));
  platform_test::reset();
  platform_test::answer_dialog(ambiguous);
  f.Ouvrirunfichiertexte1->Click();
  settle();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  const std::string message = platform_test::shown_messages()[0].text;
  EXPECT_NE(message.find("Demi-coup 27 ambigu"), std::string::npos) << message;
  EXPECT_EQ(game_ply, 26);
  EXPECT_EQ(record_halves(), so_far);
  EXPECT_EQ(std::memcmp(shown_board + 1, board + 1, kSquares), 0);
  EXPECT_EQ(f.ListBox1->Items().Count(), 13);
}

struct RandomGame {
  std::vector<std::string> halves;  // record_halves() once played
  std::string first_text;           // exported in the algebraic names
};

// Imports game index of a text and compares the record with the one played.
void expect_read_back(const std::string& text, int index, const RandomGame& game) {
  ListLines read;
  const ImportedGame imported = parse_text_game(normalised_text(text), index);
  reset_to_start_position();
  const ReplayResult r = replay_imported_game(imported, read);
  EXPECT_EQ(r.failed, -1) << r.message;
  EXPECT_EQ(record_halves(), game.halves) << game.first_text;
}

// Seeded random games from the start position, each shard of its own seeds: the first with
// every legal move as likely, then a thousand that seek the captures whose from and to squares
// do not tell them. Whatever they play, the export brings back the same record, half-move by
// half-move, in either naming, from a file of its own or from one file of fifty games.
class RandomGames : public ::testing::TestWithParam<int> {};

TEST_P(RandomGames, ComeBackHalfMoveByHalfMove) {
  const int shard = GetParam();
  std::vector<unsigned> uniform_seeds;
  if (shard == 0) {
    uniform_seeds = {328, 871, 1121, 1491, 1515, 1732, 2716};
    for (unsigned seed = 1; seed <= 20; ++seed) uniform_seeds.push_back(seed);
  }
  constexpr unsigned kSeekingGames = 1000;
  int long_texts = 0, one_piece_captures = 0;
  std::vector<RandomGame> block;  // the games of the files of fifty
  std::string block_texts[2];
  for (unsigned g = 0; g < uniform_seeds.size() + kSeekingGames; ++g) {
    const bool uniform = g < uniform_seeds.size();
    const unsigned seed = uniform ? uniform_seeds[g] : shard * kSeekingGames + g + 1;
    SCOPED_TRACE((uniform ? "uniform seed " : "seeking seed ") + std::to_string(seed));
    unsigned state = seed;
    CaptureSeekingChoice seeking(seed);
    ListLines lines;
    play_chosen_game(kMaxImportedPlies, lines, [&](const std::vector<PathMove>& moves) {
      int i;
      if (uniform) {
        state = state * 1103515245u + 12345u;
        i = static_cast<int>((state >> 16) % moves.size());
      } else {
        i = seeking(moves);
      }
      one_piece_captures += one_piece_beside_a_longer(moves, moves[i]);
      return i;
    });
    const std::vector<std::string> halves = record_halves();
    std::string texts[2];
    for (int n = 0; n < 2; ++n) {
      use_square_names(n == 0 ? square_names_algebraic : square_names_numeric);
      texts[n] = game_export_text("Ana", "Bob", 3);
    }
    const RandomGame game{halves, texts[0]};
    long_texts += static_cast<int>(written_with_landings(texts[0]));
    expect_read_back(texts[seed % 2], 0, game);
    if (HasFailure()) break;
    if (block.size() < size_t(kMaxListedGames)) {  // one empty line between two games
      for (int n = 0; n < 2; ++n) block_texts[n] += (block.empty() ? "" : "\r\n") + texts[n];
      block.push_back(game);
    }
  }
  use_square_names(square_names_algebraic);
  ASSERT_EQ(list_text_games(normalised_text(block_texts[0])).game_count, kMaxListedGames);
  for (int n = 0; n < 2; ++n)
    for (int i = 0; i < static_cast<int>(block.size()); ++i) {
      SCOPED_TRACE("game " + std::to_string(i + 1) + " of the file, naming " + std::to_string(n));
      expect_read_back(block_texts[n], i, block[i]);
    }
  std::printf(
      "shard %d: %d captures written with their landings, %d captures of one piece beside "
      "a longer one\n",
      shard, long_texts, one_piece_captures);
  EXPECT_GE(long_texts, 5) << "too few captures whose from and to squares leave them open";
  EXPECT_GE(one_piece_captures, 5) << "too few captures of one piece beside a longer one";
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomGames, ::testing::Range(0, 8));

// Games in which a capture of one piece shares its from and to squares with a longer capture,
// the last half-move each time: a man taking g3, a man crowned taking f2, a king taking f2.
TEST(CaptureTextsLandings, ACaptureOfOnePieceIsReadAsWrittenAndComesBack) {
  use_square_names(square_names_algebraic);
  const struct {
    const char* moves;
    const char* taken;  // the one piece the last half-move takes
    bool crowned;       // whether the piece that moved last is a king after it
  } cases[] = {
      {"a3-b4 d6-e5 e3-d4 b6-a5 b4-c5 e5-f4 g3xe5 f6-g5 h2-g3 g5-f4 d2-e3 f4xh2", "g3", false},
      {"c3-b4 d6-e5 g3-h4 b6-a5 b4-c5 c7-d6 c5-b6 a7xc5 b2-c3 e5-f4 e3xg5 h6xf4 f2-g3 d6-e5 "
       "c1-b2 c5-d4 a3-b4 d4-e3 g1-f2 e3xg1",
       "f2", true},
      {"a3-b4 b6-a5 b2-a3 f6-g5 c1-b2 a7-b6 g3-f4 e7-f6 h2-g3 f6-e5 g1-h2 g7-f6 b4-c5 b6xd4 "
       "e3xe7 f8xd6 a3-b4 g5xe3xg1 g3-h4 g1-c5 e1-f2 c5xg1",
       "f2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    const std::vector<std::string> moves = words(c.moves);
    ListLines lines;
    const ReplayResult r = import_text(game_text(moves), lines);
    ASSERT_EQ(r.failed, -1) << r.message;
    ASSERT_EQ(game_ply, static_cast<int>(moves.size()));
    const HistorySnapshot& last = game_history[game_ply];
    const HistorySnapshot& before = game_history[game_ply - 1];
    EXPECT_EQ(last.capture_count, 1);
    int gone = 0;
    for (int s = 1; s <= kSquares; ++s)
      if (before.squares[s - 1] != kEmpty && last.squares[s - 1] == kEmpty && s != last.from) {
        ++gone;
        EXPECT_EQ(std::string(square_names[s]), c.taken);
      }
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(is_king(last.squares[last.to - 1]), c.crowned);

    const RandomGame game{record_halves(), game_export_text("Ana", "Bob", 3)};
    EXPECT_NE(game.first_text.find(" " + moves.back()), std::string::npos) << game.first_text;
    expect_read_back(game.first_text, 0, game);
  }
}

}  // namespace
