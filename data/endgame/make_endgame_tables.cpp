// Computes the 22 endgame tables by retrograde analysis and writes them into a folder.
//
// Every table with men describes White to move (the probe turns the board for Black); a
// kings-only table holds for either colour, so White to move is enough there too. The moves
// are the engine's own: generate_moves and make_move on search_board. A value is the number
// of plies to the end of the game (the side to move has no legal move or no piece left):
// +d a win, -max(d, 1) a loss, 0 a draw; unreachable indexes hold 0.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/durable_files.h"
#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/search_state.h"

namespace {

// Tables that reach each other by plain moves and crownings, solved together; each group
// needs only the groups before it.
const std::vector<std::vector<int>> kGroups = {
    {kTableDod},
    {kTablePod, kTableDop},
    {kTablePop},
    {kTableDdod, kTableDodd},
    {kTableDdop, kTablePodd},
    {kTablePdod, kTableDopd},
    {kTablePdop, kTablePopd},
    {kTablePpod, kTableDopp},
    {kTablePpop, kTablePopp},
    {kTableDddod, kTableDoddd},
    {kTablePddod, kTableDopdd},
    {kTablePpdod, kTableDoppd},
};

constexpr int kMaxValue = 127;
constexpr int kNone = 1 << 20;
constexpr int kPly = 2;  // any ply whose list generation leaves the order alone

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "make_endgame_tables: %s\n", message.c_str());
  std::exit(1);
}

bool solved[kEndgameTableCount];

// Plies to the end and the outcome of a table position, from its side to move's view.
struct Outcome {
  enum Kind { kDraw, kWin, kLoss } kind;
  int plies;
};

Outcome decode(int8_t v) {
  if (v > 0) return {Outcome::kWin, v};
  if (v < 0) return {Outcome::kLoss, v == -1 ? 0 : -v};
  return {Outcome::kDraw, 0};
}

int8_t encode(Outcome o) {
  if (o.plies > kMaxValue) fail("a value needs more than 127 plies");
  if (o.kind == Outcome::kWin) return int8_t(o.plies);
  if (o.kind == Outcome::kLoss) return int8_t(-(o.plies > 1 ? o.plies : 1));
  return 0;
}

// Every placement of a table's pieces with White to move (White's men off squares 1 to 4,
// Black's off 29 to 32), like pieces in ascending squares.
template <class Visit>
void for_each_placement(int table, Visit&& visit) {
  const EndgameTableInfo& info = endgame_table_info[table];
  uint8_t codes[8];
  int n = 0;
  for (int i = 0; i < info.own_men; ++i) codes[n++] = kWhiteMan;
  for (int i = 0; i < info.own_kings; ++i) codes[n++] = kWhiteKing;
  for (int i = 0; i < info.opp_men; ++i) codes[n++] = kBlackMan;
  for (int i = 0; i < info.opp_kings; ++i) codes[n++] = kBlackKing;
  Board board = {kOffBoard};
  auto place = [&](auto&& self, int i, int after) -> void {
    if (i == n) {
      visit(board);
      return;
    }
    const uint8_t code = codes[i];
    for (int s = i > 0 && codes[i - 1] == code ? after + 1 : 1; s <= kSquares; ++s) {
      if (board[s] != kEmpty) continue;
      if ((code == kWhiteMan && s <= 4) || (code == kBlackMan && s >= 29)) continue;
      board[s] = code;
      self(self, i + 1, s);
      board[s] = kEmpty;
    }
  };
  place(place, 0, 0);
}

void put_on_search_board(const Board& board) {
  for (int s = 0; s < kBoardCells; ++s) search_board[s] = board[s];
  for (int c = 0; c < 5; ++c) piece_counts[c] = 0;
  for (int s = 1; s <= kSquares; ++s) ++piece_counts[board[s]];
  piece_counts[0] = 0;
}

// Retrograde analysis of one group, given the tables solved before it.
class GroupSolver {
 public:
  explicit GroupSolver(const std::vector<int>& tables) : tables_(tables) {
    int32_t total = 0;
    for (int t : tables_) {
      base_[t] = total;
      total += endgame_table_info[t].size;
    }
    legal_.assign(total, false);
    status_.assign(total, kUnknown);
    plies_.assign(total, 0);
    open_moves_.assign(total, 0);
    longest_win_.assign(total, -1);
    outside_all_wins_.assign(total, true);
  }

  void solve() {
    collect_moves();
    build_predecessors();
    run();
  }

  // Writes the results into the engine's table storage.
  void store() const {
    for (int t : tables_) {
      int8_t* out = endgame_table_storage(t);
      const int32_t base = base_[t];
      for (int32_t i = 0; i < endgame_table_info[t].size; ++i) {
        const int32_t g = base + i;
        if (!legal_[g] || status_[g] == kUnknown) {
          out[i] = 0;
        } else {
          out[i] = encode({status_[g] == kWon ? Outcome::kWin : Outcome::kLoss, plies_[g]});
        }
      }
      solved[t] = true;
    }
  }

 private:
  enum Status : uint8_t { kUnknown, kWon, kLost };

  bool member(int table) const {
    for (int t : tables_)
      if (t == table) return true;
    return false;
  }

  void push(int plies, int32_t g, Status s) {
    if (plies > kMaxValue) fail("a value needs more than 127 plies");
    if (int(queue_.size()) <= plies) queue_.resize(plies + 1);
    queue_[plies].push_back({g, s});
  }

