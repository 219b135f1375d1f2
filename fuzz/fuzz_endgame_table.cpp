// Endgame tables: load_endgame_tables over a folder holding one table file of any bytes. The
// first input byte chooses the table (its low seven bits modulo 22); with its top bit set the rest
// is the file as it stands, otherwise the rest repeated to the table's exact size, each value no
// table holds moved to the nearest one towards a draw that a table holds. A file of
// another size or holding a value no table holds leaves its table absent, with one message
// naming it, and the others untouched; a present table is the file, and probes of its material
// and a short search over it stay in range.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/search_state.h"
#include "fuzz/engine_use.h"
#include "fuzz/fuzz_support.h"

namespace {

const std::string& table_folder() {
  static const std::string folder = [] {
    const std::string path = fuzz_folder() + "/tables";
    std::filesystem::create_directory(path);
    return path;
  }();
  return folder;
}

// A position of the table's material, the squares drawn from the seed; false when the men
// would stand on their crowning rows.
bool place_material(const EndgameTableInfo& info, int side, uint32_t seed, ToolPosition* p) {
  *p = ToolPosition{};
  p->board[0] = kOffBoard;
  p->side = side;
  const uint8_t own_man = side == kWhite ? kWhiteMan : kBlackMan;
  const uint8_t opp_man = side == kWhite ? kBlackMan : kWhiteMan;
  const uint8_t pieces[] = {own_man, uint8_t(own_man + 1), opp_man, uint8_t(opp_man + 1)};
  const int counts[] = {info.own_men, info.own_kings, info.opp_men, info.opp_kings};
  for (int kind = 0; kind < 4; ++kind)
    for (int n = 0; n < counts[kind]; ++n) {
      int square;
      do {
        seed = seed * 1664525u + 1013904223u;
        square = 1 + int((seed >> 16) % kSquares);
      } while (p->board[square] != kEmpty);
      const uint8_t code = pieces[kind];
      if ((code == kWhiteMan && square <= 4) || (code == kBlackMan && square >= 29)) return false;
      p->board[square] = code;
    }
  return true;
}

// The nearest value towards a draw that some table holds.
int8_t possible_value(int8_t v) {
  if (endgame_value_possible(v)) return v;
  if (v > 0) return int8_t(v - 1);
  return v == -128 ? int8_t(-126) : int8_t(v + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int table = (data[0] & 0x7F) % kEndgameTableCount;
  const EndgameTableInfo& info = endgame_table_info[table];
  const std::string_view rest = as_text(data + 1, size - 1);
  std::string file;
  if (data[0] & 0x80 || rest.empty()) {
    file = std::string(rest);
  } else {
    file.reserve(info.size);
    while (file.size() < size_t(info.size))
      file.append(rest.substr(0, std::min(rest.size(), size_t(info.size) - file.size())));
    for (char& v : file) v = static_cast<char>(possible_value(static_cast<int8_t>(v)));
  }
  // Only this table's file in the folder.
  static std::string last_file;
  if (!last_file.empty()) std::remove(last_file.c_str());
  const std::string& folder = table_folder();
  last_file = write_fuzz_file(std::string("tables/") + info.name, file);
  const std::vector<std::string> faults = load_endgame_tables(folder);
  const bool exact = file.size() == size_t(info.size);
  const bool possible = exact && std::all_of(file.begin(), file.end(), [](char v) {
                          return endgame_value_possible(static_cast<int8_t>(v));
                        });
  for (int t = 0; t < kEndgameTableCount; ++t)
    FUZZ_CHECK(endgame_table_present(t) == (t == table && possible));
  // The other tables are not there; this one is named when refused.
  FUZZ_CHECK(faults.size() == size_t(kEndgameTableCount - (possible ? 1 : 0)));
  size_t named = 0;
  for (const std::string& fault : faults)
    named += fault.find(std::string(info.name) + ", ") != std::string::npos;
  FUZZ_CHECK(named == (possible ? 0u : 1u));
  if (!endgame_table_present(table)) return 0;

  for (int32_t i = 0; i < info.size; i += 97)
    FUZZ_CHECK(endgame_value(table, i) == static_cast<int8_t>(file[i]));
  uint32_t seed = 0;
  for (size_t i = 0; i < size && i < 64; ++i) seed = seed * 31 + data[i];
  int searched = 0;
  for (int n = 0; n < 32; ++n) {
    const int side = n % 2 == 0 ? kWhite : kBlack;
    ToolPosition position;
    if (!place_material(info, side, seed + 7919u * n, &position)) continue;
    const int32_t index = endgame_index(table, position.board, side);
    FUZZ_CHECK(index >= 0 && index < info.size);
    load_position(position);
    int16_t score = 0;
    const int8_t ply = int8_t(1 + n % 5);
    const int root = ply % 2 != 0 ? side : 1 - side;
    if (probe_endgame_position(root, ply, &score)) FUZZ_CHECK(score >= -32000 && score <= 32000);
    if (searched < 2) {
      ++searched;
      tool_game = ToolGame{position, {}, {}, position};
      FUZZ_CHECK(engine_command("go depth 3"));
    }
  }
  return 0;
}
