// Compiles the readable lesson sources into game files and their commentaries:
//   make_lessons <endgame table folder> <output folder> <source.txt>...
// Each source gives a position (or the start position) and the side to move, a line of moves
// checked against the legal moves, the half-move to show, and the commentary in French and
// English. A move written with "!" must be the only legal move; "expect" is the value, for the
// side to move after the moves, that the endgame tables must give.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"

namespace {

constexpr int kSlotBytes = 88;
constexpr int kFileBytes = 22442;
constexpr int kMaxLessonPlies = 250;
const char* const kNames[33] = {"",   "b8", "d8", "f8", "h8", "a7", "c7", "e7", "g7", "b6", "d6",
                                "f6", "h6", "a5", "c5", "e5", "g5", "b4", "d4", "f4", "h4", "a3",
                                "c3", "e3", "g3", "b2", "d2", "f2", "h2", "a1", "c1", "e1", "g1"};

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

[[noreturn]] void fail(const Lesson& lesson, const std::string& what) {
  std::fprintf(stderr, "make_lessons: %s: %s\n", lesson.source.c_str(), what.c_str());
  std::exit(1);
}

int square_of(const std::string& name) {
  for (int s = 1; s <= 32; ++s)
    if (name.size() == 2 && std::tolower(static_cast<unsigned char>(name[0])) == kNames[s][0] &&
        name[1] == kNames[s][1])
      return s;
  return 0;
}

// UTF-8 to Windows-1252 for the Latin-1 letters names use.
std::string name_bytes(const Lesson& lesson, const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (utf8[++i] & 0x3F));
    } else {
      fail(lesson, "name character outside Latin-1: " + utf8);
    }
  }
  if (out.size() > 19) fail(lesson, "name longer than 19 characters: " + utf8);
  return out;
}

void place_pieces(Lesson& lesson, const std::string& list, bool white) {
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    const bool king = word[0] == 'K';
    const int s = square_of(king ? word.substr(1) : word);
    if (s == 0) fail(lesson, "no square " + word);
    if (lesson.start[s] != kEmpty) fail(lesson, "square given twice: " + word);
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
  while (std::getline(in, line)) {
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
      for (std::string word; words >> word;)
        if (!std::isdigit(static_cast<unsigned char>(word[0]))) lesson.moves.push_back(word);
    } else if (key == "show") {
      lesson.show = std::stoi(value);
    } else if (key == "expect") {
      lesson.expect = value;
    } else {
      fail(lesson, "unknown key " + key);
    }
  }
  if (!placed) fail(lesson, "no position");
  const size_t slash = path.find_last_of('/');
  lesson.file = path.substr(slash + 1, path.rfind('.') - slash - 1) + ".dam";
  if (lesson.french.empty() || lesson.english.empty()) fail(lesson, "commentary in both languages");
  if (static_cast<int>(lesson.moves.size()) > kMaxLessonPlies) fail(lesson, "too many moves");
  if (lesson.show < 0 || lesson.show > static_cast<int>(lesson.moves.size()))
    fail(lesson, "show beyond the moves");
  return lesson;
}

struct Slot {
  Board board;
  int from = 0, to = 0, count = 0;
};

// The legal move a text names: "c3-d4", "d4xf6", "a1xc3xe5" with every landing square.
MoveRecord find_move(const Lesson& lesson, const std::string& text, int side) {
  std::vector<int> squares;
  for (size_t i = 0; i + 1 < text.size(); i += 3) {
    const int s = square_of(text.substr(i, 2));
    if (s == 0) fail(lesson, "unreadable move " + text);
    squares.push_back(s);
  }
  if (squares.size() < 2) fail(lesson, "unreadable move " + text);
  const bool forced = text.back() == '!';
  const int count = generate_root_moves(side);
  if (forced && count != 1) fail(lesson, text + " is not the only legal move");
  for (int i = 0; i < count; ++i) {
    const MoveRecord r = move_lists[1][i];
    if (r.from != squares.front() || r.to != squares.back()) continue;
    if (squares.size() == 2) return r;
    if (r.count != static_cast<int>(squares.size()) - 1) continue;
    const int listed = list_piece_moves(r.from, side);
    for (int k = 0; k < listed; ++k) {
      const MoveRecord& c = move_lists[1][k];
      if (c.to != r.to || c.count != r.count) continue;
      bool same = true;
      for (int j = 0; j < c.count; ++j)
        same = same && capture_landing_squares[k][j + 1] == squares[j + 1];
      if (same) return c;
    }
    generate_root_moves(side);
  }
  fail(lesson, "no legal move " + text);
}

