// The capture rules, shared by move generation and the move-entry lists. A Sink stores a
// finished sequence (static void store(int to)) and says whether landing squares are kept.
#pragma once

#include <cassert>
#include <cstring>

#include "engine/board.h"
#include "engine/move_generation.h"

namespace capture_tracer {

inline bool is_enemy(uint8_t code) {
  return code == enemy_man || code == enemy_king;
}

// Whether record r of this piece takes a proper prefix of the capture being stored.
inline bool takes_path_prefix(const MoveRecord& r) {
  if (r.count >= capture_count) return false;
  for (int k = 0; k < r.count; ++k)
    if (r.captured[k] != capture_path[k + 1]) return false;
  return true;
}

// Appends the traced capture to list (n records); returns its index, or -1 when refused.
// move_rows(to, from) moves the rows that belong to a record whose index changes.
template <class MoveRows>
inline int append_capture(MoveRecord* list, uint16_t& n, int from, int to, MoveRows move_rows) {
  const int count = capture_count;
  if (count > kMaxTaken) return -1;  // cannot be held in a record
  if (count > 1) {
    int first = n;
    while (first > 0 && list[first - 1].from == from) --first;
    int kept = first;
    for (int i = first; i < n; ++i) {
      if (takes_path_prefix(list[i])) continue;
      if (kept != i) {
        list[kept] = list[i];
        move_rows(kept, i);
      }
      ++kept;
    }
    n = uint16_t(kept);
  }
  if (n >= kMaxMoves) {
    assert(!"move list full");
    return -1;
  }
  MoveRecord& r = list[n];
  r.from = uint8_t(from);
  r.to = uint8_t(to);
  r.count = uint8_t(count);
  std::memcpy(r.captured, capture_path + 1, count);
  r.promoted = capture_promoted ? 1 : 0;
  r.spare = 0;
  r.key = 0;
  return n++;
}

template <class Sink>
bool trace_king(int k, int arrival, int depth) {
  assert(depth + 2 < kCapturePathRoom);
  uint8_t* b = search_board;
  bool found = false;
  b[k] = kEmpty;  // lifted for the whole trace
  for (int d = 0; d < kDirections; ++d) {
    if (d == 3 - arrival) continue;
    const uint8_t* step = neighbours[d];
    int t = step[k];
    if (d == arrival) {
      if (b[t] == kEmpty) continue;  // farther pieces on this line are reached from a later landing
    } else {
      while (b[t] == kEmpty) t = step[t];
    }
    if (!is_enemy(b[t])) continue;
    int l = step[t];
    if (b[l] != kEmpty) continue;
    const uint8_t taken = b[t];
    b[t] = kTaken;
    capture_path[depth] = uint8_t(t);
    capture_path[depth + 2] = 0;
    continuation_stored[depth] = 0;
    continuation_stored[depth + 1] = 0;
    found = true;
    for (; b[l] == kEmpty; l = step[l]) {
      capture_path[depth + 1] = uint8_t(l);
      if constexpr (Sink::kLandings) landing_path[depth] = uint8_t(l);
      if (!trace_king<Sink>(l, d, depth + 1) && continuation_stored[depth + 1] == 0) {
        capture_count = uint8_t(depth);
        Sink::store(l);
        std::memset(continuation_stored, 1, depth + 1);
      }
    }
    b[t] = taken;
  }
  return found;
}

template <class Sink>
void trace_man(int a, int depth) {
  assert(depth + 2 < kCapturePathRoom);
  uint8_t* b = search_board;
  const uint8_t man = b[a];
  for (int d = 0; d < kDirections; ++d) {
    const int t = neighbours[d][a];
    if (!is_enemy(b[t])) continue;
    const int l = neighbours[d][t];
    if (b[l] != kEmpty) continue;
    const uint8_t taken = b[t];
    const bool crowned = man == kWhiteMan ? l <= 4 : l >= 29;
    b[t] = kTaken;
    b[l] = crowned ? uint8_t(man + 1) : man;
    b[a] = kEmpty;
    capture_path[depth] = uint8_t(t);
    capture_path[depth + 1] = 0;
    capture_path[depth + 2] = 0;
    capture_promoted = 0;
    if constexpr (Sink::kLandings) landing_path[depth] = uint8_t(l);
    if (crowned) {
      capture_promoted = 1;
      trace_king<Sink>(l, d, depth + 1);
    } else {
      trace_man<Sink>(l, depth + 1);
    }
    b[l] = kEmpty;
    b[a] = man;
    b[t] = taken;
    if (capture_path[depth + 1] == 0) {
      capture_count = uint8_t(depth);
      Sink::store(l);
    }
  }
}

}  // namespace capture_tracer
