/*
 * Runs alpha-beta with null-window re-searches as two mutually recursive functions, each score
 * seen from root_side. Each node first tries endgame tables and known endings, then the
 * transposition table, which may return a score, narrow the window or supply a hash move. It then
 * tries the learning table and a horizon test before generating moves. The move loop prunes quiet
 * lines when material is short, probes later moves with a null window, records killers, best moves
 * and the PV, and the node ends by storing a bound. current_ply, capture_count, quiet_run and
 * promotion_extension are set again for each move because children change them, and a NodeCopy
 * puts the board back after each child.
 */
#include "engine/node_search.h"

#include "engine/endgame_tables.h"
#include "engine/evaluation.h"
#include "engine/host.h"
#include "engine/learning_table.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/move_ordering.h"
#include "engine/root_search.h"
#include "engine/think.h"
#include "engine/transposition_table.h"

bool learning_in_use = true;

namespace {

// Endgame tables and the endgame knowledge, shared by both node kinds. Returns
// true with the node's score when they settle it.
inline bool probe_endgame(int ply, int* score) {
  const int pieces = pieces_on_board();
  if (pieces < 5) {
    int16_t table_score;
    if (probe_endgame_position(root_side, static_cast<int8_t>(ply), &table_score) &&
        (pieces < 4 || table_score == 0 || table_score < -1000 || table_score > 1000)) {
      *score = table_score;
      return true;
    }
  }
  // Known wins are recognised only past ply 2 and above three pieces, for a side with kings
  // against one with no king and fewer than seven men.
  if (ply > 2 && pieces > 3) {
    const int sign = root_side == kWhite ? 1 : -1;
    if (piece_counts[kWhiteKing] != 0 && piece_counts[kBlackKing] == 0 &&
        piece_counts[kBlackMan] < 7 && recognise_won_ending(piece_counts[kBlackMan], 0) == 30000) {
      *score = sign * kKnownWinScore;
      return true;
    }
    if (piece_counts[kBlackKing] != 0 && piece_counts[kWhiteKing] == 0 &&
        piece_counts[kWhiteMan] < 7 && recognise_won_ending(piece_counts[kWhiteMan], 1) == -30000) {
      *score = -sign * kKnownWinScore;
      return true;
    }
  }
  return false;
}

// The learning value of the position with side_to_move to move, 0 when none.
inline int probe_learning(int side_to_move) {
  if (!learning_in_use) return 0;
  const int32_t key = position_key;
  // The key is raised by one when white moves, so each side to move has its own entry; the
  // unsigned add wraps instead of overflowing, and the key is put back before returning.
  if (side_to_move == kWhite) position_key = static_cast<int32_t>(static_cast<uint32_t>(key) + 1);
  const LearningEntry* entry = probe_learning_table();
  position_key = key;
  // A stored value of 0 reads the same as no entry, and callers act only on non-zero values.
  return entry != nullptr ? entry->value : 0;
}

inline void take_hash_move(const HashEntry& entry) {
  hash_move_from = entry.from;
  hash_move_to = entry.to;
}

inline int evaluate_node(int alpha, int beta) {
  return evaluate(root_side, static_cast<int16_t>(alpha), static_cast<int16_t>(beta));
}

inline bool past_horizon(int ply) {
  // Example: ply 9 with 2 extensions, no adjustment and iteration depth 6 gives 7 > 6, so the node
  // is past the horizon.
  return ply - ply_extensions[ply] - depth_adjust - promotion_extension > iteration_depth;
}

inline bool beyond_horizon(int ply) {
  return capture_count == 0 && past_horizon(ply);
}

inline bool within_nominal_depth(int ply) {
  // This test is strict and leaves out promotion_extension, unlike past_horizon.
  return ply - ply_extensions[ply] - depth_adjust < iteration_depth;
}

}  // namespace

void poll_search() {
  poll_count = 0;
  if (!pondering) {
    search_elapsed = host_clock_seconds() - search_start_time;
    // The clock is read only when not pondering; the search stops past this move's limit, counted
    // from clock_at_start, or past the overall cap.
    if (search_elapsed - clock_at_start > move_time_limit || search_elapsed > clock_cap)
      stop_search = true;
    host_show_clock();
  }
  host_process_messages();
}

