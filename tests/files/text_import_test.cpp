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
      {"Ana-Bob  2-0", "Ana", "Bob"}, {"Ana-Bob ", "Ana", "Bob"},
      {"Ana-Bob", "Ana", "Bob"},      {"Anastasia Konstantinova-B", "Anastasia Konstanti", "B"},
      {"No names here", "", ""},      {"\xC9lodie-Z\xFC", "Élodie", "Zü"},  // Windows-1252 bytes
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
  set_import_lists(game);
  EXPECT_EQ(import_move_count, 250);
  EXPECT_EQ(import_from_squares[249], 11);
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
        FenPosition start;
        std::string error;
        ASSERT_TRUE(parse_fen(fen, start, error)) << error;
        use_square_names(square_names_algebraic);
        set_player_name(white_name, "Ana");
        set_player_name(black_name, "Bob");
        reset_to_start_position();
        std::memcpy(search_board, start.board, sizeof(Board));
        std::memcpy(shown_board, start.board, sizeof(Board));
        side_to_move = static_cast<uint8_t>(start.side);
        restart_record_from_board();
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
       "Demi-coup 1 illisible ou impossible : \"h8-a1\". La partie en cours est gardée."},
      {"Ana-Bob\r\nKelvoro101\r\n 1.f6-g5\r\n",
       "Demi-coup 1 illisible ou impossible : \"f6-g5\". La partie en cours est gardée."},
      {kings_choice + " 1.d2xf4xb8\r\n",
       "Demi-coup 1 ambigu : \"d2xf4xb8\" convient à plusieurs prises qui ne laissent pas la "
       "même position ; il faut en écrire toutes les cases d'arrivée. La partie en cours est "
       "gardée."},
      {"Ana-Bob\r\nKelvoro101\r\n 1.zz-yy\r\n",
       "Cette partie ne contient aucun coup : la partie en cours est gardée."},
      {"Ana-Bob\r\nKelvoro101\r\n", "Cette partie ne contient aucun coup : la partie en cours est gardée."},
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
  const std::string pdn = read_bytes(std::string(KELVORO_SOURCE_DIR) + "/tests/files/tournament.pdn");
  ASSERT_FALSE(pdn.empty());
  const std::string first_moves = pdn.substr(pdn.find("1. c3-d4"), pdn.find("\r\n\r\n[") - pdn.find("1. c3-d4"));
  const std::string set_up_game = pdn.substr(pdn.find("\r\n\r\n[") + 4);
  const std::string exported = exported_game(10, 3);
  std::string dated = exported;
  dated.insert(dated.find("Kelvoro101"), "[Date \"2016.5.25\"]\r\n");
  const struct {
    const char* what;
    std::string text;
    LayoutFault fault;
    int line;
    std::string line_text;
  } cases[] = {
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
      {"numbered moves after an empty line", "Ana-Bob\r\n\r\n 1.c3-d4 f6-g5\r\n",
       LayoutFault::kMovesForNames, 3, " 1.c3-d4 f6-g5"},
      {"a half-move first", "c3-d4 f6-g5\r\n", LayoutFault::kMovesForNames, 1, "c3-d4 f6-g5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TextGameListing listing = list_text_games(normalised_text(c.text));
    EXPECT_EQ(listing.outside.fault, c.fault);
    EXPECT_EQ(listing.outside.line, c.line);
    EXPECT_EQ(listing.outside.text, c.line_text);
    EXPECT_EQ(listing.game_count, 0);
    EXPECT_TRUE(listing.white_names.empty());
  }
  // Names and moves on one line, and the layout's own texts, are read.
  for (const std::string& text :
       {std::string("Ana-Bob 1.c3-d4 f6-g5\r\n"), exported, exported + "\r\n" + exported}) {
    const TextGameListing listing = list_text_games(normalised_text(text));
    EXPECT_EQ(listing.outside.fault, LayoutFault::kNone) << text;
    EXPECT_GE(listing.game_count, 1) << text;
  }
}

TEST_F(TextImport, TheRefusalSaysWhereWhatAndWhatTheImportReads) {
  const std::string reads =
      " L'import lit le format de « Créer un fichier texte » : les noms « Blanc-Noir » sur la "
      "première ligne de chaque partie, puis les coups numérotés.";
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

}  // namespace

