#include "files/text_import.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "engine/algebraic_squares.h"
#include "engine/fen.h"
#include "engine/written_moves.h"
#include "files/text_export.h"
#include "support/file_bytes.h"
#include "support/random_games.h"
#include "text_game_fixture.h"

namespace {

struct RecordedHalf {
  uint8_t squares[32];
  int from, to, count;
  bool operator==(const RecordedHalf& o) const {
    return std::memcmp(squares, o.squares, 32) == 0 && from == o.from && to == o.to &&
           count == o.count;
  }
};

std::vector<RecordedHalf> recorded(int plies) {
  std::vector<RecordedHalf> out;
  for (int k = 0; k <= plies; ++k) {
    RecordedHalf h{};
    std::memcpy(h.squares, game_history[k].squares, 32);
    h.from = game_history[k].from;
    h.to = game_history[k].to;
    h.count = game_history[k].capture_count;
    out.push_back(h);
  }
  return out;
}

std::string capitals(int square) {
  std::string name = square_names_algebraic[square];
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

constexpr const char* kLayoutRead =
    " L'import lit le format de « Créer un fichier texte » : les noms « Blanc-Noir » sur la "
    "première ligne de chaque partie, puis les coups numérotés.";

// A text that leaves the layout: where, and no game listed.
struct NotListed {
  const char* what;
  std::string text;
  LayoutFault fault;
  int line;
  std::string line_text;
};

void expect_not_listed(const NotListed& c) {
  SCOPED_TRACE(c.what);
  const TextGameListing listing = list_text_games(normalised_text(c.text));
  EXPECT_EQ(listing.outside.fault, c.fault);
  EXPECT_EQ(listing.outside.line, c.line);
  EXPECT_EQ(listing.outside.text, c.line_text);
  EXPECT_EQ(listing.game_count, 0);
  EXPECT_TRUE(listing.white_names.empty());
}

// The texts of the export's layout, and what they give: listed, no refusal.
void expect_listed(const std::string& text) {
  const TextGameListing listing = list_text_games(normalised_text(text));
  EXPECT_EQ(listing.outside.fault, LayoutFault::kNone) << text;
  EXPECT_GE(listing.game_count, 1) << text;
}

// Puts the position of a FEN on both boards with its side to move and starts the record there.
FenPosition start_record_from(const char* fen) {
  FenPosition start;
  std::string error;
  EXPECT_TRUE(parse_fen(fen, start, error)) << error;
  reset_to_start_position();
  std::memcpy(search_board, start.board, sizeof(Board));
  std::memcpy(shown_board, start.board, sizeof(Board));
  side_to_move = static_cast<uint8_t>(start.side);
  restart_record_from_board();
  return start;
}

class TextImport : public ::testing::Test {
 protected:
  void TearDown() override { use_square_names(square_names_algebraic); }

  // Imports game index of a file's bytes into the record; returns the replay's result.
  ReplayResult import(const std::string& bytes, int index = 0) {
    const ImportedGame game = parse_text_game(normalised_text(bytes), index);
    set_player_name(white_name, "x");
    reset_to_start_position();
    start_imported_game(game);
    return replay_imported_game(game, lines);
  }

  // A game played and exported; leaves expected holding its record.
  std::string exported_game(int plies, unsigned seed, int result = 2) {
    moves = play_test_game(plies, seed);
    expected = recorded(game_ply);
    return game_export_text("Ana", "Bob", result);
  }

  ListLines lines;
  std::vector<PlayedHalfMove> moves;
  std::vector<RecordedHalf> expected;
};

TEST_F(TextImport, OwnExportsReadBackWithTheirNamesAndEveryHalfMove) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    for (int result : {2, 3}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", result " << result);
      const std::string text = exported_game(61, seed, result);  // ends with White's half alone
      const int plies = game_ply;
      const ReplayResult r = import(text);
      EXPECT_EQ(r.failed, -1) << seed << ": " << r.message;
      EXPECT_EQ(r.replayed, plies);
      EXPECT_EQ(recorded(game_ply), expected) << seed;
      EXPECT_EQ(player_name(white_name), "Ana");
      EXPECT_EQ(player_name(black_name), "Bob");
      EXPECT_EQ(final_side_to_move, side_to_move);
      EXPECT_EQ(side_to_move, plies % 2);
      EXPECT_EQ(0, std::memcmp(shown_board, search_board, sizeof(Board)));
    }
  }
}

TEST_F(TextImport, NumericAndCapitalNamesReadLikeTheAlgebraicOnes) {
  const std::string algebraic = exported_game(40, 11);
  // The same game in numeric names.
  use_square_names(square_names_numeric);
  const std::string numeric = game_export_text("Ana", "Bob", 3);
  use_square_names(square_names_algebraic);
  // In capitals, every capture with all its landing squares: "A1-C3-E5".
  std::string capital = "Ana-Bob\r\n";
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i % 2 == 0) capital += std::to_string(i / 2 + 1) + ". ";
    capital += capitals(moves[i].from);
    for (int landing : moves[i].landings) {
      capital += '-';
      capital += capitals(landing);
    }
    capital += i % 2 == 0 ? " " : "\r\n";
  }
  // LF line ends and Windows-1252 names.
  std::string lf_only = algebraic;
  for (size_t at; (at = lf_only.find("\r\n")) != std::string::npos;) lf_only.erase(at, 1);
  bool had_multiple_capture = false;
  for (const PlayedHalfMove& m : moves) had_multiple_capture |= m.landings.size() >= 2;
  ASSERT_TRUE(had_multiple_capture) << "choose a game with a multiple capture";

  for (const std::string* text : std::vector<const std::string*>{&numeric, &capital, &lf_only}) {
    for (bool numeric_on : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (text == &numeric   ? "numeric"
                                            : text == &capital ? "capital"
                                                               : "LF only")
                                        << (numeric_on ? ", numeric names" : ", algebraic names"));
      use_square_names(numeric_on ? square_names_numeric : square_names_algebraic);
      const ReplayResult r = import(*text);
      EXPECT_EQ(r.failed, -1) << r.message << "\n" << *text;
      EXPECT_EQ(recorded(game_ply), expected);
    }
  }
}

TEST_F(TextImport, OneDigitNumericSquareAfterABlank) {
  // 9-13 is "09"-"13": square 24 (g3) to 20 (h4).
  const ImportedGame game = parse_text_game(normalised_text("A-B\r\n 1. 9-13 \r\n"), 0);
  ASSERT_EQ(game.moves.size(), 1u);
  EXPECT_EQ(game.moves[0].from, 24);
  EXPECT_EQ(game.moves[0].to, 20);
  EXPECT_EQ(import("A-B\r\n 1. 9-13 \r\n").replayed, 1);
}

TEST_F(TextImport, AMisreadHalfMoveStopsTheReplayAndSaysWhichOne) {
  const std::string text = exported_game(20, 21);
  const struct {
    std::string bad;  // replaces the seventh half-move's text
    int failed;
  } cases[] = {{"c3-d9", 6}, {"zz-zz", 6}, {"b8-a7", 6}};  // unreadable, or no legal move
  // The seventh half-move in the text, as written.
  const std::string seventh = move_text(moves[6].from, moves[6].to, moves[6].count);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    std::string broken = text;
    const size_t at = broken.find(" 4." + seventh);
    ASSERT_NE(at, std::string::npos);
    broken.replace(at + 3, seventh.size(), c.bad);
    const ReplayResult r = import(broken);
    EXPECT_EQ(r.failed, c.failed) << c.bad;
    EXPECT_EQ(r.replayed, 6);
    EXPECT_EQ(game_ply, 6);
    EXPECT_EQ(game_length, 6);
    EXPECT_NE(r.message.find("Demi-coup 7"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.bad), std::string::npos) << r.message;
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(recorded(6)[k], expected[k]);
    EXPECT_EQ(lines.lines.size(), 3u);
  }
}

