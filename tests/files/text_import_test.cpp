#include "files/text_import.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "files/text_export.h"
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
    for (int landing : moves[i].landings) capital += "-" + capitals(landing);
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
    if (k % 2 == 0) capital += " " + std::to_string(k / 2 + 1) + ".";
    capital += capitals(moves[k].from);
    for (size_t l = 0; l < moves[k].landings.size(); ++l) {
      int landing = moves[k].landings[l];
      if (k == i && l == 0) landing = landing == 1 ? 2 : 1;  // a square it does not land on
      capital += "-" + capitals(landing);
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
  for (int i = 0; i < 53; ++i) text += "Joueur" + std::to_string(i) + "-B\r\n 1.c3-d4\r\n\r\n";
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
  for (int i = 1; i <= 200; ++i) text += " " + std::to_string(i) + ".c3-d4 f6-e5";
  const ImportedGame game = parse_text_game(normalised_text(text), 0);
  EXPECT_EQ(game.moves.size(), 250u);
  set_import_lists(game);
  EXPECT_EQ(import_move_count, 250);
  EXPECT_EQ(import_from_squares[249], 11);
}

}  // namespace
