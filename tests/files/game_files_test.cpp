/*
 * Checks load_game_file and save_game_file against the fixed game image of 22440 bytes of 88-byte
 * slots numbered 0 to 254, followed by the ply on show at 22440 and the side to move at 22441.
 * Within a slot, byte 1 onwards holds the 32 squares, and the following bytes hold the capture
 * count, the from and to squares, the two clocks, the two 20-byte names and the computer's colour.
 * The game settings sit at fixed offsets in the last slots. Damaged images are written into a
 * fresh folder and must be refused with one French message while every global stays as it was.
 * Edge values, the program's own saves and the shipped files must load, and some must write back
 * byte for byte. File-step failures are injected with PlannedFileSteps to check that a failed save
 * keeps the old file and leaves no temporary behind.
 */
#include "files/game_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "platform/files.h"
#include "playing/levels.h"
#include "record/game_record.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/recorded_game.h"
#include "support/test_folder.h"

namespace {

// Every message load or save routes to engine_host.show_error, in order, so a test can check that
// exactly one was shown and what it said.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

class GameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_errors.clear();
    // The hook is cleared again in TearDown so no later test writes into this vector.
    engine_host.show_error = record_error;
    folder = fresh_test_folder().string();
    std::memset(game_history, 0, sizeof game_history);
    // Slot 0's header must hold kOffBoard before a save, as it does in a live game.
    game_history[0].header = kOffBoard;
    apply_game_settings({300, 330, 10, 13, kDutch});
  }
  void TearDown() override { engine_host.show_error = nullptr; }

  // A damage done to a good file and the fault the refusal names.
  struct Damage {
    const char* what;
    void (*apply)(std::string&);
    const char* fault;
  };

  // Loads the good file damaged: refused, with the file and the fault named, and the game in
  // memory as it was.
  void expect_refused(const std::string& good, const Damage& d) {
    SCOPED_TRACE(d.what);
    std::string bytes = good;
    d.apply(bytes);
    write_bytes(path("bad.dam"), bytes);
    // Sentinel state unlike anything in the file: if the refusal copied any part of the image,
    // slot 5's from square, ply 9 or these settings would change.
    std::memset(game_history, 0, sizeof game_history);
    game_history[5].from = 77;
    game_ply = 9;
    side_to_move = kWhite;
    apply_game_settings({1, 2, 3, 4, kItalian});
    shown_errors.clear();
    EXPECT_FALSE(load_game_file(path("bad.dam")));
    EXPECT_EQ(shown_errors.size(), 1u);
    // Stops before indexing an empty vector; the count failure is already recorded.
    if (shown_errors.size() != 1) return;
    EXPECT_EQ(shown_errors[0], std::string("Fichier de partie endommagé : bad.dam, ") + d.fault);
    EXPECT_EQ(game_history[5].from, 77);
    // The good file's slot 1 has a move in it, so a zero here shows that no slot was taken from
    // the refused image.
    EXPECT_EQ(game_history[1].from, 0);
    EXPECT_EQ(game_ply, 9);
    const GameSettings s = current_game_settings();
    EXPECT_EQ(s.soft_budget, 1);
    EXPECT_EQ(s.level, 4);
    EXPECT_EQ(s.language, kItalian);
  }

  // A short game: three half-moves from the start position with Black to move, the second on
  // show, Black to move.
  void make_game() {
    place_start_position();
    start_record(kBlack);
    ASSERT_EQ(play_half_moves({"f6-e5", "c3-d4", "e5xc3"}), 3);
    for (int k = 0; k <= 3; ++k) {
      // Distinct clocks in each of slots 0 to 3 let the byte-wise comparison after loading catch a
      // swapped or shifted field.
      game_history[k].white_clock = 100 * k;
      game_history[k].black_clock = 70000 + k;
      std::strcpy(game_history[k].white_name, "Zoé");
      std::strcpy(game_history[k].black_name, "Kelvoro");
    }
    game_ply = 2;
    side_to_move = kBlack;
  }

  std::string path(const char* name) const { return folder + "/" + name; }
  std::string folder;
};

