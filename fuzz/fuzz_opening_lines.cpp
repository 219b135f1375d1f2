// Opening libraries: read_library over any bytes, and the book over the same lines. A refused
// library leaves the lines as they were and names the file (without its folder) and line; an
// accepted one holds lines in their own form, sorted, each naming squares 1 to 32, and the book
// follows every line of it (the first, middle and last) half-move by half-move. The reader of the
// start keeps exactly the good lines. Book candidates always name squares of the board.
#include <algorithm>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "engine/host.h"
#include "engine/opening_book.h"
#include "fuzz/fuzz_support.h"
#include "openings/opening_lines.h"
#include "platform/text_files.h"

namespace {

std::vector<std::string> book_lines;
std::vector<int> game_from, game_to;  // the game the book is asked about, half-move 1 first
int game_side = 0;

int line_count(int) {
  return static_cast<int>(book_lines.size());
}
std::string line_at(int, int index) {
  return book_lines.at(index);
}
int game_ply() {
  return static_cast<int>(game_from.size());
}
void game_move(int k, int* from, int* to) {
  const bool played = k >= 1 && k <= game_ply();
  *from = played ? game_from[k - 1] : 0;
  *to = played ? game_to[k - 1] : 0;
}
int side_to_move() {
  return game_side;
}

// The squares of a line in its own form, "%2d-%2d " each half-move.
void line_squares(const std::string& line, std::vector<int>& from, std::vector<int>& to) {
  FUZZ_CHECK(line.size() % 6 == 0 && !line.empty());
  for (size_t p = 0; p < line.size(); p += 6) {
    FUZZ_CHECK(line[p + 2] == '-' && line[p + 5] == ' ');
    from.push_back(std::stoi(line.substr(p, 2)));
    to.push_back(std::stoi(line.substr(p + 3, 2)));
  }
}

void check_candidates() {
  FUZZ_CHECK(book_move_count >= 0 && book_move_count <= kMaxBookMoves);
  for (int c = 0; c < book_move_count; ++c) {
    FUZZ_CHECK(book_move_from[c] >= 1 && book_move_from[c] <= 32);
    FUZZ_CHECK(book_move_to[c] >= 1 && book_move_to[c] <= 32);
  }
}

// Lines in their own form, sorted, of at most 252 half-moves naming squares 1 to 32.
void check_good_lines(const std::vector<std::string>& lines) {
  FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end()));
  for (const std::string& line : lines) {
    std::string again, line_fault;
    FUZZ_CHECK(parse_opening_line(line, again, line_fault));
    FUZZ_CHECK(again == line);
    std::vector<int> from, to;
    line_squares(line, from, to);
    FUZZ_CHECK(from.size() <= size_t(kMaxLineMoves));
    for (size_t k = 0; k < from.size(); ++k)
      FUZZ_CHECK(from[k] >= 1 && from[k] <= 32 && to[k] >= 1 && to[k] <= 32);
  }
}

// Asks the book about every beginning of the line as far as a game offers lines: its next
// half-move is a candidate, unless the book already holds as many as it keeps.
void follow_line(const std::string& line) {
  std::vector<int> from, to;
  line_squares(line, from, to);
  for (size_t p = 0; p < from.size() && p < size_t(kOfferedLineMoves); ++p) {
    game_from.assign(from.begin(), from.begin() + p);
    game_to.assign(to.begin(), to.begin() + p);
    game_side = static_cast<int>(p % 2);
    find_book_moves();
    check_candidates();
    bool found = false;
    for (int c = 0; c < book_move_count; ++c)
      found = found || (book_move_from[c] == from[p] && book_move_to[c] == to[p]);
    FUZZ_CHECK(found || book_move_count == kMaxBookMoves);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine_host.opening_line_count = line_count;
  engine_host.opening_line = line_at;
  engine_host.game_ply = game_ply;
  engine_host.game_move = game_move;
  engine_host.side_to_move = side_to_move;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = write_fuzz_file(kWhiteLibraryFile, as_text(data, size));
  const std::vector<std::string> before = {" 1- 2 ", "kept"};
  std::vector<std::string> lines = before;
  std::string fault;
  const bool accepted = read_library(path, lines, fault);

  // The raw lines as they stand: whatever the book is given, its candidates are squares.
  book_lines = split_lines(decode_text(std::string(as_text(data, size))));
  for (int side = 0; side < 2; ++side) {
    game_from.clear();
    game_to.clear();
    game_side = side;
    find_book_moves();
    check_candidates();
  }

  // The reader of the libraries at start keeps the good lines and names the others.
  std::vector<std::string> good, dropped;
  FUZZ_CHECK(read_library_good_lines(path, good, dropped));
  check_good_lines(good);
  for (const std::string& message : dropped) FUZZ_CHECK(message.rfind("ligne ", 0) == 0);

  if (!accepted) {
    FUZZ_CHECK(lines == before);
    FUZZ_CHECK(fault.find(std::string(" : ") + kWhiteLibraryFile + ", ligne ") !=
               std::string::npos);
    FUZZ_CHECK(fault.find(path) == std::string::npos);
    FUZZ_CHECK(!dropped.empty());
    return 0;
  }
  FUZZ_CHECK(fault.empty());
  FUZZ_CHECK(good == lines && dropped.empty());
  check_good_lines(lines);
  book_lines = lines;
  if (!lines.empty()) {
    follow_line(lines.front());
    follow_line(lines[lines.size() / 2]);
    follow_line(lines.back());
  }
  return 0;
}
