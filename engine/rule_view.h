// The board seen by a rule written for White. Straight, it is the board itself;
// turned, square n reads square 33 - n and the colours change places, so the same
// rule text scores Black. "Own" is White in the rule text, "enemy" is Black.
#pragma once

#include <cstdint>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/bit_board.h"
#include "engine/board.h"

// Bit s for square s (1..32) of the real board.
struct BoardMasks {
  uint64_t white_men = 0, white_kings = 0, black_men = 0, black_kings = 0, occupied = 0;
};

// The masks of the codes 0..15 of cells 1..32 (a code is read modulo 16).
inline BoardMasks board_masks(const uint8_t* board) {
  BoardMasks m;
#if defined(__SSE2__)
  // Sixteen cells compared at once, the byte results gathered into bits.
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + 1));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + 17));
  const __m128i nibbles = _mm_set1_epi8(15);
  const __m128i low_codes = _mm_and_si128(low, nibbles);
  const __m128i high_codes = _mm_and_si128(high, nibbles);
  auto cells_of = [&](uint8_t code) {
    const __m128i c = _mm_set1_epi8(static_cast<char>(code));
    const uint32_t l = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low_codes, c)));
    const uint32_t h = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high_codes, c)));
    return uint64_t{l | h << 16} << 1;
  };
  m.white_men = cells_of(kWhiteMan);
  m.white_kings = cells_of(kWhiteKing);
  m.black_men = cells_of(kBlackMan);
  m.black_kings = cells_of(kBlackKing);
  m.occupied = kAllSquares & ~cells_of(kEmpty);
#else
  uint64_t by_code[16] = {};
  for (int s = 1; s <= kSquares; ++s) by_code[board[s] & 15] |= uint64_t{1} << s;
  m.white_men = by_code[kWhiteMan];
  m.white_kings = by_code[kWhiteKing];
  m.black_men = by_code[kBlackMan];
  m.black_kings = by_code[kBlackKing];
  m.occupied = kAllSquares & ~by_code[kEmpty];
#endif
  return m;
}

// Square s to square 33 - s.
inline uint64_t turn_mask(uint64_t mask) {
  uint32_t x = static_cast<uint32_t>(mask >> 1);
  x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  x = ((x >> 4) & 0x0f0f0f0fu) | ((x & 0x0f0f0f0fu) << 4);
  x = __builtin_bswap32(x);
  return uint64_t{x} << 1;
}

// turn_mask of a and of b at once: the two halves of one word reversed together.
inline void turn_masks(uint64_t a, uint64_t b, uint64_t& turned_a, uint64_t& turned_b) {
  uint64_t x = a >> 1 | (b >> 1) << 32;
  x = ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
  x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
  x = ((x >> 4) & 0x0f0f0f0f0f0f0f0full) | ((x & 0x0f0f0f0f0f0f0f0full) << 4);
  x = __builtin_bswap64(x);  // now b's squares reversed in the low half, a's in the high
  turned_a = (x >> 32) << 1;
  turned_b = (x & 0xffffffffull) << 1;
}

struct RuleView {
  const uint8_t* board;
  bool turned;
  bool white_to_move;  // of the real board
  // Bit n for square n of the view.
  uint64_t own_men, enemy_men, empty, own_pieces, enemy_pieces;

  RuleView(const uint8_t* b, const BoardMasks& m, bool turn, bool wtm)
      : board(b), turned(turn), white_to_move(wtm) {
    const uint64_t whites = m.white_men | m.white_kings, blacks = m.black_men | m.black_kings;
    if (turned) {
      turn_masks(m.black_men, m.white_men, own_men, enemy_men);
      turn_masks(blacks, whites, own_pieces, enemy_pieces);
      empty = kAllSquares & ~turn_mask(m.occupied);
    } else {
      own_men = m.white_men;
      enemy_men = m.black_men;
      own_pieces = whites;
      enemy_pieces = blacks;
      empty = kAllSquares & ~m.occupied;
    }
  }
  RuleView(const uint8_t* b, bool turn, bool wtm) : RuleView(b, board_masks(b), turn, wtm) {}

  uint8_t at(int n) const { return board[turned ? kBoardCells - n : n]; }

  bool W(int n) const { return own_men >> n & 1; }
  bool B(int n) const { return enemy_men >> n & 1; }
  bool E(int n) const { return empty >> n & 1; }
  bool O(int n) const { return !E(n); }                  // occupied
  bool P(int n) const { return enemy_pieces >> n & 1; }  // enemy piece, man or king
  bool own_piece(int n) const { return own_pieces >> n & 1; }
  bool own_to_move() const { return white_to_move != turned; }  // WTM in the rule text
  bool enemy_to_move() const { return !own_to_move(); }         // BTM in the rule text
  int own_men_count() const { return piece_counts[turned ? kBlackMan : kWhiteMan]; }
  int enemy_men_count() const { return piece_counts[turned ? kWhiteMan : kBlackMan]; }
  bool enemy_has_king() const { return piece_counts[turned ? kWhiteKing : kBlackKing] > 0; }
};

// The squares as a mask of view bits.
constexpr uint64_t squares(std::initializer_list<int> list) {
  uint64_t mask = 0;
  for (int n : list) mask |= uint64_t{1} << n;
  return mask;
}

inline bool all_set(uint64_t bits, uint64_t mask) {
  return (bits & mask) == mask;
}

// Own men on every square of w, enemy men on b, nothing on e, no enemy man on no_b and
// something on o, in one test: the gate of a rule takes a single branch.
inline bool gate_holds(const RuleView& v, uint64_t w, uint64_t b, uint64_t e = 0, uint64_t no_b = 0,
                       uint64_t o = 0) {
  return (((v.own_men & w) ^ w) | ((v.enemy_men & b) ^ b) | ((v.empty & e) ^ e) |
          (v.enemy_men & no_b) | (v.empty & o)) == 0;
}

// Raw tests on the real board, for the rules whose Black form is not a mirror.
inline bool black_piece_on(const uint8_t* board, int n) {
  return is_black_piece(board[n]);
}
