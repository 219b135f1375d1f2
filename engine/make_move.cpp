/*
 * Plays one move of the current ply's list on search_board and updates incrementally the two
 * position keys, the piece counts and the running evaluation terms. Every score term is signed
 * from root_side's view: changes to root_side's pieces add and those of the other side subtract.
 * Nothing is undone here; callers restore with save_position and restore_position.
 */
#include "engine/make_move.h"

#include <cassert>

#include "engine/board.h"
#include "engine/search_state.h"
#include "engine/transposition_table.h"

namespace {

inline int colour_of(uint8_t code) {
  // Codes below 3 are White's, man and king; the others are Black's.
  return code < 3 ? kWhite : kBlack;
}

// The man tables are written from Black's side: White reads them turned.
inline int man_square(uint8_t code, int square) {
  return colour_of(code) == kWhite ? kBoardCells - square : square;
}

}  // namespace

void compute_hash_keys() {
  position_key = 0;
  position_lock = 0;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = search_board[s];
    if (code == kEmpty) continue;
    assert(code >= kWhiteMan && code <= kBlackKing);
    position_key ^= index_key_table[key_index(code, s)];
    position_lock ^= lock_key_table[key_index(code, s)];
  }
}

void make_move(int i) {
  assert(current_ply >= 1 && current_ply <= kMaxPly && i >= 0 && i < move_counts[current_ply]);
  const MoveRecord& m = move_lists[current_ply][i];
  uint8_t* b = search_board;
  const int from = m.from;
  const int to = m.to;
  const uint8_t piece = b[from];
  assert(piece >= kWhiteMan && piece <= kBlackKing);

  // A man crowns on reaching 29..32 as Black or 1..4 as White, or when the record says so; the
  // king's code is always the man's plus 1.
  const bool crowned = (to >= 29 && piece == kBlackMan) || (to <= 4 && piece == kWhiteMan) ||
                       (m.promoted != 0 && is_man(piece));
  const uint8_t arriving = crowned ? uint8_t(piece + 1) : piece;
  // The child's key first, so that its table slot is on its way while the move is made.
  int32_t key = position_key ^ index_key_table[key_index(piece, from)] ^
                index_key_table[key_index(arriving, to)];
  // Captured pieces are read from the board before the loop below clears them, so the whole child
  // key is known before any square changes.
  for (int k = 0; k < m.count; ++k) {
    const int c = m.captured[k];
    key ^= index_key_table[key_index(b[c], c)];
  }
  position_key = key;
  prefetch_hash_slot(key);
  // The lock, unlike the key, is updated step by step: mover off here, captures in the loop, mover
  // on at the end.
  position_lock ^= lock_key_table[key_index(piece, from)];

  const bool own = colour_of(piece) == root_side;
  const int sign = own ? 1 : -1;
  if (is_man(piece)) {
    const int f = man_square(piece, from);
    const int t = man_square(piece, to);
    // A root-side man moving from f to t adds table[t] - table[f]; an opposing man subtracts it.
    piece_square_score += sign * (active_man_table[t] - active_man_table[f]);
    tempo_score += sign * (row_table[t] - row_table[f]);
    uint8_t* zones = zone_counts + (own ? 0 : 5);
    --zones[zone_table[f]];
    ++zones[zone_table[t]];
    centre_sums[own ? 0 : 1] += centre_table[t] - centre_table[f];
  } else {
    piece_square_score += sign * (king_table[to] - king_table[from]);
  }
  b[from] = kEmpty;

  for (int k = 0; k < m.count; ++k) {
    const int c = m.captured[k];
    const uint8_t taken = b[c];
    assert(taken >= kWhiteMan && taken <= kBlackKing);
    position_lock ^= lock_key_table[key_index(taken, c)];
    const bool taken_own = colour_of(taken) == root_side;
    const int taken_sign = taken_own ? 1 : -1;
    if (is_man(taken)) {
      const int s = man_square(taken, c);
      piece_square_score -= taken_sign * active_man_table[s];
      tempo_score -= taken_sign * row_table[s];
      --zone_counts[(taken_own ? 0 : 5) + zone_table[s]];
      centre_sums[taken_own ? 0 : 1] -= centre_table[s];
      // Men weigh 1 and kings 3 in material_balance, so a crowning below adds 2.
      material_balance -= taken_sign;
    } else {
      piece_square_score -= taken_sign * king_table[c];
      material_balance -= taken_sign * 3;
    }
    --piece_counts[taken];
    b[c] = kEmpty;
  }

  b[to] = piece;
  b[0] = kOffBoard;

  if (crowned) {
    --piece_counts[piece];
    const uint8_t king = uint8_t(piece + 1);
    const bool lead_in_range = piece == kWhiteMan ? material_balance >= 0 && material_balance <= 4
                                                  : material_balance >= -4 && material_balance <= 0;
    // The extension of 2 is set only for a colour's first king, with White's balance 0..4 or
    // Black's -4..0, and only deep enough in the iteration.
    if (piece_counts[king] == 0 && lead_in_range &&
        current_ply - ply_extensions[current_ply + 1] - depth_adjust > iteration_depth - 2)
      promotion_extension = 2;
    // The man's table value on to is swapped for the king's; kings read king_table unturned.
    piece_square_score += sign * (king_table[to] - active_man_table[man_square(piece, to)]);
    material_balance += sign * 2;
    b[to] = king;
    ++piece_counts[king];
  }

  // The lock uses the arriving code, king if crowned, matching the key.
  position_lock ^= lock_key_table[key_index(arriving, to)];
  last_to_square = uint8_t(to);
}
