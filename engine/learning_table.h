// Position-learning table: one value per slot, addressed by the position keys.
//
// The table is the raw image of a learning file: 131,071 entries of 8 bytes (lock, value,
// two spare bytes), little-endian, no header. The slot of a position is position_key (plus 1
// when White is to move) modulo 131,071, taken unsigned; the lock is position_lock.
#pragma once

#include <cstdint>
#include <string>

struct LearningEntry {
  uint32_t lock;
  int16_t value;  // 1/200 of a man; 0 learned nothing; +-30000 and beyond are kept for good
  uint8_t spare[2];
};

constexpr int kLearningEntries = 131071;
constexpr int kLearningFileSize = kLearningEntries * 8;

// The table: fixed storage for the whole run, zero (empty) at start.
extern LearningEntry* learning_table;

// Empty the table; it is never given back before the process ends.
void alloc_learning_table();
void free_learning_table();

uint32_t learning_slot(int32_t key);

// Reads the learning table from path ("lomb.dat" in the program folder). A missing file or
// one of another size leaves the table empty, returns false and says why in fault, naming the
// file; no error box (the start-up tells the user).
bool load_learning_table(const std::string& path, std::string* fault = nullptr);
// The entry at position_key whose lock equals position_lock, or nullptr.
const LearningEntry* probe_learning_table();
// Replaces the table by a learning file the user chose. A file that cannot be read or is
// not exactly kLearningFileSize bytes shows the error box, naming the file and the fault, and
// leaves the table as it was.
void load_learning_file(const char* name);
// Learns value for the position of position_key and position_lock (unless its slot holds a
// decisive value) and writes the whole table to the named file, as write_file_atomically
// (base/durable_files.h) saves. A failed save shows the error box naming the file; what was
// learned stays in memory.
void learn_and_save_file(const char* name, int16_t value);
// The learning error box.
void show_learning_error(const char* text);
