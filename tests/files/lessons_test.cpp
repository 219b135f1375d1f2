/*
 * Unit tests for the lesson walk and for reading lesson files, with each error box caught by
 * pointing engine_host.show_error at a local list. The walk tests write placeholder files and
 * check that start_lesson_walk sets a current lesson, that next_lesson steps through .dam files
 * only, in name order, wrapping at the end, and that commentary_path appends "t". The reading
 * tests check how a stored length is clamped or refused. They also check that every shipped lesson
 * reads as a position both sides can use, with a French-then-English commentary written with CRLF
 * line ends.
 */
#include "files/lessons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/move_generation.h"
#include "files/game_files.h"
#include "game_state/game_state.h"
#include "support/file_bytes.h"
#include "support/recorded_game.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Every text passed to show_error, in order; SetUp empties it.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

std::string name_of(const std::string& path) {
  return fs::path(path).filename().string();
}

class Lessons : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_errors.clear();
    engine_host.show_error = record_error;
    folder = fresh_test_folder().string();
  }
  // Clears the hook so no later test reports into this file's vector.
  void TearDown() override { engine_host.show_error = nullptr; }
  std::string folder;
};

TEST_F(Lessons, WalkGoesInNameOrderWrapsAndSkipsCommentaries) {
  // Written out of name order; b.damt, a.damt and notes.txt are not lessons, so from a.dam three
  // steps give b, a (wrapped), b.
  for (const char* name : {"b.damt", "a.dam", "b.dam", "a.damt", "notes.txt"})
    write_bytes(folder + "/" + name, "x");
  start_lesson_walk(folder + "/a.dam");
  EXPECT_EQ(name_of(current_lesson()), "a.dam");
  std::vector<std::string> opened;
  for (int i = 0; i < 3; ++i) opened.push_back(name_of(next_lesson()));
  EXPECT_EQ(opened, (std::vector<std::string>{"b.dam", "a.dam", "b.dam"}));
  EXPECT_EQ(commentary_path(current_lesson()), current_lesson() + "t");
}

TEST_F(Lessons, ChosenFileIsFoundByItsCanonicalPath) {
  for (const char* name : {"a.dam", "b.dam", "c.dam"}) write_bytes(folder + "/" + name, "x");
  fs::create_directories(folder + "/sub");
  // The sub/.. path only matches b.dam once it is made canonical.
  start_lesson_walk(folder + "/sub/../b.dam");
  EXPECT_EQ(name_of(current_lesson()), "b.dam");
  EXPECT_EQ(name_of(next_lesson()), "c.dam");
  // A chosen file the listing does not hold: the walk starts before the first lesson.
  start_lesson_walk(folder + "/missing.dam");
  EXPECT_EQ(current_lesson(), "");
  EXPECT_EQ(name_of(next_lesson()), "a.dam");
}

TEST_F(Lessons, AFolderWithoutLessonsGivesNone) {
  // Only a commentary is present, so next_lesson finds nothing; a folder that does not exist also
  // lists nothing.
  write_bytes(folder + "/only.damt", "x");
  start_lesson_walk(folder + "/only.damt");
  EXPECT_EQ(next_lesson(), "");
  EXPECT_TRUE(lesson_files(folder + "/no such folder").empty());
}

TEST_F(Lessons, AStoredLengthAboveTwoHundredFiftyCountsAsTwoHundredFifty) {
  // Two kings going to and fro for the 252 half-moves a record holds.
  place_position("Kg1", "Kb8");
  start_record(kWhite);
  std::vector<std::string> moves;
  // 63 rounds of four half-moves make the 252 a record holds; the ply and side are reset to the
  // start before saving.
  for (int i = 0; i < 63; ++i)
    for (const char* move : {"g1-h2", "b8-a7", "h2-g1", "a7-b8"}) moves.push_back(move);
  ASSERT_EQ(play_half_moves(moves), 252);
  game_ply = 0;
  side_to_move = kWhite;
  ASSERT_TRUE(save_game_file(folder + "/long.dam"));
  std::string image = read_bytes(folder + "/long.dam");
  ASSERT_EQ(image.size(), 22442u);
  // Byte 0 is written with the stored length: 251 and 252 both read back as 250, while 253 is
  // refused with exactly one error box.
  for (int length : {251, 252}) {
    SCOPED_TRACE(::testing::Message() << "length " << length);
    image[0] = static_cast<char>(length);
    write_bytes(folder + "/long.dam", image);
    ASSERT_TRUE(read_lesson_file(folder + "/long.dam"));
    finish_game_read_state();
    EXPECT_EQ(game_length, 250);
  }
  image[0] = static_cast<char>(253);
  write_bytes(folder + "/bad.dam", image);
  EXPECT_FALSE(read_lesson_file(folder + "/bad.dam"));
  EXPECT_EQ(shown_errors.size(), 1u);
}

TEST_F(Lessons, ShippedLessonsAreGamesWithBilingualCommentaries) {
  const std::string problems = std::string(KELVORO_GAME_DIR) + "/Problemes";
  const std::vector<std::string> lessons = lesson_files(problems);
  ASSERT_GE(lessons.size(), 12u);
  for (const std::string& name : lessons) {
    const std::string path = problems + "/" + name;
    ASSERT_TRUE(read_lesson_file(path))
        << name << ": " << (shown_errors.empty() ? "" : shown_errors.back());
    finish_game_read_state();
    int white = 0, black = 0;
    // Squares 1 to 32 are counted, so each lesson must hold pieces of both colours.
    for (int s = 1; s <= 32; ++s) {
      white += is_white_piece(search_board[s]);
      black += is_black_piece(search_board[s]);
    }
    EXPECT_GT(white, 0) << name;
    EXPECT_GT(black, 0) << name;
    EXPECT_GT(generate_root_moves(side_to_move), 0) << name << ": the side to move can play";
    EXPECT_FALSE(player_name(white_name).empty()) << name;
    const std::string commentary = read_bytes(commentary_path(path));
    // The commentary must start with the French heading, hold an English heading at a line start,
    // and have a "----" line between them.
    EXPECT_TRUE(commentary.rfind("Leçon", 0) == 0 || commentary.rfind("Problème", 0) == 0) << name;
    EXPECT_TRUE(commentary.find("\r\nLesson") != std::string::npos ||
                commentary.find("\r\nProblem") != std::string::npos)
        << name;
    EXPECT_NE(commentary.find("----\r\n"), std::string::npos) << name << ": French, then English";
    for (size_t at = commentary.find('\n'); at != std::string::npos;
         at = commentary.find('\n', at + 1))
      ASSERT_EQ(commentary[at - 1], '\r') << name;
  }
}

}  // namespace
