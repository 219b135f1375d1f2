/*
 * Checks the shipped opening libraries: each must be CR LF lines, sorted byte-wise and at least 20
 * lines long. Each line must replay from the start board with every half-move naming exactly one
 * legal root move. The second test points the engine_host callbacks at the two loaded libraries.
 * It checks that find_book_moves finds candidates for White at the start and for Black after the
 * first move of Black's library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/opening_book.h"
#include "support/board_setup.h"

namespace {

// Game data folder, given by the build as KELVORO_GAME_DIR.
const std::string kGame = KELVORO_GAME_DIR;

// The lines of a library file; fails on a line not ended by CR LF.
std::vector<std::string> read_library(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> lines;
  size_t start = 0;
  // A trailing fragment without CR LF is reported once and dropped, not returned as a line.
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << path << ": last line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Replays a line from the start; returns the fault, empty when every half-move is the one
// legal move with its from and final squares, written "%2d-%2d ".
std::string replay(const std::string& line) {
  set_up_start_board();
  int side = kWhite;
  // Each half-move takes exactly six characters, as "22-18 " or " 9-13 ", so a line of 12
  // characters holds two half-moves.
  if (line.empty() || line.size() % 6 != 0) return "not a whole number of half-moves";
  for (size_t p = 0; p < line.size(); p += 6) {
    int from = 0, to = 0;
    char text[8];
    if (std::sscanf(line.c_str() + p, "%2d-%2d", &from, &to) != 2) return "unreadable";
    std::snprintf(text, sizeof text, "%2d-%2d ", from, to);
    // Reprinting and comparing rejects forms sscanf would accept, such as "9-13 " without the
    // leading blank or a half-move missing its trailing blank.
    if (line.compare(p, 6, text) != 0) return "not written %2d-%2d";
    const int n = generate_root_moves(side);
    int found = -1, matches = 0;
    for (int i = 0; i < n; ++i)
      if (move_lists[1][i].from == from && move_lists[1][i].to == to) found = i, ++matches;
    // A count other than one also catches two captures sharing from and to squares, which a line
    // in this form cannot tell apart.
    if (matches != 1) return "half-move " + std::to_string(p / 6 + 1) + " not one legal move";
    // Set to 1, the ply whose list generate_root_moves filled and found indexes into.
    current_ply = 1;
    make_move(found);
    side = 1 - side;
  }
  return "";
}

}  // namespace

TEST(OpeningLibraries, EveryLineIsALegalGameSortedByteWise) {
  for (const char* name :
       {"ouvert_b.ouv", "ouvert_n.ouv", "Parametres/Solide_b.ouv", "Parametres/Solide_n.ouv"}) {
    const std::vector<std::string> lines = read_library(kGame + "/" + name);
    EXPECT_GE(lines.size(), 20u) << name;
    // std::is_sorted on std::string compares character by character, the byte-wise order the test
    // name asks for.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << name;
    for (const std::string& line : lines) EXPECT_EQ(replay(line), "") << name << ": " << line;
  }
  EXPECT_TRUE(std::filesystem::exists(kGame + "/Parametres/Solide.ovv"));
}

TEST(OpeningLibraries, WhitesLibraryAnswersTheStartAndBlacksTheFirstMove) {
  // Static so the capture-less lambdas below can reach them.
  static std::vector<std::string> lines[2];
  lines[0] = read_library(kGame + "/ouvert_b.ouv");
  lines[1] = read_library(kGame + "/ouvert_n.ouv");
  static int ply;
  static int first_from, first_to;
  engine_host.opening_line_count = [](int side) { return int(lines[side].size()); };
  engine_host.opening_line = [](int side, int i) { return lines[side][i]; };
  engine_host.game_ply = [] { return ply; };
  engine_host.side_to_move = [] { return ply % 2; };
  // Only the first game move is ever asked for here, since the game ply is 0 or 1.
  engine_host.game_move = [](int, int* from, int* to) {
    *from = first_from;
    *to = first_to;
  };
  ply = 0;
  find_book_moves();
  EXPECT_GT(book_move_count, 0);
  // Black's library lines begin with White's first move, so its first line gives the half-move
  // played at ply 1.
  std::sscanf(lines[1][0].c_str(), "%2d-%2d", &first_from, &first_to);
  ply = 1;
  find_book_moves();
  EXPECT_GT(book_move_count, 0);
  // Resets the host so later tests do not call lambdas that read these statics.
  engine_host = EngineHost{};
}
