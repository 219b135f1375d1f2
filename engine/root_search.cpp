/*
 * Searches the root node of each iteration. load_root_history fills root_history from the host's
 * game record, which repeats_recent_moves and the analysis rule read. search_root generates the
 * root moves and seeds root_scores. It then makes each move, searches the first with the full
 * window and the rest with a null window and a re-search, stores an ordering score per move and
 * restores the node, rewriting each move's display line as it goes.
 */
#include "engine/root_search.h"

#include <algorithm>
#include <cstdio>

#include "engine/evaluation.h"
#include "engine/host.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/move_ordering.h"
#include "engine/node_search.h"
#include "engine/search_report.h"
#include "engine/think.h"

RecordedMove root_history[kRootHistory];

namespace {

// H[k] for k from game_ply - 5 to game_ply + 1.
const RecordedMove& history(int game_ply, int k) {
  // Index 0 is half-move game_ply - 5 and index 6 is game_ply + 1; e.g. with game_ply 20, k 17
  // reads root_history[2].
  return root_history[k - game_ply + 5];
}

int16_t clamp_score(int v) {
  return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

void load_root_history(int game_ply) {
  for (int i = 0; i < kRootHistory; ++i) {
    const int k = game_ply - 5 + i;
    RecordedMove& entry = root_history[i];
    entry = {};
    if (k < 1) continue;
    int from = 0;
    int to = 0;
    host_game_move(k, &from, &to);
    entry.from = static_cast<uint8_t>(from);
    entry.to = static_cast<uint8_t>(to);
    entry.count = static_cast<uint8_t>(host_game_move_count(k));
  }
}

bool repeats_recent_moves(const MoveRecord& move, int game_ply) {
  if (game_ply <= 5) return false;
  const RecordedMove& back3 = history(game_ply, game_ply - 3);
  const RecordedMove& last = history(game_ply, game_ply);
  const RecordedMove& back4 = history(game_ply, game_ply - 4);
  const RecordedMove& back1 = history(game_ply, game_ply - 1);
  const RecordedMove& back5 = history(game_ply, game_ply - 5);
  // The move must equal the half-move three back by from and to, and each of the two last
  // half-moves must match the one four earlier by from square and count.
  return move.from == back3.from && move.to == back3.to && last.from == back4.from &&
         last.count == back4.count && back1.from == back5.from && back1.count == back5.count;
}

std::string root_move_line(const MoveRecord& move, int score, bool searching) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%c%s : %5d%s", host_square_name(move.from).c_str(),
                move.count != 0 ? 'x' : '-', host_square_name(move.to).c_str(), score / 2,
                searching ? " ?<---" : "");
  return text;
}

int search_root(int alpha, int beta) {
  int best = -kWinScore;
  ++node_count;
  if (++poll_count > kPollInterval) poll_search();

  hash_move_from = hash_move_to = 0;
  current_ply = 1;
  const int n = generate_moves(root_side);
  MoveRecord* const list = move_lists[1];
  // Every root move starts 500 below alpha, or at -kWinScore when alpha is already at or below
  // -kForcedScore.
  const int16_t initial = static_cast<int16_t>(alpha > -kForcedScore ? alpha - 500 : -kWinScore);
  for (int i = 0; i < n; ++i) {
    root_from[i] = list[i].from;
    root_to[i] = list[i].to;
    root_scores[i] = initial;
  }
  // With no capture pending and the extensions and adjustments putting 1 beyond iteration_depth,
  // the root is scored by evaluate alone.
  if (capture_count == 0 &&
      1 - ply_extensions[1] - depth_adjust - promotion_extension > iteration_depth)
    return evaluate(root_side, static_cast<int16_t>(alpha), static_cast<int16_t>(beta));
  if (n == 0) return -kWinScore + 1;

  ply_extensions[2] = ply_extensions[1] + (list[0].count != 0 ? 1 : 0);
  NodeCopy copy;
  copy.save();
  const RecordedMove& played_next = history(search_game_ply, search_game_ply + 1);
  int previous_score = last_score;

  for (int i = 0; i < n; ++i) {
    const MoveRecord& move = list[i];
    capture_count = move.count;
    if (!stop_search) {
      host_list_set(HostList::RootMoves, i, root_move_line(move, previous_score, true));
      const int key = move.key;
      // Reductions apply only while key and best are inside the ±32000 bounds: a key over 200
      // below best gives -1 (best 300, key 50); a best far above root_eval, last_score and 200
      // gives -2.
      if (-32000 < key && key < 32000 && -32001 < best && best < 32001) {
        depth_adjust = key < best - 200 ? -1 : 0;
        if (best > root_eval + 150 && best > last_score + 150 && best > 200) depth_adjust = -2;
      }
    }
    current_ply = 1;
    if (stop_search)
      return abandon_search
                 ? 0
                 : evaluate(root_side, static_cast<int16_t>(alpha), static_cast<int16_t>(beta));
    root_piece = search_board[move.from];
    // Think starts every iteration with quiet_run 0, so no root move is pruned.
    quiet_run = move.count != 0 ? 0 : quiet_run + 1;
    promotion_extension = promotion_extension == 2 ? 1 : 0;
    const int advanced = is_advanced_man_move(move, root_side);
    make_move(i);

    if (piece_counts[opponent_man] == 0 && piece_counts[opponent_king] == 0) {
      update_pv(move, 1);
      chosen_root_move = i;
      return kWinScore - 1;
    }

    int v;
    // While analysing a position before analysis_start_ply, the game's next move takes
    // played_move_score instead of a search.
    if (analysis_running && search_game_ply < analysis_start_ply && move.from == played_next.from &&
        move.to == played_next.to) {
      v = played_move_score;
    } else if (i == 0) {
      v = search_min(alpha, beta, 2, advanced);
    } else {
      // A null-window score strictly inside alpha..beta and within ±31000 is re-searched from v -
      // 1 to beta.
      v = search_min(alpha, alpha + 1, 2, advanced);
      if (!stop_search && alpha < v && v < beta && -31000 < v && v < 31000)
        v = search_min(v - 1, beta, 2, advanced);
    }
    follow_pv = 0;
    if (-kForcedScore < v && v < kForcedScore && repeats_recent_moves(move, search_game_ply)) v = 0;
    // Ordering score: a new best gets 200 plus 2i, e.g. i 3 and v 40 give 246; a worse move loses
    // 300, a tie 200.
    root_scores[i] = clamp_score(v > best ? v + 2 * i + 200 : v < best ? v - 300 : v - 200);
    // Undoes make_move and whatever the search changed, back to the state saved before the loop.
    copy.restore();

    if (v > best && !stop_search) {
      best = v;
      update_pv(move, 1);
      chosen_root_move = i;
      iteration_best = i;
    }
    if (!stop_search) {
      if (!pondering) {
        const bool last = i == n - 1;
        if (last) ++iteration_depth;
        show_search_stats(static_cast<int16_t>(best));
        if (last) --iteration_depth;
      }
      host_list_set(HostList::RootMoves, i, root_move_line(move, v, false));
    }
    previous_score = v;
    if (v > alpha) {
      chosen_root_move = i;
      // A cut returns at once; quiet moves become killers when there are several root moves.
      if (v >= beta && !stop_search && v > -kForcedScore) {
        if (n > 1 && move.count == 0) record_killer(move, static_cast<int16_t>(v), 1);
        return v;
      }
      alpha = v;
      if (n > 1) record_best_move(move, static_cast<int16_t>(v), 1);
    }
    pv_table[2][2].from = 0;
  }
  return best;
}
