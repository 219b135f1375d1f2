// Compiles the readable lesson sources into game files and their commentaries:
//   make_lessons <endgame table folder> <output folder> <source.txt>...
// Each source gives a position (or the start position) and the side to move, a line of moves
// checked against the legal moves, the half-move to show, and the commentary in French and
// English. A move written with "!" must be the only legal move; "expect" is the value, for the
// side to move after the moves, that the endgame tables must give.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "base/text_encoding.h"
#include "engine/algebraic_squares.h"
#include "engine/board.h"
#include "engine/board_after_move.h"
#include "engine/endgame_tables.h"
#include "engine/path_moves.h"
#include "engine/written_moves.h"

namespace {

// Slot k of the game file starts at 88·k, and slots 253 and 254 hold the settings, so 88·255 =
// 22440 leaves the last two bytes for the half-move on show and its side.
constexpr int kSlotBytes = 88;
constexpr int kFileBytes = 22442;
// With at most 250 half-moves the slots run from 0 to 250 and stay below the settings slots.
constexpr int kMaxLessonPlies = 250;

// Filled by read_lesson; start is indexed by squares 1 to 32 and side is the side to move in it.
struct Lesson {
  std::string source;
  std::string file;
  std::string white_name, black_name;
  Board start{};
  int side = kWhite;
  std::vector<std::string> moves;
  int show = 0;
  std::string expect;  // "win", "draw", "loss" or empty
  std::string french, english;
};

// The message names the source; exiting with status 1 stops the whole run, and files already
// written for earlier sources stay.
[[noreturn]] void fail(const Lesson& lesson, const std::string& what) {
  std::fprintf(stderr, "make_lessons: %s: %s\n", lesson.source.c_str(), what.c_str());
  std::exit(1);
}

// A name as the game file holds it: Windows-1252, at most 19 characters.
std::string name_bytes(const Lesson& lesson, const std::string& utf8) {
  // A name passes only if converting back gives the same UTF-8, so no character is lost or
  // replaced.
  const std::string out = utf8_to_windows1252(utf8);
  if (windows1252_to_utf8(out) != utf8)
    fail(lesson, "name character outside Windows-1252: " + utf8);
  // The name fields are 20 bytes (44 to 63, 64 to 83), so 19 bytes always leave a trailing zero.
  if (out.size() > 19) fail(lesson, "name longer than 19 characters: " + utf8);
  return out;
}

// Each word is a square in algebraic form, with a leading K for a king, such as "Kd4" or "c3".
void place_pieces(Lesson& lesson, const std::string& list, bool white) {
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    const bool king = word[0] == 'K';
    const int s = algebraic_square(king ? word.substr(1) : word);
    if (s == 0) fail(lesson, "no square " + word);
    if (lesson.start[s] != kEmpty) fail(lesson, "square given twice: " + word);
    // A man may not start on its crowning row: White's on squares 1 to 4, Black's on 29 to 32.
    if (!king && ((white && s <= 4) || (!white && s >= 29)))
      fail(lesson, "a man on its crowning row: " + word);
    lesson.start[s] = white ? (king ? kWhiteKing : kWhiteMan) : (king ? kBlackKing : kBlackMan);
  }
}

