// Makes the opening libraries: the main lines from the start position, each move scored by
// the engine's own search (think to a fixed depth, with the shipped keys and parameters).
// Run by hand; its output is committed as text.
//
//   make_opening_lines <game folder> <output folder>
// reads hashkey33.dat and Parametres/defaut.par from the game folder and writes
// ouvert_b.ouv and ouvert_n.ouv (the active libraries) and the set Solide_b.ouv,
// Solide_n.ouv (narrower: only the best move of the library's side).
//
// In a library for one colour, that colour plays its best move (and a second one when it
// scores nearly as well), the opponent each of its best few replies. Every line is a legal
// game from the start, one "%2d-%2d " a half-move (from and final square), lines sorted
// byte-wise, CR LF line ends.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/fen.h"
#include "engine/host.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/parameters.h"
#include "engine/search_state.h"
#include "engine/think.h"
#include "engine/transposition_table.h"

namespace {

struct LibraryShape {
  int plies;          // half-moves a line holds
  int own_choices;    // moves of the library's side kept at a node
  int own_margin;     // a second move is kept when it scores within this of the best
  int reply_choices;  // replies of the opponent kept at a node
  int search_depth;   // iterations of the scoring search
};

// The game so far, for the engine's record hooks.
std::vector<MoveRecord> game_line;

int line_ply() {
  return int(game_line.size());
}
void line_move(int k, int* from, int* to) {
  const bool known = k >= 1 && k <= int(game_line.size());
  *from = known ? game_line[k - 1].from : 0;
  *to = known ? game_line[k - 1].to : 0;
}
int line_move_count(int k) {
  return k >= 1 && k <= int(game_line.size()) ? game_line[k - 1].count : 0;
}
int line_side() {
  return int(game_line.size() % 2);
}

void set_start_position() {
  std::memcpy(search_board, new_game_position().board, sizeof search_board);
  recount_pieces();
}

void play(const MoveRecord& m) {
  move_lists[1][0] = m;
  move_counts[1] = 1;
  current_ply = 1;
  make_move(0);
  game_line.push_back(m);
}

void take_back(const Board& board) {
  std::memcpy(search_board, board, sizeof search_board);
  recount_pieces();
  game_line.pop_back();
}

// The engine's score of the position on search_board for mover, who is to move.
int position_value(int mover, int depth) {
  Board board;
  std::memcpy(board, search_board, sizeof board);
  recount_pieces();
  compute_hash_keys();
  clear_hash_table();
  max_search_depth = depth;
  const int result = think(mover);
  std::memcpy(search_board, board, sizeof board);
  recount_pieces();
  if (result == kThinkNoMove) {
    const bool has_pieces = mover == kWhite
                                ? piece_counts[kWhiteMan] + piece_counts[kWhiteKing] > 0
                                : piece_counts[kBlackMan] + piece_counts[kBlackKing] > 0;
    const int n = generate_root_moves(mover);
    return has_pieces && n > 0 ? 32000 : -32000;
  }
  if (result == kThinkSingleMove) {
    generate_root_moves(mover);
    const MoveRecord m = move_lists[1][0];
    play(m);
    const int v = -position_value(1 - mover, depth);
    take_back(board);
    return v;
  }
  return last_score;
}

struct ScoredMove {
  MoveRecord move;
  int score;
};

// The legal moves of the position, each with the engine's score for side, best first. Moves
// whose from and final squares do not tell them apart from another move are left out: a
// line could not name them.
std::vector<ScoredMove> score_moves(int side, int depth) {
  const int n = generate_root_moves(side);
  const std::vector<MoveRecord> moves(move_lists[1], move_lists[1] + n);
  Board board;
  std::memcpy(board, search_board, sizeof board);
  std::vector<ScoredMove> out;
  for (const MoveRecord& m : moves) {
    const bool ambiguous = std::count_if(moves.begin(), moves.end(), [&](const MoveRecord& o) {
                             return o.from == m.from && o.to == m.to;
                           }) > 1;
    if (ambiguous) continue;
    play(m);
    const int v = -position_value(1 - side, depth);
    take_back(board);
    out.push_back({m, v});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
  return out;
}

void extend(int library_side, const LibraryShape& shape, int side, const std::string& line, int ply,
            std::set<std::string>& lines) {
  if (ply == shape.plies) {
    lines.insert(line);
    return;
  }
  const std::vector<ScoredMove> moves = score_moves(side, shape.search_depth);
  if (moves.empty()) {
    if (!line.empty()) lines.insert(line);
    return;
  }
  std::vector<ScoredMove> chosen;
  if (side == library_side) {
    for (const ScoredMove& m : moves)
      if (int(chosen.size()) < shape.own_choices && m.score >= moves[0].score - shape.own_margin)
        chosen.push_back(m);
  } else {
    for (const ScoredMove& m : moves)
      if (int(chosen.size()) < shape.reply_choices) chosen.push_back(m);
  }
  Board board;
  std::memcpy(board, search_board, sizeof board);
  for (const ScoredMove& m : chosen) {
    char half[16];
    std::snprintf(half, sizeof half, "%2d-%2d ", m.move.from, m.move.to);
    play(m.move);
    extend(library_side, shape, 1 - side, line + half, ply + 1, lines);
    take_back(board);
  }
}

bool write_library(const std::string& path, const std::set<std::string>& lines) {
  std::vector<std::string> sorted(lines.begin(), lines.end());
  std::sort(sorted.begin(), sorted.end());  // byte-wise
  std::string data;
  for (const std::string& line : sorted) data += line + "\r\n";
  if (!write_file_atomically(path, data)) return false;
  std::printf("%s: %zu lines\n", path.c_str(), sorted.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_opening_lines <game folder> <output folder>\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string folder = argv[2];
  std::string error;
  if (!read_hash_keys(game + "/" + kHashKeyFileName, &error) ||
      !load_parameter_file(game + "/Parametres/defaut.par")) {
    std::fprintf(stderr, "make_opening_lines: cannot read the keys or parameters in %s %s\n",
                 game.c_str(), error.c_str());
    return 1;
  }
  load_endgame_tables(game);
  hash_size_option = 100;
  hash_ply_allowance = 2;
  resize_hash_table();
  init_move_lists();
  use_opening_library = false;
  soft_time_budget = hard_time_budget = kUnlimitedBudget;
  engine_host.game_ply = line_ply;
  engine_host.game_move = line_move;
  engine_host.game_move_count = line_move_count;
  engine_host.side_to_move = line_side;
  const LibraryShape main_shape{10, 2, 10, 2, 6};
  const LibraryShape narrow_shape{8, 1, 0, 3, 6};
  struct Output {
    const char* name;
    int side;
    const LibraryShape* shape;
  } outputs[] = {{"ouvert_b.ouv", kWhite, &main_shape},
                 {"ouvert_n.ouv", kBlack, &main_shape},
                 {"Solide_b.ouv", kWhite, &narrow_shape},
                 {"Solide_n.ouv", kBlack, &narrow_shape}};
  for (const Output& o : outputs) {
    set_start_position();
    game_line.clear();
    std::set<std::string> lines;
    extend(o.side, *o.shape, kWhite, "", 0, lines);
    if (!write_library(folder + "/" + o.name, lines)) {
      std::fprintf(stderr, "make_opening_lines: cannot write %s\n", o.name);
      return 1;
    }
  }
  free_hash_tables();
  return 0;
}