TEST_F(TextImport, AWrongLandingSquareMatchesNoCapture) {
  exported_game(40, 11);
  size_t i = 0;
  while (moves[i].landings.size() < 2) ++i;
  std::string capital = "Ana-Bob\r\n";
  for (size_t k = 0; k <= i; ++k) {
    if (k % 2 == 0) {
      capital += ' ';
      capital += std::to_string(k / 2 + 1) + ".";
    }
    capital += capitals(moves[k].from);
    for (size_t l = 0; l < moves[k].landings.size(); ++l) {
      int landing = moves[k].landings[l];
      if (k == i && l == 0) landing = landing == 1 ? 2 : 1;  // a square it does not land on
      capital += '-';
      capital += capitals(landing);
    }
    capital += " ";
  }
  const ReplayResult r = import(capital);
  EXPECT_EQ(r.failed, static_cast<int>(i));
  EXPECT_EQ(r.replayed, static_cast<int>(i));
}

TEST_F(TextImport, SeveralGamesAreListedAndEachCanBeChosen) {
  const std::string first = exported_game(9, 31);
  const auto first_record = expected;
  const std::string second = exported_game(14, 32, 0);
  const auto second_record = expected;
  const std::string text = normalised_text(first + "\r\n" + second);
  const TextGameListing listing = list_text_games(text);
  EXPECT_EQ(listing.game_count, 2);
  EXPECT_EQ(listing.white_names, (std::vector<std::string>{"Ana", "Ana"}));
  EXPECT_EQ(listing_line(0, "Ana"), " 1:Ana");
  EXPECT_EQ(import(first + "\r\n" + second, 1).replayed, 14);
  EXPECT_EQ(recorded(14), second_record);
  EXPECT_EQ(import(first + "\r\n" + second, 0).replayed, 9);
  EXPECT_EQ(recorded(9), first_record);
  EXPECT_TRUE(parse_text_game(text, 2).moves.empty());
}

TEST_F(TextImport, MoreThanFiftyGamesAreCountedAndFiftyListed) {
  std::string text;
  for (int i = 0; i < 53; ++i) {
    text += "Joueur";
    text += std::to_string(i) + "-B\r\n 1.c3-d4\r\n\r\n";
  }
  const TextGameListing listing = list_text_games(normalised_text(text));
  EXPECT_EQ(listing.game_count, 53);
  ASSERT_EQ(listing.white_names.size(), 50u);
  EXPECT_EQ(listing.white_names[49], "Joueur49");
}

TEST_F(TextImport, NamesAreCutAtNineteenCharactersAndLoseTheResult) {
  const struct {
    const char* first_line;
    const char* white;
    const char* black;
  } cases[] = {
      {"Ana-Bob  2-0", "Ana", "Bob"},
      {"Ana-Bob ", "Ana", "Bob"},
      {"Ana-Bob", "Ana", "Bob"},
      {"Anastasia Konstantinova-B", "Anastasia Konstanti", "B"},
      {"No names here", "", ""},
      {"\xC9lodie-Z\xFC", "Élodie", "Zü"},  // Windows-1252 bytes
      // A name keeps the characters of Windows-1252 only.
      {"Иван-Zoé", "????", "Zoé"},
      {"\xC8\xE2\xE0\xED-Bob", "Èâàí", "Bob"},  // the same in Windows-1251
  };
  for (const auto& c : cases) {
    const ImportedGame game =
        parse_text_game(normalised_text(std::string(c.first_line) + "\r\n 1.c3-d4\r\n"), 0);
    EXPECT_EQ(game.white, c.white) << c.first_line;
    EXPECT_EQ(game.black, c.black) << c.first_line;
  }
}

TEST_F(TextImport, EveryTruncationOfAFileReadsSafely) {
  const std::string text = exported_game(30, 41) + "\r\n" + exported_game(8, 42);
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const std::string part = normalised_text(text.substr(0, cut));
    const TextGameListing listing = list_text_games(part);
    for (int g = 0; g < listing.game_count; ++g) {
      const ReplayResult r = import(text.substr(0, cut), g);
      ASSERT_LE(r.replayed, 30);
      ASSERT_TRUE(r.failed == -1 || !r.message.empty());
    }
  }
}

TEST_F(TextImport, AtMostTwoHundredFiftyHalfMovesAreRead) {
  std::string text = "A-B\r\n";
  for (int i = 1; i <= 200; ++i) {
    text += ' ';
    text += std::to_string(i) + ".c3-d4 f6-e5";
  }
  const ImportedGame game = parse_text_game(normalised_text(text), 0);
  EXPECT_EQ(game.moves.size(), 250u);
  EXPECT_TRUE(game.cut);
  set_import_lists(game);
  EXPECT_EQ(import_move_count, 250);
  EXPECT_EQ(import_from_squares[249], 11);
  // Played whole, the cut is said; stopped before, the stop is.
  ReplayResult played;
  played.replayed = 250;
  EXPECT_EQ(replay_notice_text(game, played),
            "Cette partie compte plus de 250 demi-coups : seuls les 250 premiers sont repris.");
  ReplayResult stopped;
  stopped.failed = 3;
  EXPECT_EQ(replay_notice_text(game, stopped), "");
  // 250 half-moves exactly, and 250 with a result after them, are whole.
  for (const char* tail : {"", " 2-0"}) {
    const ImportedGame whole =
        parse_text_game(normalised_text(text.substr(0, text.find(" 126.")) + tail), 0);
    EXPECT_EQ(whole.moves.size(), 250u) << tail;
    EXPECT_FALSE(whole.cut) << tail;
    EXPECT_EQ(replay_notice_text(whole, played), "") << tail;
  }
}