Lesson read_lesson(const std::string& path) {
  Lesson lesson;
  lesson.source = path;
  std::ifstream in(path);
  if (!in) fail(lesson, "cannot read");
  std::string line, section;
  bool placed = false;
  // Once a "[fr]" or "[en]" header is seen, every later line is commentary until the other header,
  // so key lines must come before the commentary.
  while (std::getline(in, line)) {
    // Sources with CR LF line ends read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "[fr]" || line == "[en]") {
      section = line;
      continue;
    }
    if (section == "[fr]") {
      lesson.french += line + "\n";
      continue;
    }
    if (section == "[en]") {
      lesson.english += line + "\n";
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) fail(lesson, "no key in: " + line);
    const std::string key = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (key == "white") {
      lesson.white_name = value;
    } else if (key == "black") {
      lesson.black_name = value;
    } else if (key == "white pieces") {
      place_pieces(lesson, value, true), placed = true;
    } else if (key == "black pieces") {
      place_pieces(lesson, value, false), placed = true;
    } else if (key == "start" && value == "yes") {
      for (int s = 1; s <= 32; ++s)
        lesson.start[s] = s <= 12 ? kBlackMan : s <= 20 ? kEmpty : kWhiteMan;
      placed = true;
    } else if (key == "to move") {
      if (value != "white" && value != "black") fail(lesson, "to move: white or black");
      lesson.side = value == "white" ? kWhite : kBlack;
    } else if (key == "moves") {
      std::istringstream words(value);
      // Words starting with a digit, such as move numbers "1.", are skipped.
      for (std::string word; words >> word;)
        if (!std::isdigit(static_cast<unsigned char>(word[0]))) lesson.moves.push_back(word);
    } else if (key == "show") {
      // A value that is not a number makes std::stoi throw, which ends the run.
      lesson.show = std::stoi(value);
    } else if (key == "expect") {
      lesson.expect = value;
    } else {
      fail(lesson, "unknown key " + key);
    }
  }
  if (!placed) fail(lesson, "no position");
  const size_t slash = path.find_last_of('/');
  // The base name loses its extension and gains ".dam": "src/lecon1.txt" gives "lecon1.dam"; with
  // no slash, npos + 1 wraps to 0 and the whole name is used.
  lesson.file = path.substr(slash + 1, path.rfind('.') - slash - 1) + ".dam";
  if (lesson.french.empty() || lesson.english.empty()) fail(lesson, "commentary in both languages");
  if (static_cast<int>(lesson.moves.size()) > kMaxLessonPlies) fail(lesson, "too many moves");
  // show may equal the move count, which puts the final position on show.
  if (lesson.show < 0 || lesson.show > static_cast<int>(lesson.moves.size()))
    fail(lesson, "show beyond the moves");
  return lesson;
}

// The board after a half-move with its from square, final square and count; slot 0 keeps the start
// board and zeros.
struct Slot {
  Board board;
  int from = 0, to = 0, count = 0;
};

// The legal move a text names: "c3-d4", "d4xf6", "a1xc3xe5", with as many landings as it takes
// to tell the capture from the others.
MoveRecord find_move(const Lesson& lesson, const std::string& text, int side) {
  const WrittenSquares written = split_move_text(text);
  const std::string rest = text.substr(written.end);
  // The text must give at least two squares, and nothing may follow them but one "!".
  if (written.squares.size() < 2 || !(rest.empty() || rest == "!"))
    fail(lesson, "unreadable move " + text);
  const std::vector<PathMove> moves = legal_path_moves(side);
  // The "!" check counts every legal move, before the text is matched.
  if (text.back() == '!' && moves.size() != 1) fail(lesson, text + " is not the only legal move");
  const MoveReading reading = read_written_move(moves, written.squares);
  if (reading.index < 0) fail(lesson, "no legal move " + text);
  if (reading.several) fail(lesson, text + " fits captures that leave different boards");
  return moves[reading.index].record;
}

void check_expectation(const Lesson& lesson, int side) {
  if (lesson.expect.empty()) return;
  // n counts the squares holding each piece code; the table is looked up with the mover's two
  // counts first.
  int n[5] = {};
  for (int s = 1; s <= 32; ++s) ++n[search_board[s]];
  const bool white = side == kWhite;
  const int table = find_endgame_table(white ? n[1] : n[3], white ? n[2] : n[4],
                                       white ? n[3] : n[1], white ? n[4] : n[2]);
  if (table < 0 || !endgame_table_present(table)) fail(lesson, "no endgame table for the check");
  const int32_t index = endgame_index(table, search_board, side);
  if (index < 0) fail(lesson, "position outside its table");
  const int value = endgame_value(table, index);
  // The sign of the table value is read from the view of the side to move: above 0 a win, below 0
  // a loss.
  const std::string got = value > 0 ? "win" : value < 0 ? "loss" : "draw";
  if (got != lesson.expect) fail(lesson, "expected " + lesson.expect + ", the tables say " + got);
}