TEST_F(GameFiles, RoundTripBringsBackRecordPlySideAndSettings) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  GameHistory saved;
  // Kept to compare slots 1 to 3 once the globals are wiped and reloaded.
  std::memcpy(saved, game_history, sizeof saved);
  ASSERT_TRUE(save_game_file(path("round.dam")));
  const std::string image = read_bytes(path("round.dam"));
  ASSERT_EQ(image.size(), 22442u);
  // Byte 0 holds the game length, 3 here; the header that kOffBoard occupies in memory is not
  // stored there.
  EXPECT_EQ(image[0], 3);
  EXPECT_EQ(image[22440], 2);
  EXPECT_EQ(image[22441], 1);
  EXPECT_EQ(static_cast<uint8_t>(image[22386]), kDutch);
  EXPECT_EQ(static_cast<uint8_t>(image[22387]), 13);
  // The soft budget is stored little-endian: 300 gives 44 then 1.
  EXPECT_EQ(static_cast<uint8_t>(image[22388]), 300 % 256);
  EXPECT_EQ(static_cast<uint8_t>(image[22389]), 300 / 256);
  // A successful save must not leave its temporary beside the file.
  EXPECT_FALSE(std::filesystem::exists(path("round.dam.tmp")));

  std::memset(game_history, 0, sizeof game_history);
  game_ply = 0;
  side_to_move = kWhite;
  apply_game_settings(kDefaultGameSettings);
  ASSERT_TRUE(load_game_file(path("round.dam")));
  // This completes the read: it sets up the boards, the length and the final side, which the
  // checks below depend on.
  finish_game_read_state();
  EXPECT_TRUE(shown_errors.empty());
  EXPECT_EQ(game_length, 3);
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(side_to_move, kBlack);
  // The record began with Black to move and three half-moves were played, so White moves after the
  // last one.
  EXPECT_EQ(final_side_to_move, kWhite);
  EXPECT_EQ(game_history[0].header, kOffBoard);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(std::memcmp(&game_history[k], &saved[k], sizeof saved[k]), 0) << k;
  // The search board is rebuilt from the shown ply's slot, slot 2, not the last one.
  EXPECT_EQ(std::memcmp(search_board + 1, saved[2].squares, 32), 0);
  EXPECT_EQ(std::memcmp(shown_board, search_board, sizeof shown_board), 0);
  EXPECT_EQ(soft_time_budget, 300);
  EXPECT_EQ(hard_time_budget, 330);
  EXPECT_EQ(minutes_per_30_moves, 10);
  EXPECT_EQ(level_code, 13);
  EXPECT_EQ(language, kDutch);
  // Loading sets skip_pondering to 1.
  EXPECT_EQ(skip_pondering, 1);
}

TEST_F(GameFiles, ZeroBudgetsBringTheDefaults) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  ASSERT_TRUE(save_game_file(path("lesson.dam")));
  std::string image = read_bytes(path("lesson.dam"));
  // Zeroes the four bytes of the hard budget at 22392, and so the settings fall back to the
  // defaults checked below.
  for (int i = 0; i < 4; ++i) image[22392 + i] = 0;
  // A language byte of 9 would be refused if read, so loading it cleanly shows it is skipped.
  image[22386] = 9;  // not read when the settings are not the file's own
  write_bytes(path("lesson.dam"), image);
  ASSERT_TRUE(load_game_file(path("lesson.dam")));
  const GameSettings s = current_game_settings();
  EXPECT_EQ(s.soft_budget, 160);
  EXPECT_EQ(s.hard_budget, 178);
  EXPECT_EQ(s.minutes, 3);
  EXPECT_EQ(s.level, 5);
  EXPECT_EQ(s.language, kEnglish);
}

