// Transposition table: one entry a slot, the slot chosen by position_key and the
// entry checked by position_lock; and the position-key file.
#pragma once

#include <cstdint>
#include <string>

// Sixteen bytes, so that an entry never straddles two cache lines: one line a probe.
struct alignas(16) HashEntry {
  uint32_t lock;
  int16_t score;  // as the storing node saw it, from its root side's view
  uint8_t from;   // best move, 0 when none
  uint8_t to;
  uint8_t kind;         // 0 empty; see the kind groups below
  uint8_t ply_stamp;    // node ply + game ply, modulo 256
  uint8_t depth_stamp;  // iteration depth + game ply
};

// Sizes offered: the option counts units of 1,310 entries; the ply allowance
// widens or narrows the band of plies that use the table.
struct HashSize {
  int16_t option;
  int8_t ply_allowance;
};
constexpr int kHashEntriesPerOption = 1310;
static_assert(sizeof(HashEntry) == 16);
constexpr HashSize kHashSizes[8] = {{1, -4},  {50, 0},  {100, 2},  {200, 2},
                                    {350, 2}, {700, 4}, {1000, 6}, {2000, 8}};

constexpr const char* kHashKeyFileName = "hashkey33.dat";
constexpr int kHashKeyFileSize = 1320;

extern int16_t hash_size_option;   // 100 at start
extern int8_t hash_ply_allowance;  // 2 at start
extern HashEntry* transposition_table;
extern uint32_t hash_entry_count;
extern uint64_t hash_slot_multiplier;  // for the slot without a division

// position_key modulo hash_entry_count, taken unsigned.
inline uint32_t hash_slot(int32_t key) {
  const uint64_t low = hash_slot_multiplier * static_cast<uint32_t>(key);
  return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * hash_entry_count) >> 64);
}

// Starts reading the slot of key, for a probe that follows shortly.
inline void prefetch_hash_slot(int32_t key) {
  if (hash_entry_count != 0) __builtin_prefetch(&transposition_table[hash_slot(key)]);
}

// Kinds: exact 1, 2, 51, 52; bounds the others below 100; decisive from 100.
inline bool is_decisive_kind(uint8_t kind) {
  return kind >= 100;
}
inline bool is_exact_kind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 51 || kind == 52;
}
inline bool is_bound_kind(uint8_t kind) {
  return kind >= 3 && kind < 100 && !is_exact_kind(kind);
}

// Reads both key tables from the file at path. On a missing, short or long file, or one whose
// lock keys 33..160 hold a 0 or a repeat, leaves the tables as they were, puts a message
// naming the file and the fault in error and returns false.
bool read_hash_keys(const std::string& path, std::string* error);

// Allocates the table for hash_size_option and reads the key file at key_file_path; a failed
// allocation ends the process. A key file that cannot be used is read_hash_keys's false: the
// table is allocated, the keys are as they were and error says why.
bool alloc_hash_tables(const std::string& key_file_path, std::string* error);
// Replaces the table by an empty one for the new hash_size_option. The keys stay.
void resize_hash_table();
void clear_hash_table();
void free_hash_tables();

void store_hash_entry(int16_t score, int ply, uint8_t kind, uint8_t from, uint8_t to);
// The entry of the position on search_board for a node at ply, or nullptr.
const HashEntry* probe_hash_table(int ply);