void play(const MoveRecord& r) {
  const uint8_t piece = search_board[r.from];
  search_board[r.from] = kEmpty;
  for (int k = 0; k < r.count; ++k) search_board[r.captured[k]] = kEmpty;
  uint8_t code = piece;
  if ((code == kWhiteMan && r.to <= 4) || (code == kBlackMan && r.to >= 29) ||
      (is_man(code) && r.promoted))
    ++code;
  search_board[r.to] = code;
}

void check_expectation(const Lesson& lesson, int side) {
  if (lesson.expect.empty()) return;
  int n[5] = {};
  for (int s = 1; s <= 32; ++s) ++n[search_board[s]];
  const bool white = side == kWhite;
  const int table = find_endgame_table(white ? n[1] : n[3], white ? n[2] : n[4],
                                       white ? n[3] : n[1], white ? n[4] : n[2]);
  if (table < 0 || !endgame_table_present(table)) fail(lesson, "no endgame table for the check");
  const int32_t index = endgame_index(table, search_board, side);
  if (index < 0) fail(lesson, "position outside its table");
  const int value = endgame_value(table, index);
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
    std::memcpy(&image[at + 1], slots[k].board + 1, 32);
    image[at + 33] = static_cast<char>(slots[k].count);
    image[at + 34] = static_cast<char>(slots[k].from);
    image[at + 35] = static_cast<char>(slots[k].to);
    std::memcpy(&image[at + 44], white.data(), white.size());
    std::memcpy(&image[at + 64], black.data(), black.size());
    image[at + 84] = shown_side == kWhite ? 1 : 0;  // the computer defends
  }
  image[0] = static_cast<char>(slots.size() - 1);
  put_int32(image, kSlotBytes * 253 + 36, 3);  // minutes per 30 moves
  image[kSlotBytes * 254 + 34] = 0;            // French
  image[kSlotBytes * 254 + 35] = 5;            // level code
  put_int32(image, kSlotBytes * 254 + 36, 160);
  put_int32(image, kSlotBytes * 254 + 40, 178);
  image[22440] = static_cast<char>(lesson.show);
  image[22441] = static_cast<char>(shown_side);
  return image;
}

std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool write_file(const std::string& path, const std::string& data) {
  const std::string temporary = path + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::fprintf(stderr, "make_lessons: cannot write %s\n", path.c_str());
  std::remove(temporary.c_str());
  return false;
}

bool compile(const Lesson& lesson, const std::string& folder) {
  std::memcpy(search_board, lesson.start, sizeof(Board));
  search_board[0] = kOffBoard;
  std::vector<Slot> slots(1);
  std::memcpy(slots[0].board, search_board, sizeof(Board));
  int side = lesson.side;
  int shown_side = side;
  for (const std::string& text : lesson.moves) {
    const MoveRecord r = find_move(lesson, text, side);
    play(r);
    Slot slot;
    std::memcpy(slot.board, search_board, sizeof(Board));
    slot.from = r.from, slot.to = r.to, slot.count = r.count;
    slots.push_back(slot);
    side = 1 - side;
    if (static_cast<int>(slots.size()) - 1 == lesson.show) shown_side = side;
  }
  check_expectation(lesson, side);
  const std::string path = folder + "/" + lesson.file;
  const std::string commentary =
      crlf(lesson.french + "----------------------------------------\n" + lesson.english);
  return write_file(path, game_image(lesson, slots, shown_side)) &&
         write_file(path + "t", commentary);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_lessons <table folder> <output folder> <source.txt>...\n");
    return 2;
  }
  load_endgame_tables(argv[1]);
  init_move_lists();
  for (int i = 3; i < argc; ++i)
    if (!compile(read_lesson(argv[i]), argv[2])) return 1;
  return 0;
}
