// Placeholders for engine pieces still being written; each goes when its real code lands.
#include "engine/endgame_tables.h"
#include "engine/learning_table.h"
#include "engine/opening_book.h"

// endgame tables
void load_endgame_tables() {}
bool probe_endgame_position(int, int8_t, int16_t*) {
  return false;
}

// learning table
LearningEntry* learning_table = nullptr;
void load_learning_table() {}
const LearningEntry* probe_learning_table() {
  return nullptr;
}
void load_learning_file(const char*) {}
void learn_and_save_file(const char*, int16_t) {}

// opening book
int32_t book_move_count;
int32_t book_move_from[kMaxBookMoves];
int32_t book_move_to[kMaxBookMoves];
void find_book_moves() {
  book_move_count = 0;
}
