// Seed corpora of the fuzz targets from the game folder the build made:
//   make_fuzz_seeds <game folder> <corpus folder>
// writes <corpus folder>/<target>/ for every target.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "boards/square_names.h"
#include "engine/endgame_tables.h"
#include "engine/move_generation.h"
#include "files/game_files.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "fuzz/fuzz_support.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "tests/support/list_lines.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    std::cerr << "make_fuzz_seeds: cannot read " << path << "\n";
    std::exit(1);
  }
  return bytes.str();
}

void write_seed(const fs::path& corpus, const std::string& target, const std::string& name,
                const std::string& bytes) {
  fs::create_directories(corpus / target);
  std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::cerr << "make_fuzz_seeds: cannot write " << (corpus / target / name) << "\n";
    std::exit(1);
  }
}

std::vector<fs::path> files_ending(const fs::path& folder, const std::string& end) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

ToolPosition slot_position(int k) {
  ToolPosition position;
  position.board[0] = kOffBoard;
  std::memcpy(position.board + 1, game_history[k].squares, kSquares);
  return position;
}

// A game file's text export, and its first position as a FEN followed by its moves.
void seeds_of_game(const fs::path& corpus, const fs::path& file) {
  if (!load_game_file(file.string())) {
    std::cerr << "make_fuzz_seeds: " << file << " is not a game\n";
    std::exit(1);
  }
  finish_game_read_state();
  const int first_side = (game_ply % 2 == 0) == (side_to_move == kWhite) ? kWhite : kBlack;
  game_ply = static_cast<uint8_t>(game_length);
  const std::string stem = file.stem().string();
  write_seed(corpus, "fuzz_text_import", stem + ".txt",
             game_export_text(player_name(white_name), player_name(black_name), 3));

  ToolPosition start = slot_position(0);
  start.side = first_side;
  std::string fen = fen_of(start);
  if (game_length > 0) fen += " moves";
  for (int k = 1; k <= game_length && k <= 12; ++k) {
    const HistorySnapshot& slot = game_history[k];
    fen += " " + algebraic_name(slot.from) + (slot.capture_count != 0 ? "x" : "-") +
           algebraic_name(slot.to);
  }
  write_seed(corpus, "fuzz_fen", stem, fen);
}

// The record as a seed of the game-file target, shown at its end and one half-move before.
void seeds_of_record(const fs::path& corpus, const std::string& name) {
  store_settings_in_record(kDefaultGameSettings);
  const int first_side = side_to_move ^ (game_ply & 1);
  for (const int shown : {game_length, game_length - 1}) {
    if (shown < 0) continue;
    game_ply = static_cast<uint8_t>(shown);
    side_to_move = static_cast<uint8_t>(first_side ^ (shown & 1));
    const std::string image = game_file_image();
    if (const std::string fault = game_file_fault(image); !fault.empty()) {
      std::cerr << "make_fuzz_seeds: " << name << " is refused: " << fault << "\n";
      std::exit(1);
    }
    write_seed(corpus, "fuzz_game_file", name + "_" + std::to_string(shown) + ".dam", image);
  }
}

// Long games: at half-move p the move (p + variant) mod n of the n legal moves, to the end of
// the game or of the record; and two kings going to and fro over the whole record.
void seeds_of_long_games(const fs::path& corpus) {
  for (int variant = 0; variant < 3; ++variant) {
    reset_to_start_position();
    for (int p = 0; !record_full(); ++p) {
      const int n = generate_root_moves(side_to_move);
      if (n == 0) break;
      const MoveRecord m = move_lists[1][(p + variant) % n];
      if (!record_by_import(m.from, m.to)) break;
    }
    seeds_of_record(corpus, "long_game_" + std::to_string(variant));
  }
  reset_to_start_position();
  empty_both_boards();
  search_board[32] = kWhiteKing;
  search_board[1] = kBlackKing;
  store_history_snapshot();
  const int moves[4][2] = {{32, 28}, {1, 5}, {28, 32}, {5, 1}};
  for (int p = 0; !record_full(); ++p)
    if (!record_by_import(moves[p % 4][0], moves[p % 4][1])) break;
  seeds_of_record(corpus, "full_record");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_fuzz_seeds <game folder> <corpus folder>\n";
    return 2;
  }
  const fs::path game = argv[1], corpus = argv[2];
  init_move_lists();
  use_square_names(square_names_algebraic);

  std::vector<fs::path> games = files_ending(game / "Problemes", ".dam");
  games.insert(games.begin(), game / kLastGameFile);
  for (const fs::path& file : games) {
    write_seed(corpus, "fuzz_game_file", file.filename().string(), read_file(file));
    seeds_of_game(corpus, file);
  }
  seeds_of_long_games(corpus);
  for (const fs::path& file : files_ending(game / "Parametres", ".par"))
    write_seed(corpus, "fuzz_parameter_file", file.filename().string(), read_file(file));
  // The learning file: its beginning, repeated by the target to the file's size, to one byte
  // short of it and to one byte over.
  const std::string learning = read_file(game / "lomb.dat").substr(0, 4096);
  write_seed(corpus, "fuzz_learning_file", "lomb.dat", char(64) + learning);
  write_seed(corpus, "fuzz_learning_file", "lomb.dat.short", char(63) + learning);
  write_seed(corpus, "fuzz_learning_file", "lomb.dat.long", char(65) + learning);
  std::vector<fs::path> libraries = files_ending(game, ".ouv");
  for (const fs::path& file : files_ending(game / "Parametres", ".ouv")) libraries.push_back(file);
  for (const fs::path& file : libraries)
    write_seed(corpus, "fuzz_opening_lines", file.filename().string(), read_file(file));
  const std::string names = read_file(game / "joueurs.dat"),
                    points = read_file(game / "points.dat");
  write_seed(corpus, "fuzz_player_register", "register", names + '\0' + points);
  // A register of an older version, whose names are longer than a new one may be.
  write_seed(corpus, "fuzz_player_register", "register_long_names",
             names + "Jean-Baptiste de la Tour d'Auvergne\r\nAnne-Sophie Durandal\r\n" + '\0' +
                 points + "1700\r\n1800\r\n");
  // A save stopped after its journal, before either rename: the next load completes it.
  write_seed(corpus, "fuzz_player_register", "register_journal",
             names + '\0' + points + '\0' + "joueurs.dat\r\npoints.dat\r\n" + '\0' + names +
                 "Zo\xE9\r\n" + '\0' + points + "1500\r\n");
  write_seed(corpus, "fuzz_key_file", "hashkey33.dat", read_file(game / "hashkey33.dat"));
  // Each table: its beginning, repeated by the target to the table's size; the smaller ones
  // also whole, as they stand.
  for (int t = 0; t < kEndgameTableCount; ++t) {
    const EndgameTableInfo& info = endgame_table_info[t];
    const std::string bytes = read_file(game / info.name);
    write_seed(corpus, "fuzz_endgame_table", std::string(info.name) + ".head",
               char(t) + bytes.substr(0, 4096));
    if (info.size <= 40000)
      write_seed(corpus, "fuzz_endgame_table", info.name, char(t | 0x80) + bytes);
  }
  return 0;
}