void put_int32(std::string& image, int at, int32_t value) {
  for (int i = 0; i < 4; ++i)
    image[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

std::string game_image(const Lesson& lesson, const std::vector<Slot>& slots, int shown_side) {
  std::string image(kFileBytes, '\0');
  const std::string white = name_bytes(lesson, lesson.white_name);
  const std::string black = name_bytes(lesson, lesson.black_name);
  for (size_t k = 0; k < slots.size(); ++k) {
    const int at = kSlotBytes * static_cast<int>(k);
    // Board squares 1 to 32 go to bytes 1 to 32 of the slot; index 0 is not stored.
    std::memcpy(&image[at + 1], slots[k].board + 1, 32);
    image[at + 33] = static_cast<char>(slots[k].count);
    image[at + 34] = static_cast<char>(slots[k].from);
    image[at + 35] = static_cast<char>(slots[k].to);
    std::memcpy(&image[at + 44], white.data(), white.size());
    std::memcpy(&image[at + 64], black.data(), black.size());
    image[at + 84] = shown_side == kWhite ? 1 : 0;  // the computer defends
  }
  // Byte 0 of the file holds the number of half-moves played.
  image[0] = static_cast<char>(slots.size() - 1);
  put_int32(image, kSlotBytes * 253 + 36, 3);  // minutes per 30 moves
  image[kSlotBytes * 254 + 34] = 0;            // French
  image[kSlotBytes * 254 + 35] = 5;            // level code
  put_int32(image, kSlotBytes * 254 + 36, 160);
  put_int32(image, kSlotBytes * 254 + 40, 178);
  // The shown half-move indexes the slots: 0 is the start.
  image[22440] = static_cast<char>(lesson.show);
  image[22441] = static_cast<char>(shown_side);
  return image;
}

// Each LF becomes CR LF: "a\nb" gives "a\r\nb".
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool write_file(const std::string& path, const std::string& data) {
  if (write_file_atomically(path, data)) return true;
  std::fprintf(stderr, "make_lessons: cannot write %s\n", path.c_str());
  return false;
}

bool compile(const Lesson& lesson, const std::string& folder) {
  // Moves are played on the shared search_board, which find_move and check_expectation then read.
  std::memcpy(search_board, lesson.start, sizeof(Board));
  // Index 0 is not a square, so it is marked off the board.
  search_board[0] = kOffBoard;
  std::vector<Slot> slots(1);
  std::memcpy(slots[0].board, search_board, sizeof(Board));
  int side = lesson.side;
  int shown_side = side;
  for (const std::string& text : lesson.moves) {
    const MoveRecord r = find_move(lesson, text, side);
    play_on_board(search_board, r, search_board);
    Slot slot;
    std::memcpy(slot.board, search_board, sizeof(Board));
    slot.from = r.from, slot.to = r.to, slot.count = r.count;
    slots.push_back(slot);
    side = 1 - side;
    // After the show-th half-move the side then to move is kept; with show 0 it stays the starting
    // side.
    if (static_cast<int>(slots.size()) - 1 == lesson.show) shown_side = side;
  }
  // The expectation is checked on the final position, for the side to move there.
  check_expectation(lesson, side);
  const std::string path = folder + "/" + lesson.file;
  const std::string commentary =
      crlf(lesson.french + "----------------------------------------\n" + lesson.english);
  // The commentary goes beside the game file with a "t" appended, "lecon1.damt", and is not
  // written when the game file fails.
  return write_file(path, game_image(lesson, slots, shown_side)) &&
         write_file(path + "t", commentary);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_lessons <table folder> <output folder> <source.txt>...\n");
    return 2;
  }
  // Tables and move lists must be ready before any lesson, as the move search and the expectation
  // check read them.
  load_endgame_tables(argv[1]);
  init_move_lists();
  for (int i = 3; i < argc; ++i)
    if (!compile(read_lesson(argv[i]), argv[2])) return 1;
  return 0;
}
