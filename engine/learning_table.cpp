/*
 * Keeps the learning table in fixed static storage, fills it from files of exactly
 * kLearningFileSize bytes and writes it back whole. A position's slot comes from
 * learning_slot(position_key) and its entry counts only when the lock equals position_lock.
 * Probing and learning both read the current position keys, so they follow compute_hash_keys or
 * make_move. Each entry is 8 little-endian bytes: 4-byte lock, 2-byte value and two spare bytes
 * carried through unchanged.
 */
#include "engine/learning_table.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/durable_files.h"
#include "base/file_messages.h"
#include "engine/host.h"
#include "engine/search_state.h"

namespace {

// Fixed storage with process lifetime: the table exists, empty, before anything is read.
LearningEntry storage[kLearningEntries];

constexpr const char* kDamaged = "Fichier d'apprentissage endommagé";

// A decisive value is one at or beyond 30000 in size; learn_and_save_file never overwrites such a
// slot, whatever lock it holds.
bool is_decisive(int16_t value) {
  return value >= 30000 || value <= -30000;
}

// Reads a whole learning file into bytes; false, with the fault in words, unless it has exactly
// the table's size.
bool read_learning_file(const std::string& path, std::vector<uint8_t>& bytes, std::string* fault) {
  bytes.resize(kLearningFileSize);
  return read_exact_file(path, bytes.data(), bytes.size(), kDamaged, fault);
}

void decode_table(const std::vector<uint8_t>& bytes) {
  for (int i = 0; i < kLearningEntries; ++i) {
    const uint8_t* b = bytes.data() + 8 * i;
    LearningEntry& e = learning_table[i];
    e.lock = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    // The two bytes are joined unsigned and then taken as signed, so bytes 0x30, 0xF8 give 0xF830,
    // read as -2000.
    e.value = int16_t(uint16_t(b[4] | b[5] << 8));
    e.spare[0] = b[6];
    e.spare[1] = b[7];
  }
}

std::vector<uint8_t> encode_table() {
  std::vector<uint8_t> bytes(kLearningFileSize);
  for (int i = 0; i < kLearningEntries; ++i) {
    const LearningEntry& e = learning_table[i];
    uint8_t* b = bytes.data() + 8 * i;
    for (int k = 0; k < 4; ++k) b[k] = uint8_t(e.lock >> (8 * k));
    b[4] = uint8_t(uint16_t(e.value));
    b[5] = uint8_t(uint16_t(e.value) >> 8);
    b[6] = e.spare[0];
    b[7] = e.spare[1];
  }
  return bytes;
}

}  // namespace

LearningEntry* learning_table = storage;

void alloc_learning_table() {
  std::memset(storage, 0, sizeof storage);
}

void free_learning_table() {
  alloc_learning_table();
}

uint32_t learning_slot(int32_t key) {
  // The key is taken unsigned before the modulo, so key -1 becomes 4294967295 and lands in slot
  // 32767.
  return uint32_t(key) % kLearningEntries;
}

bool load_learning_table(const std::string& path, std::string* fault) {
  // Clearing first means a failed read leaves the table empty, not holding what it held before.
  alloc_learning_table();
  std::vector<uint8_t> bytes;
  std::string why;
  if (!read_learning_file(path, bytes, &why)) {
    if (fault) *fault = why;
    return false;
  }
  decode_table(bytes);
  return true;
}

const LearningEntry* probe_learning_table() {
  const LearningEntry& e = learning_table[learning_slot(position_key)];
  return e.lock == uint32_t(position_lock) ? &e : nullptr;
}

void load_learning_file(const char* name) {
  std::vector<uint8_t> bytes;
  std::string fault;
  // Unlike load_learning_table, nothing is cleared before the read, so a bad file keeps the
  // present table.
  if (!read_learning_file(name, bytes, &fault)) {
    show_learning_error(fault.c_str());
    return;
  }
  decode_table(bytes);
}

void learn_and_save_file(const char* name, int16_t value) {
  LearningEntry& e = learning_table[learning_slot(position_key)];
  // When the slot is decisive the new value is dropped, yet the whole table is still written
  // below.
  if (!is_decisive(e.value)) {
    e.lock = uint32_t(position_lock);
    e.value = value;
  }
  const std::vector<uint8_t> bytes = encode_table();
  if (!write_file_atomically(
          name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    show_learning_error(write_failure_text(name).c_str());
}

void show_learning_error(const char* text) {
  host_show_error(text);
}