int search_max(int alpha, int beta, int ply, int reply_advanced) {
  if (ply == 1) return search_root(alpha, beta);
  const int alpha0 = alpha;
  const int R = root_side;
  int best = -kWinScore;
  ++node_count;
  // The clock is polled once every kPollInterval + 1 nodes; only search_max polls.
  if (++poll_count > kPollInterval) poll_search();

  int settled;
  if (probe_endgame(ply, &settled)) return settled;

  // Cleared so that an earlier node's hash move cannot mark this list.
  hash_move_from = hash_move_to = 0;
  const bool use_table = ply > 3 && ply - hash_ply_allowance < 18;
  if (use_table) {
    if (const HashEntry* entry = probe_hash_table(ply)) {
      const int s = entry->score;
      const int kind = entry->kind;
      // Kinds encode the bound and the storer: search_max stores R+1 exact, R+3 lower, R+5 upper
      // and R+100 forced, while search_min stores R+51, R+53, R+55 and R+150. Entries stored by
      // search_min under the other root side (52-R, 54-R, 56-R, 151-R) are read negated with their
      // bound reversed. With R 0, kind 54 is an upper bound s from root side 1, so -s is a lower
      // bound here.
      if (kind == R + 1 || kind == R + 100) return s;
      if (kind == 52 - R || kind == 151 - R) return -s;
      if (kind == R + 3) {
        if (s >= beta) return s;
        take_hash_move(*entry);
        // A bound that does not cut replaces an edge of the window, and its move is ordered first.
        alpha = s;
      } else if (kind == 54 - R) {
        if (-s >= beta) return -s;
        take_hash_move(*entry);
        alpha = -s;
      } else if (kind == R + 5) {
        if (s <= alpha) return s;
        take_hash_move(*entry);
        beta = s;
      } else if (kind == 56 - R) {
        if (-s <= alpha) return -s;
        take_hash_move(*entry);
        beta = -s;
      }
    }
  }

  if (const int learned = probe_learning(R)) return learned;
  if (ply > 32) return evaluate_node(alpha, beta);

  current_ply = static_cast<int8_t>(ply);
  // Past the horizon with no capture, the node is evaluated without a move list.
  if (past_horizon(ply) && settle_without_capture(R)) return evaluate_node(alpha, beta);
  const int n = generate_moves(R);
  if (beyond_horizon(ply)) return evaluate_node(alpha, beta);
  // Having no move loses, and a later loss scores higher: -31994 at ply 6 against -31996 at ply 4.
  if (n == 0) return -kWinScore + ply;

  MoveRecord* const list = move_lists[ply];
  // A capture list adds one ply of extension for the horizon tests of the children.
  ply_extensions[ply + 1] = ply_extensions[ply] + (list[0].count != 0 ? 1 : 0);
  NodeCopy copy;
  copy.save();
  uint8_t best_from = 0;
  uint8_t best_to = 0;

  for (int i = 0; i < n; ++i) {
    const MoveRecord& move = list[i];
    capture_count = move.count;
    current_ply = static_cast<int8_t>(ply);
    if (stop_search) return abandon_search ? 0 : evaluate_node(alpha, beta);
    // quiet_run counts consecutive quiet moves along the line; promotion_extension decays from 2
    // to 1, and any other value becomes 0.
    quiet_run = move.count != 0 ? 0 : quiet_run + 1;
    promotion_extension = promotion_extension == 2 ? 1 : 0;
    // Read before make_move, because it looks at the piece on move.from.
    const int advanced = is_advanced_man_move(move, R);
    make_move(i);

    // With over six pieces and at least two quiet moves in a row, a move is only evaluated when
    // root_side is behind and no man advances on a long quiet run, or by material near the
    // horizon. With depth 10 and e 7, a balance of -3 prunes, -2 needs e above 8 and -1 above 9,
    // while -4 or worse ends the node.
    if (quiet_run > 1 && pieces_on_board() > 6) {
      bool prune = false;
      if (material_balance < 0 && advanced == 0 && reply_advanced == 0 &&
          quiet_run > iteration_depth / 2) {
        prune = true;
      } else {
        const int e = ply - ply_extensions[ply + 1] - depth_adjust - advanced - promotion_extension;
        if (e > iteration_depth - 4) {
          // Returns with the move still made; the calling search_min restores its own copy after
          // every return.
          if (material_balance <= -4) return evaluate_node(alpha, beta);
          prune = material_balance == -3 || (material_balance == -2 && e > iteration_depth - 2) ||
                  (material_balance == -1 && e > iteration_depth - 1);
        }
      }
      if (prune) {
        const int v = evaluate_node(alpha, beta);
        if (v > best) best = v;
        // When the last move is pruned, best is returned with nothing stored.
        if (i == n - 1) return best;
        copy.restore();
        continue;
      }
    }

    // The opponent has no pieces left after this move, so it wins, and an earlier win scores
    // higher.
    if (piece_counts[opponent_man] == 0 && piece_counts[opponent_king] == 0) return kWinScore - ply;

    int v;
    if (i == 0) {
      v = search_min(alpha, beta, ply + 1, advanced);
    } else {
      // Later moves get a null window; a result strictly inside (alpha, beta) that is not a forced
      // score is searched again with (v-1, beta).
      v = search_min(alpha, alpha + 1, ply + 1, advanced);
      if (!stop_search && alpha < v && v < beta && -31000 < v && v < 31000)
        v = search_min(v - 1, beta, ply + 1, advanced);
    }
    // Only the first child follows the previous principal variation.
    follow_pv = 0;
    copy.restore();

    if (v > best && !stop_search) {
      best_from = move.from;
      best_to = move.to;
      best = v;
      update_pv(move, ply);
    }
    if (v > alpha) {
      // On a fail high, a quiet move from a list of more than one becomes a killer, and the value
      // is stored as a lower bound, or as the forced kind past kForcedScore. This happens only if
      // the search is not stopped and v is not a forced loss.
      if (v >= beta && !stop_search && v > -kForcedScore) {
        if (n > 1 && move.count == 0) record_killer(move, static_cast<int16_t>(v), ply);
        if (use_table)
          store_hash_entry(static_cast<int16_t>(v), ply, v > kForcedScore ? R + 100 : R + 3,
                           best_from, best_to);
        return v;
      }
      alpha = v;
      if (n > 1) record_best_move(move, static_cast<int16_t>(v), ply);
    }
    // Clears the child's line so the next sibling does not inherit it.
    pv_table[ply + 1][ply + 1].from = 0;
  }

  // A store happens only at full nominal depth and without a fail high. An exact score is stored
  // when alpha0 was beaten; otherwise an upper bound is stored, preceded by a forced entry for a
  // forced loss.
  if (use_table && !stop_search && within_nominal_depth(ply) && best < beta) {
    if (best > alpha0) {
      store_hash_entry(static_cast<int16_t>(best), ply, best > kForcedScore ? R + 100 : R + 1,
                       best_from, best_to);
    } else {
      if (best < -kForcedScore)
        store_hash_entry(static_cast<int16_t>(best), ply, R + 100, best_from, best_to);
      store_hash_entry(static_cast<int16_t>(best), ply, R + 5, best_from, best_to);
    }
  }
  return best;
}

