/*
 * Orders each ply's move list by temporary keys drawn from per-ply tables that the search fills:
 * killer pairs and best moves recorded on cutoffs and raised alphas, the transposition table's
 * move, the principal variation and, at the root, the scores of the last root search.
 * give_generation_keys is the entry point after generation. It marks the hash move, then sends
 * capture lists on the PV to a PV match, other lists at inner plies to order_moves, and the root
 * list to root_scores. A table slot counts as empty when its from is 0, so the tables must be
 * cleared or seeded before a search.
 */
#include "engine/move_ordering.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/search_state.h"

// Two killers per ply, with index 0 unused; each killer's key holds the score that made it a
// killer, seen from the root side.
KillerPair killer_table[kMaxPly + 1];
MoveRecord best_move_table[kMaxPly + 1];
// Row p holds the line found from ply p, at indices p onward, ended by an entry whose from is 0.
MoveRecord pv_table[kMaxPly + 1][kMaxPly + 1];

uint8_t follow_pv;
uint8_t hash_move_from;
uint8_t hash_move_to;

uint8_t root_from[kMaxMoves];
uint8_t root_to[kMaxMoves];
int16_t root_scores[kMaxMoves];

namespace {

constexpr int16_t kWorstScore = 32000;

// The worst score for the side that moves at ply: the root side maximises on odd plies.
int16_t worst_score(int ply) {
  // Empty slots carry a score worse than any real one, so the first real score always replaces
  // them: ply 3 gets -32000 and ply 4 gets 32000.
  return (ply & 1) ? -kWorstScore : kWorstScore;
}

MoveRecord empty_record(int16_t score) {
  MoveRecord record{};
  record.key = score;
  return record;
}

int16_t clamp_key(int value) {
  return int16_t(std::clamp(value, -32768, 32767));
}

}  // namespace

void sort_move_list(MoveRecord* list, int n) {
  // Insertion sort: stable, allocation-free, and the lists are short.
  for (int i = 1; i < n; ++i) {
    const MoveRecord record = list[i];
    int j = i;
    for (; j > 0 && compare_move_keys(list[j - 1], record) > 0; --j) list[j] = list[j - 1];
    list[j] = record;
  }
}

void sort_moves(int n) {
  sort_move_list(move_lists[current_ply], n);
}

void record_killer(const MoveRecord& move, int16_t score, int ply) {
  assert(ply >= 1 && ply <= kMaxPly);
  KillerPair& pair = killer_table[ply];
  // A move that is already first is left alone, so one move never fills both slots.
  if (is_same_move(move, pair.first)) return;
  const bool maximising = ply & 1;
  auto better = [maximising](int16_t a, int16_t b) { return maximising ? a > b : a < b; };
  // Example on ply 3 with keys 50 and 20: a score of 70 pushes 50 to second and takes first; 30
  // replaces only the second; 10 changes nothing.
  if (better(score, pair.first.key)) {
    pair.second = pair.first;
    pair.first = move;
    pair.first.key = score;
  } else if (better(score, pair.second.key)) {
    pair.second = move;
    pair.second.key = score;
  }
}

void record_best_move(const MoveRecord& move, int16_t, int ply) {
  assert(ply >= 1 && ply <= kMaxPly);
  // Only from and to are written, so the slot keeps the key it was cleared with.
  if (is_same_move(move, killer_table[ply].first)) return;
  best_move_table[ply].from = move.from;
  best_move_table[ply].to = move.to;
}

void order_moves(int ply) {
  assert(ply >= 1 && ply <= kMaxPly);
  MoveRecord* list = move_lists[ply];
  const int n = move_counts[ply];
  int matched = 0;
  bool first_matched = false;
  bool second_matched = false;
  // Passes take killers from ply, ply-2, ply-4 and ply-6, and best moves from ply, ply+2, and so
  // on. They stop after the first pass that matches a killer, or when an index leaves 1..kMaxPly;
  // at ply 5 that means killers of 5, 3 and 1 with best moves of 5, 7 and 9.
  for (int d = 0; matched == 0 && d < 7 && ply - d > 0 && ply + d <= kMaxPly; d += 2) {
    const KillerPair& pair = killer_table[ply - d];
    if (pair.first.from == 0) continue;
    // The first killer is offered only to a quiet list, the second to any list.
    const MoveRecord* first = list[0].count == 0 ? &pair.first : nullptr;
    const MoveRecord* second = pair.second.from != 0 ? &pair.second : nullptr;
    const MoveRecord* best =
        best_move_table[ply + d].from != 0 ? &best_move_table[ply + d] : nullptr;
    for (int i = 0; i < n; ++i) {
      MoveRecord& move = list[i];
      // The hash move keeps key 255 and so sorts first; finding it makes this pass the last.
      if (move.key == kHashMoveKey) {
        d = 8;  // the last pass
        continue;
      }
      // Every pass rewrites all keys from scratch, so only the last pass decides the order;
      // subtracting the index keeps generation order among equal keys.
      move.key = int16_t(kPlainKey - i);
      if (first && !first_matched && is_same_move(move, *first)) {
        move.key = kFirstKillerKey;
        ++matched;
        first_matched = true;
      } else if (second && !second_matched && is_same_move(move, *second)) {
        move.key = kSecondKillerKey;
        ++matched;
        second_matched = true;
      } else if (best && is_same_move(move, *best)) {
        move.key = int16_t(kBestMoveKey - i);
      }
    }
  }
  sort_move_list(list, n);
  // Keys are zeroed after the sort, so no stale 255 or killer key is left for a later pass.
  for (int i = 0; i < n; ++i) list[i].key = 0;
}