TEST_F(GameFiles, DamagedFilesAreRefusedAndChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  ASSERT_TRUE(save_game_file(path("good.dam")));
  const std::string good = read_bytes(path("good.dam"));
  const Damage damages[] = {
      {"short", [](std::string& b) { b.resize(22000); }, "taille de 22000 octets au lieu de 22442"},
      {"long", [](std::string& b) { b.push_back('\0'); },
       "taille de 22443 octets au lieu de 22442"},
      {"empty", [](std::string& b) { b.clear(); }, "taille de 0 octets au lieu de 22442"},
      {"square code 5", [](std::string& b) { b[88 * 2 + 7] = 5; }, "case 7 du coup 2 invalide"},
      {"square code 15", [](std::string& b) { b[88 * 200 + 32] = 15; },
       "case 32 du coup 200 invalide"},
      {"ply beyond length", [](std::string& b) { b[22440] = 4; }, "coup 4 au-delà de la partie"},
      {"length beyond 252", [](std::string& b) { b[0] = static_cast<char>(253), b[22440] = 1; },
       "longueur de partie 253 invalide"},
      {"side 2", [](std::string& b) { b[22441] = 2; }, "trait invalide"},
      {"white name without end", [](std::string& b) { std::memset(&b[88 + 44], 'a', 20); },
       "nom de joueur sans fin du coup 1"},
      {"black name without end", [](std::string& b) { std::memset(&b[88 * 254 + 64], 'b', 20); },
       "nom de joueur sans fin du coup 254"},
      // The byte after each name field 0: a reader that looks one byte past the field would
      // take it as the name's end.
      {"white name without end, black name empty",
       [](std::string& b) {
         std::memset(&b[88 + 44], 'a', 20);
         b[88 + 64] = 0;
       },
       "nom de joueur sans fin du coup 1"},
      {"black name without end, computer byte 0",
       [](std::string& b) {
         std::memset(&b[88 * 2 + 64], 'b', 20);
         b[88 * 2 + 84] = 0;
       },
       "nom de joueur sans fin du coup 2"},
      {"language 6", [](std::string& b) { b[22386] = 6; }, "langue invalide"},
  };
  for (const Damage& d : damages) expect_refused(good, d);
}

TEST_F(GameFiles, MissingFileShowsTheErrorBox) {
  game_ply = 7;
  EXPECT_FALSE(load_game_file(path("no such game.dam")));
  ASSERT_EQ(shown_errors.size(), 1u);
  // A missing file gets its own message, again with the name only.
  EXPECT_EQ(shown_errors[0], "Fichier introuvable : no such game.dam");
  EXPECT_EQ(game_ply, 7);
}

TEST_F(GameFiles, FailedSaveLeavesTheOldFile) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  ASSERT_TRUE(save_game_file(path("kept.dam")));
  const std::string before = read_bytes(path("kept.dam"));
  // The temporary file cannot be created.
  game_ply = 1;
  {
    // The failure plan lasts only for this scope, so the later reads of the file work normally.
    const PlannedFileSteps planned({.failing = FileStep::Create});
    EXPECT_FALSE(save_game_file(path("kept.dam")));
  }
  ASSERT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(shown_errors[0], "Impossible d'écrire le fichier kept.dam");
  EXPECT_EQ(read_bytes(path("kept.dam")), before);
}

