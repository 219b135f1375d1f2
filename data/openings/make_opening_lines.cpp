// Makes the opening libraries: the main lines from the start position, found by a shallow
// alpha-beta search of our own over material, mobility and a few structure terms, on the
// engine's own move generation. Run by hand; its output is committed as text.
//
//   make_opening_lines <folder>
// writes ouvert_b.ouv and ouvert_n.ouv (the active libraries) and the set Solide_b.ouv,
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

#include "engine/board.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/search_state.h"

namespace {

constexpr int kInfinity = 1 << 20;
constexpr int kWinScore = 100000;

struct LibraryShape {
  int plies;          // half-moves a line holds
  int own_choices;    // moves of the library's side kept at a node
  int own_margin;     // a second move is kept when it scores within this of the best
  int reply_choices;  // replies of the opponent kept at a node
  int search_depth;   // plies of the scoring search
};

void set_start_position() {
  std::memset(search_board, 0, sizeof search_board);
  search_board[0] = kOffBoard;
  for (int s = 1; s <= 12; ++s) search_board[s] = kBlackMan;
  for (int s = 21; s <= 32; ++s) search_board[s] = kWhiteMan;
  std::memset(piece_counts, 0, sizeof piece_counts);
  piece_counts[kWhiteMan] = piece_counts[kBlackMan] = 12;
}

int count_moves(int side, int ply) {
  current_ply = int8_t(ply);
  return generate_moves(side);
}

// Static score from the view of side: material, mobility, centre and the back row.
int evaluate(int side, int ply) {
  int score = 0;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t c = search_board[s];
    if (c == kEmpty) continue;
    const int sign = is_white_piece(c) ? 1 : -1;
    int v = is_king(c) ? 300 : 100;
    if (c == kWhiteMan) v += (7 - row_table[s]) * 2 + (s == 30 || s == 32 ? 6 : 0);
    if (c == kBlackMan) v += row_table[s] * 2 + (s == 1 || s == 3 ? 6 : 0);
    if (is_man(c) && (s == 14 || s == 15 || s == 18 || s == 19)) v += 8;
    score += sign * v;
  }
  const int mobility = count_moves(kWhite, ply) - count_moves(kBlack, ply);
  score += 3 * mobility;
  return side == kWhite ? score : -score;
}

// Negamax alpha-beta; captures are searched out past the horizon.
int search(int side, int depth, int alpha, int beta, int ply) {
  current_ply = int8_t(ply);
  const int n = generate_moves(side);
  if (n == 0) return -kWinScore + ply;
  if (ply >= kMaxPly - 1) return evaluate(side, ply + 1);
  if (depth <= 0 && capture_count == 0) return evaluate(side, ply + 1);
  SavedPosition saved;
  save_position(saved);
  int best = -kInfinity;
  for (int i = 0; i < n; ++i) {
    current_ply = int8_t(ply);
    make_move(i);
    const int v = -search(1 - side, depth - 1, -beta, -alpha, ply + 1);
    restore_position(saved);
    current_ply = int8_t(ply);
    if (v > best) best = v;
    if (v > alpha) alpha = v;
    if (alpha >= beta) break;
  }
  return best;
}

struct ScoredMove {
  MoveRecord move;
  int score;
};

// The legal moves of the position, each with its search score for side, best first. Moves
// whose from and final squares do not tell them apart from another move are left out: a
// line could not name them.
std::vector<ScoredMove> score_moves(int side, int depth) {
  current_ply = 1;
  const int n = generate_moves(side);
  std::vector<MoveRecord> moves(move_lists[1], move_lists[1] + n);
  SavedPosition saved;
  save_position(saved);
  std::vector<ScoredMove> out;
  for (int i = 0; i < n; ++i) {
    const MoveRecord& m = moves[i];
    const bool ambiguous = std::count_if(moves.begin(), moves.end(), [&](const MoveRecord& o) {
                             return o.from == m.from && o.to == m.to;
                           }) > 1;
    if (ambiguous) continue;
    std::copy(moves.begin(), moves.end(), move_lists[1]);
    move_counts[1] = uint16_t(n);
    current_ply = 1;
    make_move(i);
    const int v = -search(1 - side, depth - 1, -kInfinity, kInfinity, 2);
    restore_position(saved);
    out.push_back({m, v});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
  return out;
}

void play(const MoveRecord& m) {
  move_lists[1][0] = m;
  move_counts[1] = 1;
  current_ply = 1;
  make_move(0);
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
  SavedPosition saved;
  save_position(saved);
  for (const ScoredMove& m : chosen) {
    char half[16];
    std::snprintf(half, sizeof half, "%2d-%2d ", m.move.from, m.move.to);
    play(m.move);
    extend(library_side, shape, 1 - side, line + half, ply + 1, lines);
    restore_position(saved);
  }
}

bool write_library(const std::string& path, const std::set<std::string>& lines) {
  std::vector<std::string> sorted(lines.begin(), lines.end());
  std::sort(sorted.begin(), sorted.end());  // byte-wise
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const std::string& line : sorted) {
    ok = std::fputs(line.c_str(), f) >= 0 && std::fputs("\r\n", f) >= 0 && ok;
  }
  ok = std::fclose(f) == 0 && ok;
  std::printf("%s: %zu lines\n", path.c_str(), sorted.size());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_opening_lines <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  init_move_lists();
  iteration_depth = 0;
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
    root_side = uint8_t(o.side);
    root_opponent = uint8_t(1 - o.side);
    set_start_position();
    std::set<std::string> lines;
    extend(o.side, *o.shape, kWhite, "", 0, lines);
    if (!write_library(folder + "/" + o.name, lines)) {
      std::fprintf(stderr, "make_opening_lines: cannot write %s\n", o.name);
      return 1;
    }
  }
  return 0;
}
