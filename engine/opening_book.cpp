/*
 * Collects the book's candidate moves for the current game. Each opening line of the side to move
 * is read half-move by half-move against the game's moves taken from the host. The half-move that
 * follows a full match is added to book_move_from and book_move_to, and the list is emptied at
 * every call.
 */
#include "engine/opening_book.h"

#include <string>

#include "engine/host.h"

int32_t book_move_count;
int32_t book_move_from[kMaxBookMoves];
int32_t book_move_to[kMaxBookMoves];

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int digit_at(const std::string& text, size_t p) {
  return p < text.size() && is_digit(text[p]) ? text[p] - '0' : 0;
}

// The number of a two-character field at p: a leading blank is skipped, a character that is
// not a digit ends the number.
int field_at(const std::string& text, size_t p) {
  // A field is cut at two characters or at the end of the text.
  size_t end = p + 2 < text.size() ? p + 2 : text.size();
  if (p < end && text[p] == ' ') ++p;
  int n = 0;
  for (; p < end && is_digit(text[p]); ++p) n = n * 10 + (text[p] - '0');
  return n;
}

bool valid_candidate(int from, int to) {
  return from >= 1 && from <= 32 && to >= 1 && to <= 32;
}

// Reads the half-moves of one line while they agree with the game; stores the half-move
// that follows them.
void read_line(const std::string& text, int game_ply) {
  size_t p = 0;
  // The game moves 1..game_ply are compared, and half-move game_ply+1 is the candidate.
  for (int k = 1; p < text.size() && k <= game_ply + 1; ++k) {
    int from, to;
    // A separator straight after the first character means a one-digit from square: in "9-14" from
    // is 9 and p lands on the 1.
    if (p + 1 < text.size() && (text[p + 1] == '-' || text[p + 1] == 'x')) {
      from = digit_at(text, p);
      p += 2;
    } else {
      from = field_at(text, p);
      p += 3;
    }
    const size_t left = p < text.size() ? text.size() - p : 0;
    if (left == 0) {
      to = 0;
      p += 2;
    } else if (left == 1) {
      to = digit_at(text, p);
      p += 3;
    } else if (text[p + 1] == ' ') {
      to = digit_at(text, p);
      p += 2;
    } else {
      to = field_at(text, p);
      p += 3;
    }
    if (k == game_ply + 1) {
      const int n = book_move_count;
      // Only the last stored pair is checked, so a duplicate is dropped only right after its twin.
      const bool repeat = n > 0 && book_move_from[n - 1] == from && book_move_to[n - 1] == to;
      if (valid_candidate(from, to) && !repeat && n < kMaxBookMoves) {
        book_move_from[n] = from;
        book_move_to[n] = to;
        book_move_count = n + 1;
      }
      return;
    }
    int game_from, game_to;
    host_game_move(k, &game_from, &game_to);
    // A line stops at its first mismatch; a line that ends early adds nothing.
    if (from != game_from || to != game_to) return;
  }
}

}  // namespace

void find_book_moves() {
  book_move_count = 0;
  const int side = host_side_to_move();
  const int game_ply = host_game_ply();
  const int lines = host_opening_line_count(side);
  for (int i = 0; i < lines; ++i) read_line(host_opening_line(side, i), game_ply);
}