// The words of the moves one by one: move numbers checked where they stand, a half-move without
// its number the next one, comments skipped; the first word that is none of these stops the
// reading there, with its line, its half-move and the word as written.
TEST_F(TextImport, TheMovesAreReadWordByWord) {
  const std::string head = "Ana-Bob\r\nKelvoro101\r\n";
  const struct {
    std::string text;
    const char* moves;  // the half-moves read
    ReadingFault fault;
    int half_move, line;
    const char* word;
  } cases[] = {
      {head + " 1.c3-d4 f6-g5   g3-h4 g7-f6   3.b2-c3 b6-a5\r\n",
       "c3-d4 f6-g5 g3-h4 g7-f6 b2-c3 b6-a5", ReadingFault::kNone, 0, 0, ""},
      {head + "c3-d4 f6-g5 g3-h4\r\ng7-f6\r\n", "c3-d4 f6-g5 g3-h4 g7-f6", ReadingFault::kNone, 0,
       0, ""},
      {head + " c3-d4 f6-g5   2.g3-h4 g7-f6\r\n", "c3-d4 f6-g5 g3-h4 g7-f6", ReadingFault::kNone, 0,
       0, ""},
      {head + " 1. c3-d4 f6-g5 ; 2.b2-c3 was the book move\r\n% 2.b2-c3 (see p.5)\r\n 2. g3-h4\r\n",
       "c3-d4 f6-g5 g3-h4", ReadingFault::kNone, 0, 0, ""},
      {head + " 1.c3-d4 f6-g5 2-0 ; fin\r\n", "c3-d4 f6-g5", ReadingFault::kNone, 0, 0, ""},
      {head + " 1.c3-d4 f6-g5 2.\r\n", "c3-d4 f6-g5", ReadingFault::kNone, 0, 0, ""},
      {head + " 1.c3-d4 2.f6-g5\r\n", "c3-d4", ReadingFault::kNumberOutOfOrder, 1, 3, "2.f6-g5"},
      {head + " 1.c3-d4 f6-g5\r\n 3.g3-h4\r\n", "c3-d4 f6-g5", ReadingFault::kNumberOutOfOrder, 2,
       4, "3.g3-h4"},
      {head + " 1. 1.c3-d4\r\n", "", ReadingFault::kNumberOutOfOrder, 0, 3, "1.c3-d4"},
      {head + " 0.c3-d4\r\n", "", ReadingFault::kNumberOutOfOrder, 0, 3, "0.c3-d4"},
      {head + " 1.c3-d4 f6-g5 99999999999999999999.g3-h4\r\n", "c3-d4 f6-g5",
       ReadingFault::kNumberOutOfOrder, 2, 3, "99999999999999999999.g3-h4"},
      {head + " 1.c3-d4 f6-g5 1/2-1/2\r\n 2.g3-h4\r\n", "c3-d4 f6-g5",
       ReadingFault::kResultBeforeEnd, 2, 3, "1/2-1/2"},
      {head + " 1.c3-d4 bien\r\n", "c3-d4", ReadingFault::kNoHalfMove, 1, 3, "bien"},
      {head + " 1.c3-d4! f6-g5?? 2.g3-h4+\r\n", "c3-d4! f6-g5?? g3-h4+", ReadingFault::kNone, 0, 0,
       ""},
      {head + " 1.c3-d4 f6-g52.g3-h4\r\n", "c3-d4", ReadingFault::kNoHalfMove, 1, 3,
       "f6-g52.g3-h4"},
      {head + " 1.c3-d4 f6-g5\r\n\r\n% 2.b2-c3\r\n\r\n  2.g3-h4 zz\r\n", "c3-d4 f6-g5 g3-h4",
       ReadingFault::kNoHalfMove, 3, 7, "zz"},
      {head + " 1.c3-d4\r\nW:Wa1:Bb8\r\n", "c3-d4", ReadingFault::kNoHalfMove, 1, 4, "W:Wa1:Bb8"},
      {head + "Partie amicale\r\n 1.c3-d4\r\n", "", ReadingFault::kNoHalfMove, 0, 3, "Partie"},
      {"Ana-Bob 1.c3-d4 f6-g5 2.g3-h4 3.g7-f6\r\n", "c3-d4 f6-g5 g3-h4",
       ReadingFault::kNumberOutOfOrder, 3, 1, "3.g7-f6"},
      // Without the marker the words after the names line are read too.
      {"Ana-Bob\r\nTournoi 1.c3-d4\r\n", "", ReadingFault::kNoHalfMove, 0, 2, "Tournoi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ImportedGame game = parse_text_game(normalised_text(c.text), 0);
    std::string read;
    for (const ImportedHalfMove& m : game.moves) read += (read.empty() ? "" : " ") + m.text;
    EXPECT_EQ(read, c.moves);
    EXPECT_EQ(game.stop.fault, c.fault);
    if (c.fault == ReadingFault::kNone) continue;
    EXPECT_EQ(game.stop.half_move, c.half_move);
    EXPECT_EQ(game.stop.line, c.line);
    EXPECT_EQ(game.stop.word, c.word);
  }
}

// What the import says of the word it stops at: the half-move before it shown, or the game kept
// when it is the first.
TEST_F(TextImport, TheWordTheReadingStopsAtIsNamedWithItsLineAndHalfMove) {
  const std::string head = "Ana-Bob\r\nKelvoro101\r\n";
  const struct {
    std::string text;
    int replayed;
    std::string said;
  } cases[] = {
      {head + " 1.c3-d4 f6-g5\r\n\r\n  3.g3-h4\r\n", 2,
       "Numéro de coup hors de son ordre, ligne 5 : \"3.g3-h4\" à la place du demi-coup 3, du "
       "coup 2. La partie est reprise jusqu'au demi-coup 2."},
      {head + " 1.c3-d4 f6-g5 2.g3-h4 g7-f6 2-0 3.b2-c3\r\n", 4,
       "Résultat avant la fin de la partie, ligne 3 : \"2-0\" à la place du demi-coup 5. La "
       "partie est reprise jusqu'au demi-coup 4."},
      {head + " 1.c3-d4\r\n f6-g5 voir\r\n", 2,
       "Demi-coup 3 illisible ou impossible, ligne 4 : \"voir\". La partie est reprise jusqu'au "
       "demi-coup 2."},
      // White must take e5.
      {head + " 1.c3-d4 ; f6-g5\r\n f6-e5 2.b2-c3\r\n", 2,
       "Demi-coup 3 illisible ou impossible, ligne 4 : \"b2-c3\". La partie est reprise jusqu'au "
       "demi-coup 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ReplayResult r = import(c.text);
    EXPECT_EQ(r.replayed, c.replayed);
    EXPECT_EQ(r.failed, c.replayed);
    EXPECT_EQ(r.message, c.said);
    EXPECT_EQ(game_refusal_text(parse_text_game(normalised_text(c.text), 0)), "");
  }
  EXPECT_EQ(game_refusal_text(parse_text_game(normalised_text(head + "\r\n 2.c3-d4\r\n"), 0)),
            "Numéro de coup hors de son ordre, ligne 4 : \"2.c3-d4\" à la place du demi-coup 1, du "
            "coup 1. La partie en cours est gardée.");
  EXPECT_EQ(game_refusal_text(parse_text_game(normalised_text(head + " * 1.c3-d4\r\n"), 0)),
            "Résultat avant la fin de la partie, ligne 3 : \"*\" à la place du demi-coup 1. La "
            "partie en cours est gardée.");
}

// A blank line ends a game only before the names of another; after it, moves, a start line, a
// result or comments go on with the same game.
TEST_F(TextImport, ABlankLineEndsAGameOnlyBeforeTheNamesOfAnother) {
  const struct {
    const char* text;
    std::vector<std::string> games;  // each game's names and the number of its half-moves
  } cases[] = {
      {"A-B\r\n 1.c3-d4\r\n\r\nC-D\r\n 1.c3-d4\r\n", {"A B 1", "C D 1"}},
      {"A-B\r\n 1.c3-d4\r\n \t \r\nC-D\r\n 1.c3-d4\r\n", {"A B 1", "C D 1"}},
      {"A-B\r\n 1.c3-d4\r\n\r\n f6-g5\r\n\r\n\r\n  2.g3-h4\r\n", {"A B 3"}},
      {"A-B\r\n 1.c3-d4\r\n\r\n% C-D\r\n\r\n; E-F\r\nC-D\r\n 1.c3-d4\r\n", {"A B 1", "C D 1"}},
      {"A-B\r\nKelvoro101\r\n\r\nW:Wc3:Bf6\r\n\r\n 1.c3-d4\r\n", {"A B 1"}},
      {"A-B\r\n 1.c3-d4\r\n\r\n2-0\r\n", {"A B 1"}},
      {"A-B\r\n 1.c3-d4\r\n\r\nFin de la partie\r\n", {"A B 1"}},
      // Names followed by the marker begin a game, whatever they look like.
      {"A-B\r\n 1.c3-d4\r\n\r\nc3-d4  2-0\r\nKelvoro101\r\n 1.c3-d4\r\n", {"A B 1", "c3 d4 1"}},
      {"A-B\r\n 1.c3-d4\r\n\r\n% C-D \r\nKelvoro101\r\n 1.c3-d4\r\n", {"A B 1", "% C D 1"}},
      {"\r\n% un tournoi\r\n; A-B\r\nA-B\r\n 1.c3-d4\r\n", {"A B 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = normalised_text(c.text);
    const TextGameListing listing = list_text_games(text);
    EXPECT_EQ(listing.outside.fault, LayoutFault::kNone);
    std::vector<std::string> games;
    for (int i = 0; i < listing.game_count; ++i) {
      const ImportedGame game = parse_text_game(text, i);
      games.push_back(game.white + " " + game.black + " " + std::to_string(game.moves.size()));
    }
    EXPECT_EQ(games, c.games);
  }
  // The words of a line that holds no names are read as moves, and stop the game there.
  const ImportedGame ended =
      parse_text_game(normalised_text("A-B\r\n 1.c3-d4\r\n\r\nFin de la partie\r\n"), 0);
  EXPECT_EQ(ended.stop.fault, ReadingFault::kNoHalfMove);
  EXPECT_EQ(ended.stop.word, "Fin");
  EXPECT_EQ(ended.stop.line, 4);
}

// A result written after the names, as the export writes it or otherwise, is no part of a name;
// after the marker, the names line the export writes keeps its names whole.
TEST_F(TextImport, AResultAfterTheNamesIsNoPartOfThem) {
  const struct {
    const char* line;
    const char* black;
  } cases[] = {
      {"Ana-Bob  2-0", "Bob"},        {"Ana-Bob  1-0", "Bob"},  {"Ana-Bob  0-1", "Bob"},
      {"Ana-Bob  1/2-1/2", "Bob"},    {"Ana-Bob  *", "Bob"},    {"Ana-Bob  2:0", "Bob"},
      {"Ana-Bob  2-0   ", "Bob"},     {"Ana-Bob 1-1\t", "Bob"}, {"Ana-Bob", "Bob"},
      {"Ana-Bob   ", "Bob"},          {"Ana-Bob 1-0  ", "Bob"}, {"Ana-Bob-2-0", "Bob-2-0"},
      {"Ana-Bob  2-0x", "Bob  2-0x"},
  };
  for (const auto& c : cases) {
    for (const char* marker : {"\r\nKelvoro101", ""}) {
      SCOPED_TRACE(std::string(c.line) + (*marker ? ", marked" : ""));
      const ImportedGame game =
          parse_text_game(normalised_text(c.line + std::string(marker) + "\r\n 1.c3-d4\r\n"), 0);
      EXPECT_EQ(game.white, "Ana");
      // Without the marker, Black's name ends at its first hyphen.
      const std::string black = c.black;
      EXPECT_EQ(game.black, *marker ? black : black.substr(0, black.find('-')));
      EXPECT_EQ(game.moves.size(), 1u);
    }
  }
}

// A text of names and a start line alone imports its position, with or without the marker.
TEST_F(TextImport, NamesAndAStartLineAloneImportTheirPosition) {
  for (const char* text :
       {"Ana-Bob\r\nB:WKa1,c3:Bb6,Kf8\r\n", "Ana-Bob\r\nKelvoro101\r\nB:WKa1,c3:Bb6,Kf8\r\n",
        "Ana-Bob\r\n\r\n  B:WKa1,c3:Bb6,Kf8 ; posée\r\n"}) {
    SCOPED_TRACE(text);
    const std::string normalised = normalised_text(text);
    EXPECT_EQ(list_text_games(normalised).game_count, 1);
    EXPECT_TRUE(text_has_a_start_or_move(normalised));
    const ImportedGame game = parse_text_game(normalised, 0);
    EXPECT_EQ(game_refusal_text(game), "");
    EXPECT_EQ(fen_of(game.start), "B:WKa1,c3:Bb6,Kf8");
    const ReplayResult r = import(text);
    EXPECT_EQ(r.failed, -1) << r.message;
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(side_to_move, kBlack);
    EXPECT_EQ(player_name(black_name), "Bob");
  }
}

// A game of 250 half-moves, kings going to and fro, followed by a word: a result, a comment or a
// move number leave it whole; a word that is no half-move stops it after the 250th; a 251st
// half-move cuts it.
TEST_F(TextImport, AGameOfTwoHundredFiftyHalfMovesIsWholeWhateverWordFollows) {
  start_record_from("W:WKh2:BKa7");
  ListLines played_lines;
  play_chosen_moves(kMaxImportedPlies, played_lines, [](const std::vector<PathMove>& moves) {
    const int to[kSquares + 1] = {0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 28};
    for (size_t i = 0; i < moves.size(); ++i)
      if (moves[i].record.to == to[moves[i].record.from]) return static_cast<int>(i);
    return -1;
  });
  ASSERT_EQ(game_ply, kMaxImportedPlies);
  const std::vector<std::string> played = record_halves();
  const std::string text = game_export_text("Ana", "Bob", 3);
  const int last_line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const struct {
    const char* tail;
    int failed;  // -1 when the whole game is read
    bool cut;
  } cases[] = {
      {"", -1, false},
      {" 2-0", -1, false},
      {" ; fin", -1, false},
      {" 126.", -1, false},
      {"\r\n% 126.g1-h2", -1, false},
      {" fin", 250, false},
      {" 127.g1-h2", 250, false},
      {" 126.g1-h2", -1, true},
      {" h2-g1", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    std::string tailed = text.substr(0, text.size() - 2) + c.tail + "\r\n";
    const ImportedGame game = parse_text_game(normalised_text(tailed), 0);
    EXPECT_EQ(game.cut, c.cut);
    EXPECT_EQ(game.moves.size(), 250u);
    const ReplayResult r = import(tailed);
    EXPECT_EQ(r.replayed, 250);
    EXPECT_EQ(r.failed, c.failed) << r.message;
    EXPECT_EQ(record_halves(), played);
    EXPECT_EQ(replay_notice_text(game, r).empty(), !c.cut);
    if (c.failed >= 0) {
      EXPECT_TRUE(r.message.find("ligne " + std::to_string(last_line) + " : ") !=
                      std::string::npos &&
                  (r.message.find("à la place du demi-coup 251") != std::string::npos ||
                   r.message.find("Demi-coup 251 illisible ou impossible") == 0))
          << r.message;
    }
  }
}

// Games played from set-up positions, either side to move, men on their crowning rows included,
// exported in either naming and imported: the start line, then the record half-move by half-move.
TEST_F(TextImport, SetUpGamesComeBackHalfMoveByHalfMove) {
  const char* const starts[] = {
      "B:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,c3,a3:Bh6,f6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8",
      "W:WKa1,c3,e3,g3:Bb6,d6,f8,h6",
      "B:WKa1,c3,e3,g3:Bb6,d6,f8,h6",
      "W:We1,c1,d2,b2,a3:Be3,g5,e5,g7,e7,c7,h8,d8",
      "B:Wb8,c3,e3,g3:Bg1,d6,f6,Kh8",
  };
  for (const char* fen : starts) {
    for (unsigned seed : {1u, 2u, 3u}) {
      for (const SquareNameTable* names : {&square_names_algebraic, &square_names_numeric}) {
        SCOPED_TRACE(::testing::Message() << fen << ", seed " << seed
                                          << (names == &square_names_numeric ? ", numeric" : ""));
        use_square_names(square_names_algebraic);
        set_player_name(white_name, "Ana");
        set_player_name(black_name, "Bob");
        const FenPosition start = start_record_from(fen);
        ListLines played_lines;
        play_chosen_moves(80, played_lines, CaptureSeekingChoice(seed));
        ASSERT_GE(game_ply, 2);
        const std::vector<std::string> played = record_halves();
        const int plies = game_ply;
        const int last_side = side_to_move;
        use_square_names(*names);
        const std::string text = game_export_text("Ana", "Bob", 3);
        const std::string start_line = fen_of(start);
        ASSERT_EQ(text.find("Ana-Bob \r\nKelvoro101\r\n" + start_line + "\r\n 1."), 0u) << text;

        const ImportedGame game = parse_text_game(normalised_text(text), 0);
        EXPECT_TRUE(game.start_read);
        EXPECT_EQ(fen_of(game.start), fen_of(start));
        EXPECT_EQ(game_refusal_text(game), "");
        reset_to_start_position();
        start_imported_game(game);
        const ReplayResult r = replay_imported_game(game, lines);
        EXPECT_EQ(r.failed, -1) << r.message << "\n" << text;
        EXPECT_EQ(r.replayed, plies);
        EXPECT_EQ(record_halves(), played) << text;
        EXPECT_EQ(side_to_move, last_side);
        EXPECT_EQ(final_side_to_move, last_side);
        if (names == &square_names_algebraic) {
          EXPECT_EQ(lines.lines, played_lines.lines);
        }
      }
    }
  }
}

TEST_F(TextImport, AGameFromTheStartWithWhiteToMoveHasNoStartLine) {
  ListLines scratch;
  play_chosen_game(3, scratch, [](const std::vector<PathMove>& moves) {
    const std::string wanted[] = {"c3-d4", "f6-g5", "b2-c3"};
    for (size_t i = 0; i < moves.size(); ++i)
      if (written_path(moves[i], algebraic_name) == wanted[game_ply]) return static_cast<int>(i);
    return -1;
  });
  ASSERT_EQ(game_ply, 3);
  EXPECT_EQ(record_start_line(), "");
  EXPECT_EQ(game_export_text("Ana", "Bob", 2),
            "Ana-Bob  2-0\r\nKelvoro101\r\n 1.c3-d4 f6-g5   2.b2-c3  \r\n");
  // Stepped back to the start, or with no move, the same.
  game_ply = 0;
  EXPECT_EQ(game_export_text("Ana", "Bob", 3), "Ana-Bob \r\nKelvoro101\r\n");
}

TEST_F(TextImport, AStartLineThatGivesNoPositionRefusesTheGame) {
  const struct {
    const char* start;
    const char* refusal;  // null when the line is read
  } cases[] = {
      {"W:Wz9:Bb8", "Position de départ illisible : « W:Wz9:Bb8 ». La partie en cours est gardée."},
      {" B:Wa1,a1:Bb8 ",
       "Position de départ illisible : « B:Wa1,a1:Bb8 ». La partie en cours est gardée."},
      {"W:Wa1", "Position de départ illisible : « W:Wa1 ». La partie en cours est gardée."},
      {"w:Wc1:Bb8", nullptr},
      {"  B:WKd4:Bb8,h6  ", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const std::string text =
        std::string("Ana-Bob\r\nKelvoro101\r\n") + c.start + "\r\n 1.c1-d2\r\n";
    const ImportedGame game = parse_text_game(normalised_text(text), 0);
    EXPECT_EQ(game.start_read, c.refusal == nullptr);
    if (c.refusal != nullptr) {
      EXPECT_EQ(game_refusal_text(game), c.refusal);
    } else {
      EXPECT_EQ(game.start.side, std::string(c.start)[0] == 'w' ? kWhite : kBlack);
      EXPECT_EQ(game.moves.size(), 1u);
    }
  }
}

// The game of a text imports only when its first half-move is a legal move of its start: else
// it is refused as one without a move is, and says why.
TEST_F(TextImport, AGameWhoseFirstHalfMoveCannotBePlayedIsRefused) {
  const std::string kings_choice =
      "Ana-Bob\r\nKelvoro101\r\nW:We1,c1,d2,b2,a3:Be3,g5,e5,g7,e7,c7,h8,d8\r\n";
  const struct {
    std::string text;
    std::string refusal;
  } cases[] = {
      {"Ana-Bob\r\nKelvoro101\r\n 1.h8-a1 f6-g5\r\n",
       "Demi-coup 1 illisible ou impossible, ligne 3 : \"h8-a1\". La partie en cours est gardée."},
      {"Ana-Bob\r\nKelvoro101\r\n 1.f6-g5\r\n",
       "Demi-coup 1 illisible ou impossible, ligne 3 : \"f6-g5\". La partie en cours est gardée."},
      {kings_choice + " 1.d2xf4xb8\r\n",
       "Demi-coup 1 ambigu, ligne 4 : \"d2xf4xb8\" convient à plusieurs prises qui ne laissent "
       "pas la même position ; il faut en écrire toutes les cases d'arrivée. La partie en cours "
       "est gardée."},
      {"Ana-Bob\r\n 1.zz-yy\r\n",
       "Demi-coup 1 illisible ou impossible, ligne 2 : \"zz-yy\". La partie en cours est gardée."},
      {"Ana-Bob\r\n", "Cette partie ne contient aucun coup : la partie en cours est gardée."},
      {"Ana-Bob\r\nKelvoro101\r\n 1.zz-yy\r\n",
       "Demi-coup 1 illisible ou impossible, ligne 3 : \"zz-yy\". La partie en cours est gardée."},
      // Exported before its first half-move: a new game under its names.
      {"Ana-Bob\r\nKelvoro101\r\n", ""},
      // Played from the start line: the same half-move is legal there.
      {kings_choice + " 1.d2xf4xd6xb8\r\n", ""},
      {"Ana-Bob\r\nKelvoro101\r\n 1.c3-d4 h8-a1\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(game_refusal_text(parse_text_game(normalised_text(c.text), 0)), c.refusal);
  }
}

// A PDN file of our own and texts made of its parts: each leaves the layout somewhere, and none
// lists a game.
TEST_F(TextImport, TagPairsMovesForNamesAndSetUpGamesAreNotListed) {
  const std::string pdn =
      read_bytes(std::string(KELVORO_SOURCE_DIR) + "/tests/files/tournament.pdn");
  ASSERT_FALSE(pdn.empty());
  const std::string first_moves =
      pdn.substr(pdn.find("1. c3-d4"), pdn.find("\r\n\r\n[") - pdn.find("1. c3-d4"));
  const std::string set_up_game = pdn.substr(pdn.find("\r\n\r\n[") + 4);
  const std::string exported = exported_game(10, 3);
  std::string dated = exported;
  dated.insert(dated.find("Kelvoro101"), "[Date \"2016.5.25\"]\r\n");
  const NotListed cases[] = {
      {"the file", pdn, LayoutFault::kTagPair, 1, "[Event \"Tournoi d'essai\"]"},
      {"its first game's moves", first_moves, LayoutFault::kMovesForNames, 1,
       "1. c3-d4 f6-g5 2. b2-c3 g7-f6 3. c1-b2 b6-a5 4. g3-h4 a5-b4 5. a3xc5 d6xb4"},
      {"its set-up game", set_up_game, LayoutFault::kSetUpTag, 5, "[SetUp \"1\"]"},
      {"its set-up game without SetUp", set_up_game.substr(set_up_game.find("[FEN")),
       LayoutFault::kSetUpTag, 1, "[FEN \"B:WKa1,c3,e3,g3:Bb6,d6,f8,h6\"]"},
      {"an export, then the file", exported + "\r\n" + pdn, LayoutFault::kTagPair, 6,
       "[Event \"Tournoi d'essai\"]"},
      {"a date among the names and the moves", dated, LayoutFault::kTagPair, 2,
       "[Date \"2016.5.25\"]"},
      {"a half-move first", "c3-d4 f6-g5\r\n", LayoutFault::kMovesForNames, 1, "c3-d4 f6-g5"},
  };
  for (const NotListed& c : cases) expect_not_listed(c);
  // Names and moves on one line, and the layout's own texts, are read.
  for (const std::string& text :
       {std::string("Ana-Bob 1.c3-d4 f6-g5\r\n"), exported, exported + "\r\n" + exported})
    expect_listed(text);
  // Numbered moves after an empty line go on with the game above them.
  const std::string after_empty = normalised_text("Ana-Bob\r\n\r\n 1.c3-d4 f6-g5\r\n");
  EXPECT_EQ(list_text_games(after_empty).game_count, 1);
  EXPECT_EQ(parse_text_game(after_empty, 0).moves.size(), 2u);
}

TEST_F(TextImport, TheRefusalSaysWhereWhatAndWhatTheImportReads) {
  const std::string reads = kLayoutRead;
  EXPECT_EQ(layout_refusal_text({LayoutFault::kTagPair, 1, "[Event \"Tournoi d'essai\"]"}),
            "Ce fichier n'est pas lu : sa ligne 1 est un en-tête PDN, « [Event \"Tournoi "
            "d'essai\"] », à la place des noms des joueurs." +
                reads + " La partie en cours est gardée.");
  EXPECT_EQ(layout_refusal_text({LayoutFault::kMovesForNames, 3,
                                 " 1. c3-d4 f6-g5 2. b2-c3 g7-f6 3. c1-b2 b6-a5 4. g3-h4"}),
            "Ce fichier n'est pas lu : sa ligne 3 tient des coups, « 1. c3-d4 f6-g5 2. b2-c3 "
            "g7-f6 3. c1-b2 b… », à la place des noms des joueurs." +
                reads + " La partie en cours est gardée.");
  EXPECT_EQ(layout_refusal_text({LayoutFault::kSetUpTag, 14, "[SetUp \"1\"]"}),
            "Ce fichier n'est pas lu : sa ligne 14 commence une partie à partir d'une position "
            "posée, « [SetUp \"1\"] »." +
                reads +
                " Une partie à partir d'une position posée y donne sa position sur la ligne qui "
                "suit « Kelvoro101 », sous la forme « W:W…:B… ». La partie en cours est gardée.");
  // Without its outer blanks, cut after 40 characters, never inside one.
  const struct {
    const char* line;
    const char* shown;
  } cuts[] = {
      {"[White \"eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee\"]",
       "« [White \"eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee… »"},
      {"[White \"eeeeeeeeeeeeeeeeeeeeДмитрий Иванович Петров\"]",
       "« [White \"eeeeeeeeeeeeeeeeeeeeДмитрий Иван… »"},
      {"  [White \"eeeeeeeeeeeeeeeeeeeeeeeeeeeeee\"]  ",
       "« [White \"eeeeeeeeeeeeeeeeeeeeeeeeeeeeee\"] »"},
  };
  for (const auto& c : cuts)
    EXPECT_NE(layout_refusal_text({LayoutFault::kTagPair, 1, c.line}).find(c.shown),
              std::string::npos)
        << c.line;
}

// Variations and comments inside the moves, as players write them: the text leaves the layout
// at the line where the first of them opens, and no game is listed.
TEST_F(TextImport, VariationsAndCommentsAreNotListed) {
  const std::string head = "Ana-Bob\r\nKelvoro101\r\n";
  const std::string exported = exported_game(10, 3);
  const NotListed cases[] = {
      {"a variation", head + " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6)  2.e3-d4 c5xe3\r\n",
       LayoutFault::kVariation, 3, " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6)  2.e3-d4 c5xe3"},
      {"a nested variation",
       head + " 1.g3-h4 b6-c5  (2.c3-b4 (2.c3-d4 a7-b6) a7-b6)  2.e3-d4 c5xe3\r\n",
       LayoutFault::kVariation, 3,
       " 1.g3-h4 b6-c5  (2.c3-b4 (2.c3-d4 a7-b6) a7-b6)  2.e3-d4 c5xe3"},
      {"a variation over two lines", head + " 1.g3-h4 b6-c5  (2.c3-b4\r\n a7-b6)  2.e3-d4\r\n",
       LayoutFault::kVariation, 3, " 1.g3-h4 b6-c5  (2.c3-b4"},
      {"a comment", head + " 1.g3-h4 b6-c5\r\n{bien joué} 2.e3-d4 c5xe3\r\n", LayoutFault::kComment,
       4, "{bien joué} 2.e3-d4 c5xe3"},
      {"a comment holding a move number",
       head + " 1.g3-h4 b6-c5  {2.c3-b4 est meilleur}  2.e3-d4 c5xe3\r\n", LayoutFault::kComment, 3,
       " 1.g3-h4 b6-c5  {2.c3-b4 est meilleur}  2.e3-d4 c5xe3"},
      {"an unclosed parenthesis", head + " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6  2.e3-d4 c5xe3\r\n",
       LayoutFault::kUnclosedVariation, 3, " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6  2.e3-d4 c5xe3"},
      {"a parenthesis the game's end leaves open",
       head + " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6\r\n\r\nCid-Dan\r\n 1.c3-d4) f6-g5\r\n",
       LayoutFault::kUnclosedVariation, 3, " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6"},
      {"an unclosed brace", head + " 1.g3-h4 b6-c5\r\n 2.e3-d4 {c5xe3\r\n",
       LayoutFault::kUnclosedComment, 4, " 2.e3-d4 {c5xe3"},
      {"a parenthesis that closes nothing", head + " 1.g3-h4 b6-c5) 2.e3-d4 c5xe3\r\n",
       LayoutFault::kUnopenedBracket, 3, " 1.g3-h4 b6-c5) 2.e3-d4 c5xe3"},
      {"the second game's variation",
       exported + "\r\n" + head + " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6)\r\n", LayoutFault::kVariation, 8,
       " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6)"},
      {"a comment without the marker", "Ana-Bob\r\n 1.g3-h4 {!} b6-c5\r\n", LayoutFault::kComment,
       2, " 1.g3-h4 {!} b6-c5"},
      {"a variation on the names line", "Ana-Bob 1.g3-h4 (1.c3-d4) b6-c5\r\n",
       LayoutFault::kVariation, 1, "Ana-Bob 1.g3-h4 (1.c3-d4) b6-c5"},
      {"a tag pair holding a parenthesis", "Ana-Bob\r\n[Site \"Paris (FR)\"]\r\n 1.c3-d4\r\n",
       LayoutFault::kTagPair, 2, "[Site \"Paris (FR)\"]"},
      // Past the first 30 characters, the line is quoted from shortly before its bracket.
      {"a variation far on its line",
       head + " 1.g3-h4 b6-c5   2.c3-b4 a7-b6   3.b2-c3 (3.e3-d4 c5xe3)\r\n",
       LayoutFault::kVariation, 3, "…3.b2-c3 (3.e3-d4 c5xe3)"},
  };
  for (const NotListed& c : cases) expect_not_listed(c);
  // Brackets in the names are names.
  for (const char* text :
       {"Ana (FR)-{Bob}\r\nKelvoro101\r\n 1.g3-h4 b6-c5\r\n", "Ana (FR)-Bob\r\n 1.g3-h4 b6-c5\r\n"})
    expect_listed(text);
}

TEST_F(TextImport, TheRefusalOfAVariationOrACommentSaysWhatTheImportReads) {
  const std::string reads = std::string(kLayoutRead) +
                            " Il n'y lit ni variante entre parenthèses ni commentaire entre "
                            "accolades. La partie en cours est gardée.";
  const struct {
    LayoutFault fault;
    const char* line;
    std::string said;
  } cases[] = {
      {LayoutFault::kVariation, " 1.g3-h4 (2.c3-b4) ",
       "sa ligne 3 tient une variante entre parenthèses, « 1.g3-h4 (2.c3-b4) »."},
      {LayoutFault::kComment, "{2.c3-b4}",
       "sa ligne 3 tient un commentaire entre accolades, « {2.c3-b4} »."},
      {LayoutFault::kUnclosedVariation, "1.g3-h4 (2.c3-b4",
       "sa ligne 3 ouvre une parenthèse que la partie ne referme pas, « 1.g3-h4 (2.c3-b4 »."},
      {LayoutFault::kUnclosedComment, "1.g3-h4 {",
       "sa ligne 3 ouvre une accolade que la partie ne referme pas, « 1.g3-h4 { »."},
      {LayoutFault::kUnopenedBracket, "1.g3-h4)",
       "sa ligne 3 ferme une parenthèse ou une accolade qui n'a pas été ouverte, « 1.g3-h4) »."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(layout_refusal_text({c.fault, 3, c.line}),
              "Ce fichier n'est pas lu : " + c.said + reads);
  // Control characters of a quoted line show as marks.
  EXPECT_NE(layout_refusal_text({LayoutFault::kComment, 1, std::string("{a\0b\x1B}", 6)})
                .find("« {a?b?} »"),
            std::string::npos);
}

// From and to alone name a capture only when the captures they fit leave one board; else the
// half-move is refused as ambiguous and the replay stops before it.
TEST_F(TextImport, FromAndToAloneFittingCapturesThatLeaveOtherBoardsAreRefused) {
  const std::string two_ways_to_a5 = "W:We1,a1,h2,d2,g3,e3,a3,b4,h6,Kh8:Bd6,b6,g7,e7,a7";
  const std::string two_ways_to_c1 = "W:WKa3:Bd2,e5,b6,f6,b4";
  const std::string ambiguous =
      " convient à plusieurs prises qui ne laissent pas la même position ; il faut en écrire "
      "toutes les cases d'arrivée. ";
  const struct {
    std::string start, moves;
    int replayed;
    std::string message;
    int taken;  // by the last half-move played
  } cases[] = {
      {two_ways_to_a5, "1.h8xa5", 0, "Demi-coup 1 ambigu, ligne 4 : \"h8xa5\"" + ambiguous, 0},
      {two_ways_to_a5, "1.h8xe5xc7xa5", 1, "", 3},
      {two_ways_to_a5, "1.h8xc7xa5", 1, "", 3},
      {two_ways_to_c1, "1.a3xc1", 0, "Demi-coup 1 ambigu, ligne 4 : \"a3xc1\"" + ambiguous, 0},
      {two_ways_to_c1, "1.a3xe7xc1", 1, "", 3},
      // The same four pieces either way round: one board.
      {"W:WKc3:Bb4,b6,d6,d4", "1.c3xc3", 1, "", 4},
      // The whole path of a capture of one piece, a longer capture joining them too.
      {"W:WKd4:Be5,g7,c7,e3,e7", "1.d4xf2", 1, "", 1},
      // White's first half-move, after Black's.
      {"B:WKa3:Bd2,e5,b6,f6,b4,h8", "1.h8-g7 a3xc1", 1,
       "Demi-coup 2 ambigu, ligne 4 : \"a3xc1\"" + ambiguous, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + " " + c.moves);
    const std::string text = "Ana-Bob\r\nKelvoro101\r\n" + c.start + "\r\n " + c.moves + "\r\n";
    const ReplayResult r = import(text);
    EXPECT_EQ(r.replayed, c.replayed) << r.message;
    if (c.message.empty()) {
      EXPECT_EQ(r.failed, -1) << r.message;
      EXPECT_EQ(game_history[game_ply].capture_count, c.taken);
    } else {
      EXPECT_EQ(r.message.find(c.message), 0u) << r.message;
    }
    const ImportedGame game = parse_text_game(normalised_text(text), 0);
    EXPECT_EQ(game_refusal_text(game).empty(), c.replayed > 0) << game_refusal_text(game);
  }
}

// Games with every capture written by its from and to squares alone, from the start and from
// positions with kings, half of the captures that from and to do not tell apart chosen: each
// comes back half-move by half-move, or stops at a half-move whose squares fit captures leaving
// different boards, having played the half-moves before it. Never another game.
TEST_F(TextImport, CapturesWrittenByFromAndToAloneNeverReadAsAnotherGame) {
  const char* const starts[] = {
      "W:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,c3,a3:Bh6,f6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8",
      "W:WKa1,Kh2,c3,e3,g3,b2,d2:Bb6,d6,f6,h6,a7,c7,e7,Kb8,Kg7",
      "B:WKc1,a3,e3,g3,f2:Bb6,d6,f6,Kh6,a7,Kd8,e7",
      // White's king on h8 has two ways to a5; on a3, two ways to c1 once Black has moved.
      "W:We1,a1,h2,d2,g3,e3,a3,b4,h6,Kh8:Bd6,b6,g7,e7,a7",
      "B:WKa3,g1:Bd2,e5,b6,f6,b4,h8",
  };
  auto untold = [](const std::vector<PathMove>& moves, const PathMove& m) {
    return m.record.count != 0 && read_written_move(moves, {m.record.from, m.record.to}).several;
  };
  int refused = 0, passed_untold = 0;
  for (const char* fen : starts) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(::testing::Message() << fen << ", seed " << seed);
      const FenPosition start = start_record_from(fen);
      ListLines played_lines;
      CaptureSeekingChoice others(seed);
      unsigned state = seed;
      bool met_untold = false;
      play_chosen_moves(120, played_lines, [&](const std::vector<PathMove>& moves) {
        std::vector<int> picks;
        for (size_t i = 0; i < moves.size(); ++i)
          if (untold(moves, moves[i])) picks.push_back(static_cast<int>(i));
        met_untold = met_untold || !picks.empty();
        state = state * 1103515245u + 12345u;
        if (!picks.empty() && (state >> 16) % 2 == 0) return picks[(state >> 17) % picks.size()];
        return others(moves);
      });
      const std::vector<std::string> played = record_halves();
      std::vector<HistorySnapshot> record(game_history, game_history + game_length + 1);
      std::string text = "Ana-Bob\r\nKelvoro101\r\n" + fen_of(start) + "\r\n";
      for (int k = 1; k <= game_length; ++k) {
        text += k % 2 == 1 ? " " + std::to_string(k / 2 + 1) + "." : std::string(" ");
        text += move_text(record[k].from, record[k].to, record[k].capture_count);
      }
      const ReplayResult r = import(text + "\r\n");
      const std::vector<std::string> read = record_halves();
      if (r.failed == -1) {
        EXPECT_EQ(read, played);
        passed_untold += met_untold;
        continue;
      }
      ++refused;
      ASSERT_EQ(r.failed, r.replayed);
      EXPECT_EQ(r.message.find("Demi-coup " + std::to_string(r.failed + 1) + " ambigu"), 0u)
          << r.message;
      for (int k = 0; k <= r.replayed; ++k) EXPECT_EQ(read[k], played[k]) << k;
      // The refused half-move's squares do fit captures leaving different boards there.
      Board before{};
      std::memcpy(before + 1, record[r.failed].squares, kSquares);
      before[0] = kOffBoard;
      const HistorySnapshot& next = record[r.failed + 1];
      const int side = is_white_piece(before[next.from]) ? kWhite : kBlack;
      EXPECT_TRUE(
          read_written_move(legal_path_moves_of(before, side), {next.from, next.to}).several);
    }
  }
  EXPECT_GT(refused, 0) << "choose games with such a capture";
  EXPECT_GT(passed_untold, 0) << "choose games that pass such a capture by";
}

// A set-up position exported before its first half-move, either side to move, one whose side to
// move has no move included, comes back as itself.
TEST_F(TextImport, ASetUpPositionWithoutAHalfMoveComesBack) {
  const char* const starts[] = {
      "W:WKa1,c3,e3,g3:Bb6,d6,f8,h6",
      "B:WKa1,c3,e3,g3:Bb6,d6,f8,h6",
      "B:Wg1,e1,c1,a1,h2,f2,d2,b2,g3,e3,c3,a3:Bh6,f6,d6,b6,g7,e7,c7,a7,h8,f8,d8,b8",
      "W:Wh2:Bg3,f4",  // White has no move
      "B:Wc3:B",       // Black has no piece
  };
  for (const char* fen : starts) {
    SCOPED_TRACE(fen);
    const FenPosition start = start_record_from(fen);
    const std::string text = game_export_text("Ana", "Bob", 3);
    EXPECT_EQ(text, "Ana-Bob \r\nKelvoro101\r\n" + fen_of(start) + "\r\n");
    const std::string normalised = normalised_text(text);
    EXPECT_TRUE(text_has_a_start_or_move(normalised));
    const ImportedGame game = parse_text_game(normalised, 0);
    EXPECT_EQ(game_refusal_text(game), "");
    reset_to_start_position();
    start_imported_game(game);
    const ReplayResult r = replay_imported_game(game, lines);
    EXPECT_EQ(r.failed, -1);
    EXPECT_EQ(r.replayed, 0);
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(game_length, 0);
    EXPECT_EQ(side_to_move, start.side);
    EXPECT_EQ(std::memcmp(shown_board + 1, start.board + 1, kSquares), 0);
    EXPECT_EQ(std::memcmp(game_history[0].squares, start.board + 1, kSquares), 0);
    EXPECT_EQ(record_start_line(), fen_of(start));
  }
  // A start line followed by a half-move that cannot be read is refused by that half-move.
  EXPECT_EQ(game_refusal_text(parse_text_game(
                normalised_text("Ana-Bob\r\nKelvoro101\r\nW:Wc3:Bf6\r\n 1.zz-yy\r\n"), 0)),
            "Demi-coup 1 illisible ou impossible, ligne 4 : \"zz-yy\". La partie en cours est "
            "gardée.");
}

// The export's own texts come back whatever the names: after the marker the first line holds
// the names alone.
TEST_F(TextImport, ExportsComeBackWhateverTheirNames) {
  const struct {
    const char* white;
    const char* black;
    const char* white_read;  // as the format gives them back
    const char* black_read;
  } cases[] = {
      {"[FR] Ana", "Bob", "[FR] Ana", "Bob"},
      {"c3", "d4", "c3", "d4"},
      {"1", "2", "1", "2"},
      {"1.Ana", "Bob", "1.Ana", "Bob"},
      {"Ana (FR)", "{Bob}", "Ana (FR)", "{Bob}"},
      {"Ana", "Jean-Pierre", "Ana", "Jean-Pierre"},
      {"Bob", "Ana  1-1", "Bob", "Ana  1-1"},
      {"W:Wa1", "Kelvoro101", "W:Wa1", "Kelvoro101"},
      {"", "", "", ""},
      // White's name ends at the first hyphen.
      {"Jean-Pierre", "Bob", "Jean", "Pierre-Bob"},
  };
  for (const auto& c : cases) {
    for (int result : {2, 1, 0, 3}) {
      SCOPED_TRACE(::testing::Message() << c.white << " - " << c.black << ", result " << result);
      play_test_game(13, 5);
      expected = recorded(game_ply);
      const int plies = game_ply;
      const std::string text = game_export_text(c.white, c.black, result);
      const TextGameListing listing = list_text_games(normalised_text(text));
      EXPECT_EQ(listing.outside.fault, LayoutFault::kNone);
      ASSERT_EQ(listing.game_count, 1);
      EXPECT_EQ(listing.white_names[0], c.white_read);
      const ReplayResult r = import(text);
      EXPECT_EQ(r.failed, -1) << r.message;
      EXPECT_EQ(r.replayed, plies);
      EXPECT_EQ(recorded(game_ply), expected);
      EXPECT_EQ(player_name(white_name), c.white_read);
      EXPECT_EQ(player_name(black_name), c.black_read);
    }
  }
  // Without the marker, the same first lines are refused as they were.
  for (const char* line : {"[FR] Ana-Bob", "c3-d4", "1-2", "1.Ana-Bob"}) {
    const TextGameListing listing =
        list_text_games(normalised_text(std::string(line) + "\r\n 1.c3-d4 f6-g5\r\n"));
    EXPECT_NE(listing.outside.fault, LayoutFault::kNone) << line;
  }
}

TEST_F(TextImport, FilesThatAreNoTextAreRefusedAsSuch) {
  const std::string reads = std::string(" ; l'import lit les textes en UTF-8 ou en Windows-1252.") +
                            kLayoutRead + " La partie en cours est gardée.";
  const std::string binary = "Ana-Bob\r\n\x89PNG" + std::string(4, '\0') + " 1.c3-d4";
  std::string utf16;
  for (char c : std::string("Ana-Bob\r\n 1.c3-d4\r\n")) utf16 += std::string{c, '\0'};
  const struct {
    std::string bytes;
    std::string refusal;
  } cases[] = {
      {binary,
       "Ce fichier n'est pas un texte que l'import sait lire : il tient des octets nuls, "
       "comme un fichier binaire" +
           reads},
      {"\xFF\xFE" + utf16,
       "Ce fichier n'est pas un texte que l'import sait lire : il est écrit en UTF-16" + reads},
      {"\xFE\xFF" + utf16.substr(1) + '\0',
       "Ce fichier n'est pas un texte que l'import sait lire : il est écrit en UTF-16" + reads},
      {"\xEF\xBB\xBF"
       "Ana-Bob\r\n 1.c3-d4\r\n",
       ""},
      {"\xC9lodie-Bob\x1A\r\n 1.c3-d4\r\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(unreadable_text_refusal(c.bytes), c.refusal);
}

}  // namespace