// A write that fails after the temporary was made says so, and leaves the old file; a stale
// temporary of a killed save is replaced, never left beside the file.
TEST_F(GameFiles, FailedWriteSaysItAndStaleTemporariesGo) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  ASSERT_TRUE(save_game_file(path("kept.dam")));
  const std::string before = read_bytes(path("kept.dam"));
  // Each later step of the save is failed in turn: writing the temporary, syncing it and renaming
  // it over the old file.
  for (const FileStep step : {FileStep::Write, FileStep::Sync, FileStep::Rename}) {
    SCOPED_TRACE(file_step_name(step));
    shown_errors.clear();
    game_ply = 1;
    {
      const PlannedFileSteps planned({.failing = step});
      EXPECT_FALSE(save_game_file(path("kept.dam")));
    }
    ASSERT_EQ(shown_errors.size(), 1u);
    EXPECT_EQ(shown_errors[0], "Impossible d'écrire le fichier kept.dam");
    EXPECT_EQ(read_bytes(path("kept.dam")), before);
    for (const auto& e : std::filesystem::directory_iterator(folder))
      EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
  // A temporary from an interrupted save, named as the save names its own; the dot-name check at
  // the end expects it gone.
  write_bytes(path(step_name("kept.dam", "0123456789", kTemporaryKind).c_str()),
              "left by a killed save");
  // A user's file that merely ends in .tmp is not a temporary of the save and must be left alone.
  write_bytes(path("kept.dam.tmp"), "the user's");
  game_ply = 2;
  ASSERT_TRUE(save_game_file(path("kept.dam")));
  EXPECT_EQ(read_bytes(path("kept.dam")).size(), 22442u);
  // Byte 22440 shows that the save really wrote, with the ply changed to 2.
  EXPECT_EQ(read_bytes(path("kept.dam"))[22440], 2);
  EXPECT_EQ(read_bytes(path("kept.dam.tmp")), "the user's");
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(GameFiles, ShippedLastGameIsANewGameAtLevelFiveInEnglish) {
  // The shipped last-game file is a plain new game at the default settings.
  ASSERT_TRUE(load_game_file(std::string(KELVORO_GAME_DIR) + "/last32.dam"));
  finish_game_read_state();
  EXPECT_TRUE(shown_errors.empty());
  EXPECT_EQ(game_length, 0);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(side_to_move, kWhite);
  for (int s = 1; s <= 32; ++s)
    EXPECT_EQ(search_board[s], s <= 12 ? kBlackMan : s >= 21 ? kWhiteMan : kEmpty) << s;
  EXPECT_EQ(player_name(white_name), "Inconnu");
  EXPECT_EQ(player_name(black_name), "Kelvoro");
  EXPECT_EQ(computer_plays_black, 1);
  const GameSettings s = current_game_settings();
  EXPECT_EQ(s.soft_budget, 160);
  EXPECT_EQ(s.hard_budget, 178);
  EXPECT_EQ(s.minutes, 3);
  EXPECT_EQ(s.level, 5);
  EXPECT_EQ(s.language, kEnglish);
}

TEST_F(GameFiles, ShippedRegisterHoldsTheComputer) {
  EXPECT_EQ(read_bytes(std::string(KELVORO_GAME_DIR) + "/joueurs.dat"), "Kelvoro\r\n");
  EXPECT_EQ(read_bytes(std::string(KELVORO_GAME_DIR) + "/points.dat"), "2050\r\n");
}

// Writes value as four little-endian bytes; going through uint32_t gives negative values their
// two's-complement bytes, so -1 writes four 0xFF bytes.
void put_int32(std::string& image, int at, int32_t value) {
  for (int i = 0; i < 4; ++i)
    image[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

// Every value the record's readers index with or count on is refused at load, in the game or
// past it, with the file and the reason named, and nothing changes.
TEST_F(GameFiles, ValuesOutsideTheirRangesAreRefusedWithTheFileNamed) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  ASSERT_TRUE(save_game_file(path("good.dam")));
  const std::string good = read_bytes(path("good.dam"));
  const Damage damages[] = {
      {"from square 33", [](std::string& b) { b[88 * 1 + 34] = 33; },
       "case de départ ou d'arrivée du coup 1 invalide"},
      {"to square 255", [](std::string& b) { b[88 * 3 + 35] = static_cast<char>(255); },
       "case de départ ou d'arrivée du coup 3 invalide"},
      {"from square 40 past the game", [](std::string& b) { b[88 * 100 + 34] = 40; },
       "case de départ ou d'arrivée du coup 100 invalide"},
      {"to square of slot 253", [](std::string& b) { b[88 * 253 + 35] = 33; },
       "case de départ ou d'arrivée du coup 253 invalide"},
      {"capture count 14", [](std::string& b) { b[88 * 2 + 33] = 14; },
       "nombre de prises du coup 2 invalide"},
      {"capture count 14 just past the game", [](std::string& b) { b[88 * 4 + 33] = 14; },
       "nombre de prises du coup 4 invalide"},
      {"capture count 14 in the last slot a game reaches",
       [](std::string& b) { b[88 * 252 + 33] = 14; }, "nombre de prises du coup 252 invalide"},
      {"capture count 14 among the settings", [](std::string& b) { b[88 * 254 + 33] = 14; },
       "nombre de prises du coup 254 invalide"},
      {"capture count 255", [](std::string& b) { b[88 * 200 + 33] = static_cast<char>(255); },
       "nombre de prises du coup 200 invalide"},
      {"negative white clock", [](std::string& b) { put_int32(b, 88 * 1 + 36, -1); },
       "pendule négative du coup 1"},
      {"negative black clock", [](std::string& b) { put_int32(b, 88 * 252 + 40, INT32_MIN); },
       "pendule négative du coup 252"},
      {"negative black clock of slot 253", [](std::string& b) { put_int32(b, 88 * 253 + 40, -5); },
       "pendule négative du coup 253"},
      {"computer colour 2", [](std::string& b) { b[88 * 3 + 84] = 2; },
       "couleur de l'ordinateur du coup 3 invalide"},
      {"level 9", [](std::string& b) { b[22387] = 9; }, "niveau 9 inconnu"},
      {"level 10", [](std::string& b) { b[22387] = 10; }, "niveau 10 inconnu"},
      {"level 19", [](std::string& b) { b[22387] = 19; }, "niveau 19 inconnu"},
      {"level 255", [](std::string& b) { b[22387] = static_cast<char>(255); },
       "niveau 255 inconnu"},
      {"negative soft budget", [](std::string& b) { put_int32(b, 22388, -160); },
       "temps de réflexion -160 invalide"},
      {"negative hard budget", [](std::string& b) { put_int32(b, 22392, INT32_MIN); },
       "temps de réflexion -2147483648 invalide"},
      {"soft budget past every level", [](std::string& b) { put_int32(b, 22388, 599941); },
       "temps de réflexion 599941 invalide"},
      {"hard budget past every level", [](std::string& b) { put_int32(b, 22392, INT32_MAX); },
       "temps de réflexion 2147483647 invalide"},
      {"minutes 0", [](std::string& b) { put_int32(b, 22300, 0); },
       "minutes pour 30 coups invalides"},
      {"minutes -3", [](std::string& b) { put_int32(b, 22300, -3); },
       "minutes pour 30 coups invalides"},
  };
  for (const Damage& d : damages) expect_refused(good, d);
}

// The offset of the first byte where two images differ; -1 when they are the same.
int first_difference(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<int>(i);
  // When one image is a prefix of the other, the first difference is at the shorter length: "ab"
  // against "abc" gives 2.
  return a.size() == b.size() ? -1 : static_cast<int>(n);
}

// The slots past the game hold what a longer game taken back left there: values at the edges of
// their ranges are read and kept, byte for byte.
TEST_F(GameFiles, ValuesAtTheEdgesOfTheirRangesPastTheGameAreKept) {
  ASSERT_NO_FATAL_FAILURE(make_game());
  ASSERT_TRUE(save_game_file(path("good.dam")));
  const std::string good = read_bytes(path("good.dam"));
  struct Edge {
    const char* what;
    void (*apply)(std::string&);
  };
  // Each edge is the largest or otherwise extreme value the checks above let through, placed past
  // the game or in the last slots.
  const Edge edges[] = {
      {"capture count 13 just past the game", [](std::string& b) { b[88 * 4 + 33] = 13; }},
      {"capture count 13 in slot 252", [](std::string& b) { b[88 * 252 + 33] = 13; }},
      {"capture count 13 of slot 253", [](std::string& b) { b[88 * 253 + 33] = 13; }},
      {"capture count 13 among the settings", [](std::string& b) { b[88 * 254 + 33] = 13; }},
      {"from and to square 32", [](std::string& b) { b[88 * 4 + 34] = b[88 * 4 + 35] = 32; }},
      {"from and to square 32 of slot 253",
       [](std::string& b) { b[88 * 253 + 34] = b[88 * 253 + 35] = 32; }},
      {"black kings on every square of slot 252",
       [](std::string& b) { std::memset(&b[88 * 252 + 1], kBlackKing, 32); }},
      {"clocks at their largest",
       [](std::string& b) {
         put_int32(b, 88 * 100 + 36, INT32_MAX);
         put_int32(b, 88 * 253 + 40, INT32_MAX);
       }},
      {"names of 19 characters",
       [](std::string& b) {
         std::memset(&b[88 * 200 + 44], 'w', 19);
         std::memset(&b[88 * 254 + 64], 'b', 19);
       }},
      {"the computer playing Black", [](std::string& b) { b[88 * 254 + 84] = 1; }},
      {"the spare bytes and the slot's first byte",
       [](std::string& b) { b[88 * 5] = b[88 * 5 + 85] = b[88 * 254 + 87] = '\x7F'; }},
      {"the first half-move on show", [](std::string& b) { b[22440] = 0; }},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    std::string bytes = good;
    e.apply(bytes);
    write_bytes(path("edge.dam"), bytes);
    std::memset(game_history, 0, sizeof game_history);
    shown_errors.clear();
    EXPECT_TRUE(load_game_file(path("edge.dam")));
    // gtest streams the message only when the check fails, so shown_errors[0] is read only when an
    // error exists.
    EXPECT_TRUE(shown_errors.empty()) << shown_errors[0];
    finish_game_read_state();
    // Rebuilding the image from memory after the read must give back every byte of the file.
    EXPECT_EQ(first_difference(game_file_image(), bytes), -1);
  }
}

// What the program writes stays readable: the edges of every range, a set-up position with
// more than 12 pieces a side, "Autre" at its most minutes, a learning session's budget, and
// a lesson's empty settings whatever its slot 254 holds.
TEST_F(GameFiles, EveryValueTheProgramWritesIsAccepted) {
  // A set-up of thirteen pieces a side; White's man takes three, crowned on d8 on its way.
  place_position("d4 a3 c3 e3 g3 b2 d2 f2 h2 a1 c1 e1 g1",
                 "b8 f8 h8 a7 c7 g7 d6 f6 h6 c5 e5 Kh4 Kb4");
  start_record(kWhite);
  ASSERT_EQ(play_half_moves({"d4xb6xd8xg5", "h6xf4", "a3xc5xe7"}), 3);
  set_player_name(white_name, "Zoé");
  set_player_name(black_name, "Kelvoro");
  game_ply = 2;
  side_to_move = kWhite;
  game_history[1].white_clock = 0;
  // The extreme clocks a game can write: zero and the largest int32.
  game_history[1].black_clock = INT32_MAX;
  game_history[3].computer_plays_black = 1;
  // A setting the program can save, and the minutes a load gives back, which for minutes of 0 or
  // less differ from those saved.
  struct Kept {
    GameSettings settings;
    int32_t minutes_read;
  };
  const Kept kept[] = {
      {{160, 178, 3, 5, kEnglish}, 3},
      {{599940 - 5, 599940 - 2, 9999, kOtherLevelCode, kItalian}, 9999},
      {{55, 58, 1, kOtherLevelCode, kFrench}, 1},
      {{500, 178, 3, 11, kSpanish}, 3},  // raised by a learning session
      {{320000, 319998, 500, 17, kDutch}, 500},
      {{160, 178, 0, 5, kFrench}, 3},  // typed as 0: the level's minutes are written
      {{270, 298, -7, 6, kFrench}, 5},
      {{540, 598, -1, kOtherLevelCode, kFrench}, 9},
  };
  for (const Kept& k : kept) {
    SCOPED_TRACE(::testing::Message() << "level " << k.settings.level << ", " << k.settings.minutes
                                      << " minutes, budget " << k.settings.soft_budget);
    apply_game_settings(k.settings);
    ASSERT_TRUE(save_game_file(path("own.dam")));
    shown_errors.clear();
    // Reset to the defaults so that every value checked below can only have come from the file.
    apply_game_settings(kDefaultGameSettings);
    ASSERT_TRUE(load_game_file(path("own.dam"))) << (shown_errors.empty() ? "" : shown_errors[0]);
    const GameSettings s = current_game_settings();
    EXPECT_EQ(s.soft_budget, k.settings.soft_budget);
    EXPECT_EQ(s.hard_budget, k.settings.hard_budget);
    EXPECT_EQ(s.level, k.settings.level);
    EXPECT_EQ(s.minutes, k.minutes_read) << k.settings.minutes;
    EXPECT_EQ(game_history[1].capture_count, 3);
    // Square index 15 of slot 1 holds a White king, crowned during the capture.
    EXPECT_EQ(game_history[1].squares[15], kWhiteKing);  // crowned in the course of the capture
    EXPECT_EQ(game_history[0].squares[19], kBlackKing);
    // Put back as SetUp left it; this loop loads without finish_game_read_state, which the round
    // trip calls before checking the header.
    game_history[0].header = kOffBoard;
  }
  std::string lesson = read_bytes(path("own.dam"));
  // A zero soft budget marks the settings as not the file's own, so minutes, language, level and
  // hard budget out of range are not read.
  put_int32(lesson, 22388, 0);
  put_int32(lesson, 22300, -1);
  lesson[22386] = 77;
  lesson[22387] = 99;
  put_int32(lesson, 22392, -1);
  write_bytes(path("lesson.dam"), lesson);
  EXPECT_TRUE(load_game_file(path("lesson.dam")));
}

TEST_F(GameFiles, EveryGeneratedLessonIsAGameFile) {
  int lessons = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(KELVORO_GAME_DIR)) {
    if (e.path().extension() != ".dam") continue;
    // game_file_fault returns an empty string for an image it accepts, otherwise the reason.
    EXPECT_EQ(game_file_fault(read_bytes(e.path().string())), "") << e.path();
    ++lessons;
  }
  // More than one lesson is required, so a wrong folder that holds no files cannot pass.
  EXPECT_GT(lessons, 1);
}

}  // namespace