  // Generates every position's moves; moves inside the group become edges, the others are
  // read from the solved tables at once.
  void collect_moves() {
    for (int t : tables_) {
      for_each_placement(t, [&](const Board& board) {
        const int32_t g = base_[t] + endgame_index(t, board, kWhite);
        if (legal_[g])
          fail(std::string("two placements share an index in ") + endgame_table_info[t].name);
        legal_[g] = true;
        put_on_search_board(board);
        SavedPosition saved;
        save_position(saved);
        current_ply = kPly;
        const int n = generate_moves(kWhite);
        if (n == 0) {
          push(0, g, kLost);
          return;
        }
        int fastest_win = kNone;
        for (int i = 0; i < n; ++i) {
          current_ply = kPly;
          make_move(i);
          successor(g, fastest_win);
          restore_position(saved);
        }
        if (fastest_win != kNone) push(fastest_win, g, kWon);
      });
    }
  }

  // The position after a White move, Black to move.
  void successor(int32_t g, int& fastest_win) {
    if (piece_counts[kBlackMan] + piece_counts[kBlackKing] == 0) {
      fastest_win = 1;
      return;
    }
    const int u = endgame_table_for(piece_counts, kBlack);
    if (u < 0) fail("a move leaves the tabled material");
    const int32_t index = endgame_index(u, search_board, kBlack);
    if (member(u)) {
      edges_.push_back({uint32_t(g), uint32_t(base_[u] + index)});
      ++open_moves_[g];
      return;
    }
    if (!solved[u])
      fail(std::string("table needed before it is solved: ") + endgame_table_info[u].name);
    const Outcome o = decode(endgame_value(u, index));
    if (o.kind == Outcome::kLoss) {
      if (o.plies + 1 < fastest_win) fastest_win = o.plies + 1;
      outside_all_wins_[g] = false;
    } else if (o.kind == Outcome::kWin) {
      if (o.plies > longest_win_[g]) longest_win_[g] = int16_t(o.plies);
    } else {
      outside_all_wins_[g] = false;
    }
  }

  void build_predecessors() {
    pred_start_.assign(legal_.size() + 1, 0);
    for (const Edge& e : edges_) ++pred_start_[e.to + 1];
    for (size_t i = 1; i < pred_start_.size(); ++i) pred_start_[i] += pred_start_[i - 1];
    preds_.resize(edges_.size());
    std::vector<uint32_t> fill(pred_start_.begin(), pred_start_.end() - 1);
    for (const Edge& e : edges_) preds_[fill[e.to]++] = e.from;
    edges_.clear();
    edges_.shrink_to_fit();
    // Positions whose every move leaves the group for a won position of the opponent.
    for (size_t g = 0; g < legal_.size(); ++g)
      if (legal_[g] && open_moves_[g] == 0 && outside_all_wins_[g] && longest_win_[g] >= 0)
        push(longest_win_[g] + 1, int32_t(g), kLost);
  }

  // Resolves positions in order of their distance to the end: a loss at d makes its
  // predecessors wins at d + 1; a predecessor all of whose moves lead to wins is lost one
  // ply after the longest of them.
  void run() {
    for (int d = 0; d < int(queue_.size()); ++d) {
      for (size_t k = 0; k < queue_[d].size(); ++k) {
        const auto [g, s] = queue_[d][k];
        if (status_[g] != kUnknown) continue;
        status_[g] = s;
        plies_[g] = int16_t(d);
        for (uint32_t j = pred_start_[g]; j < pred_start_[g + 1]; ++j) {
          const uint32_t q = preds_[j];
          if (status_[q] != kUnknown) continue;
          if (s == kLost) {
            push(d + 1, q, kWon);
          } else {
            if (d > longest_win_[q]) longest_win_[q] = int16_t(d);
            if (--open_moves_[q] == 0 && outside_all_wins_[q]) push(longest_win_[q] + 1, q, kLost);
          }
        }
      }
      queue_[d].clear();
      queue_[d].shrink_to_fit();
    }
  }

  struct Edge {
    uint32_t from, to;
  };
  struct Entry {
    int32_t g;
    Status status;
  };

  std::vector<int> tables_;
  int32_t base_[kEndgameTableCount] = {};
  std::vector<bool> legal_;
  std::vector<Status> status_;
  std::vector<int16_t> plies_;
  std::vector<int32_t> open_moves_;
  std::vector<int16_t> longest_win_;
  std::vector<bool> outside_all_wins_;
  std::vector<Edge> edges_;
  std::vector<uint32_t> pred_start_;
  std::vector<uint32_t> preds_;
  std::vector<std::vector<Entry>> queue_;
};

void summarise(int table) {
  int64_t wins = 0, losses = 0, draws = 0;
  int longest = 0;
  const int8_t* data = endgame_table_storage(table);
  for_each_placement(table, [&](const Board& board) {
    const int8_t v = data[endgame_index(table, board, kWhite)];
    if (v > 0) {
      ++wins;
      if (v > longest) longest = v;
    } else if (v < 0) {
      ++losses;
    } else {
      ++draws;
    }
  });
  std::printf("%-10s %8lld wins %8lld losses %8lld draws, longest win %3d plies\n",
              endgame_table_info[table].name, (long long)wins, (long long)losses, (long long)draws,
              longest);
}

void write_table(const std::string& folder, int table) {
  const EndgameTableInfo& info = endgame_table_info[table];
  const std::string target = folder + "/" + info.name;
  const auto* bytes = reinterpret_cast<const char*>(endgame_table_storage(table));
  if (!write_file_atomically(target, std::string_view(bytes, size_t(info.size))))
    fail("cannot write " + target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_endgame_tables <folder>\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  init_move_lists();
  root_side = kWhite;
  root_opponent = kBlack;
  iteration_depth = 0;
  for (const std::vector<int>& group : kGroups) {
    GroupSolver solver(group);
    solver.solve();
    solver.store();
  }
  for (int t = 0; t < kEndgameTableCount; ++t) {
    summarise(t);
    write_table(argv[1], t);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("endgame tables written in %.2f s\n", seconds);
  return 0;
}