void clear_killers() {
  for (int p = 1; p <= kMaxPly; ++p)
    killer_table[p] = {empty_record(worst_score(p)), empty_record(worst_score(p))};
}

void clear_best_moves() {
  for (int p = 1; p <= kMaxPly; ++p) best_move_table[p] = empty_record(worst_score(p));
}

// A quiet PV move becomes the first killer with a key 290 worse for that ply's side, so a real
// cutoff displaces it easily: a score of 100 gives -190 on ply 1 and 390 on ply 2. A PV capture
// leaves both slots empty.
void seed_killers_from_pv(int16_t score, int ply_limit) {
  int p = 1;
  for (; p <= kMaxPly && p <= ply_limit && pv_table[1][p].from != 0; ++p) {
    const MoveRecord& move = pv_table[1][p];
    KillerPair& pair = killer_table[p];
    pair.second = empty_record(worst_score(p));
    if (move.count == 0) {
      pair.first = move;
      pair.first.key = clamp_key((p & 1) ? score - 290 : score + 290);
    } else {
      pair.first = empty_record(worst_score(p));
    }
  }
  for (; p <= kMaxPly; ++p)
    killer_table[p] = {empty_record(worst_score(p)), empty_record(worst_score(p))};
}

// The child's line is copied up to its terminator and then closed with from 0; the child's head is
// cleared so the next sibling starts empty.
void update_pv(const MoveRecord& move, int ply) {
  assert(ply >= 1 && ply <= kMaxPly);
  MoveRecord* row = pv_table[ply];
  row[ply] = move;
  if (ply == kMaxPly) return;
  const MoveRecord* child = pv_table[ply + 1];
  int j = ply + 1;
  for (; j <= kMaxPly && child[j].from != 0; ++j) row[j] = child[j];
  if (j <= kMaxPly) row[j].from = 0;
  pv_table[ply + 1][ply + 1].from = 0;
}

void give_generation_keys(int ply, int n) {
  MoveRecord* list = move_lists[ply];
  // Within two plies of the iteration depth, the hash move is not marked and inner lists keep
  // generation order.
  const bool near_horizon = ply >= iteration_depth - 2;
  if (n > 0 && list[0].count != 0) {
    if (follow_pv && n > 1) {
      const MoveRecord& pv = pv_table[1][ply];
      for (int i = 0; i < n; ++i) {
        MoveRecord& move = list[i];
        move.key = int16_t(kPlainKey - i);
        // Captures that share from and to can take different pieces, so the first count - 1
        // captured entries must match as well.
        if (is_same_move(move, pv) && std::memcmp(move.captured, pv.captured, move.count - 1) == 0)
          move.key = kPvCaptureKey;
      }
      // sort_moves sorts the list of current_ply, so this step needs current_ply to equal ply.
      sort_moves(n);
    } else if (n > 1 && !near_horizon) {
      order_moves(ply);
    }
    return;
  }
  if (hash_move_from != 0 && !near_horizon) {
    for (int i = 0; i < n; ++i)
      if (list[i].from == hash_move_from && list[i].to == hash_move_to) list[i].key = kHashMoveKey;
  }
  if (ply > 1 && n > 1 && !near_horizon) {
    order_moves(ply);
  } else if (ply == 1) {
    for (int i = 0; i < n; ++i) {
      MoveRecord& move = list[i];
      // Unscored root moves fall below -32500 in generation order. Scored ones take root_scores
      // minus the index, kept at -32499 or above; a score of 40 at index 3 gives 37.
      move.key = int16_t(kUnscoredRootKey - i);
      for (int j = 0; j < kMaxMoves; ++j) {
        if (root_from[j] == move.from && root_to[j] == move.to) {
          // Scored moves stay above every unscored one.
          move.key = int16_t(std::max(root_scores[j] - i, kUnscoredRootKey + 1));
          break;
        }
      }
    }
    sort_moves(n);
  }
}