int search_min(int alpha, int beta, int ply, int reply_advanced) {
  const int beta0 = beta;
  const int R = root_side;
  int best = kWinScore;
  ++node_count;

  int settled;
  if (probe_endgame(ply, &settled)) return settled;

  hash_move_from = hash_move_to = 0;
  // The same scheme one ply earlier: the table is used from ply 3, up to 16 plies past
  // hash_ply_allowance.
  const bool use_table = ply > 2 && ply - hash_ply_allowance < 17;
  if (use_table) {
    if (const HashEntry* entry = probe_hash_table(ply)) {
      const int s = entry->score;
      const int kind = entry->kind;
      if (kind == R + 51 || kind == R + 150) return s;
      if (kind == 2 - R || kind == 101 - R) return -s;
      if (kind == R + 53) {
        if (s <= alpha) return s;
        take_hash_move(*entry);
        beta = s;
      } else if (kind == 4 - R) {
        if (-s <= alpha) return -s;
        take_hash_move(*entry);
        beta = -s;
      } else if (kind == R + 55) {
        if (s >= beta) return s;
        take_hash_move(*entry);
        alpha = s;
      } else if (kind == 6 - R) {
        if (-s >= beta) return -s;
        take_hash_move(*entry);
        alpha = -s;
      }
    }
  }

  // The value is looked up with the opponent to move and negated into root_side's view.
  if (const int learned = probe_learning(1 - R)) return -learned;
  if (ply > 32) return evaluate_node(alpha, beta);

  current_ply = static_cast<int8_t>(ply);
  if (past_horizon(ply) && settle_without_capture(root_opponent)) return evaluate_node(alpha, beta);
  const int n = generate_moves(root_opponent);
  if (beyond_horizon(ply)) return evaluate_node(alpha, beta);
  if (n == 0) return kWinScore - ply;

  MoveRecord* const list = move_lists[ply];
  ply_extensions[ply + 1] = ply_extensions[ply] + (list[0].count != 0 ? 1 : 0);
  NodeCopy copy;
  copy.save();
  uint8_t best_from = 0;
  uint8_t best_to = 0;

  for (int i = 0; i < n; ++i) {
    const MoveRecord& move = list[i];
    capture_count = move.count;
    current_ply = static_cast<int8_t>(ply);
    if (stop_search) return abandon_search ? 0 : evaluate_node(alpha, beta);
    quiet_run = move.count != 0 ? 0 : quiet_run + 1;
    promotion_extension = promotion_extension == 2 ? 1 : 0;
    const int advanced = is_advanced_man_move(move, root_opponent);
    make_move(i);

    if (quiet_run > 1 && pieces_on_board() > 6) {
      bool prune = false;
      if (material_balance > 0 && advanced == 0 && reply_advanced == 0 &&
          quiet_run > iteration_depth / 2) {
        prune = true;
      } else {
        const int e = ply - ply_extensions[ply + 1] - depth_adjust - advanced - promotion_extension;
        if (e > iteration_depth - 4) {
          if (material_balance >= 4) return evaluate_node(alpha, beta);
          prune = material_balance == 3 || (material_balance == 2 && e > iteration_depth - 2) ||
                  (material_balance == 1 && e > iteration_depth - 1);
        }
      }
      if (prune) {
        const int v = evaluate_node(alpha, beta);
        if (v < best) best = v;
        if (i == n - 1) return best;
        copy.restore();
        continue;
      }
    }

    if (piece_counts[own_man] == 0 && piece_counts[own_king] == 0) return -kWinScore + ply;

    int v;
    if (i == 0) {
      v = search_max(alpha, beta, ply + 1, advanced);
    } else {
      // The null window sits just below beta; a result inside (alpha, beta) is searched again with
      // (alpha, v+1).
      v = search_max(beta - 1, beta, ply + 1, advanced);
      if (!stop_search && alpha < v && v < beta && -31000 < v && v < 31000)
        v = search_max(alpha, v + 1, ply + 1, advanced);
    }
    follow_pv = 0;
    copy.restore();

    if (v < best) {
      best_from = move.from;
      best_to = move.to;
      best = v;
      update_pv(move, ply);
    }
    // A value at or below alpha cuts off unless it is a forced win for root_side or the search has
    // stopped; in those cases it only lowers beta.
    if (v < beta) {
      if (v > alpha) {
        beta = v;
        if (n > 1) record_best_move(move, static_cast<int16_t>(v), ply);
      } else if (v < kForcedScore && !stop_search) {
        if (n > 1 && move.count == 0) record_killer(move, static_cast<int16_t>(v), ply);
        if (use_table)
          store_hash_entry(static_cast<int16_t>(v), ply, v < -kForcedScore ? R + 150 : R + 53,
                           best_from, best_to);
        return v;
      } else {
        beta = v;
        if (n > 1) record_best_move(move, static_cast<int16_t>(v), ply);
      }
    }
    pv_table[ply + 1][ply + 1].from = 0;
  }

  // Stored only at full nominal depth and without a fail low, exact when below beta0 and a lower
  // bound otherwise.
  if (use_table && !stop_search && within_nominal_depth(ply) && best > alpha) {
    if (best < beta0) {
      store_hash_entry(static_cast<int16_t>(best), ply, best < -kForcedScore ? R + 150 : R + 51,
                       best_from, best_to);
    } else {
      if (best > kForcedScore)
        store_hash_entry(static_cast<int16_t>(best), ply, R + 150, best_from, best_to);
      store_hash_entry(static_cast<int16_t>(best), ply, R + 55, best_from, best_to);
    }
  }
  return best;
}
