/*
 * Keeps the transposition table and its keys. allocate_table sizes the table in whole 2 MiB pages
 * and zeroes it, so every slot starts empty. read_hash_keys fills the key tables only from a file
 * whose piece lock keys pass its check. Store and probe work on the slot position_key picks and
 * compare position_lock. Stamps of game ply plus iteration depth, and of game ply plus node ply,
 * decide which entry is replaced and which is reused.
 */
#include "engine/transposition_table.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "base/file_messages.h"
#include "engine/board.h"
#include "engine/search_state.h"

int16_t hash_size_option = 100;
int8_t hash_ply_allowance = 2;
HashEntry* transposition_table = nullptr;
uint32_t hash_entry_count = 0;
uint64_t hash_slot_multiplier = 0;

namespace {

constexpr int kKeyCount = 165;
constexpr int kFirstPieceKey = 33;  // white man on square 1
constexpr int kLastPieceKey = 160;  // black king on square 32

// Byte 0 is the lowest, so the file reads the same on any host byte order.
int32_t read_le32(const uint8_t* bytes) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
      static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// Whole pages of 2 MiB, which the system may back by large pages: a probe then seldom misses
// the address cache as well as the data cache.
constexpr size_t kTablePage = size_t{2} << 20;

void allocate_table() {
  assert(hash_size_option >= 1 && hash_size_option <= 2000);
  const uint32_t count = static_cast<uint32_t>(hash_size_option) * kHashEntriesPerOption;
  // Rounded up to whole pages, since aligned_alloc wants a multiple of its alignment: option 100
  // is 131,000 entries, 2,096,000 bytes, one page.
  const size_t bytes = (count * sizeof(HashEntry) + kTablePage - 1) / kTablePage * kTablePage;
  void* memory = std::aligned_alloc(kTablePage, bytes);
  if (memory == nullptr) fatal_error("Erreur allocation Hash tables");
#if defined(__linux__)
  madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  std::memset(memory, 0, bytes);
  transposition_table = static_cast<HashEntry*>(memory);
  hash_entry_count = count;
  // Roughly 2^64 / count, for hash_slot's remainder without a division.
  hash_slot_multiplier = UINT64_MAX / count + 1;
}

HashEntry& slot() {
  return transposition_table[hash_slot(position_key)];
}

}  // namespace

bool read_hash_keys(const std::string& path, std::string* error) {
  constexpr const char* kDamaged = "Fichier de clés endommagé";
  uint8_t bytes[kHashKeyFileSize];
  // The file holds 165 index keys, then 165 lock keys, four bytes each. They are read into locals
  // first, so a refused file leaves the tables as they were.
  if (!read_exact_file(path, bytes, kHashKeyFileSize, kDamaged, error)) return false;
  int32_t index_keys[kKeyCount], lock_keys[kKeyCount];
  for (int i = 0; i < kKeyCount; ++i) {
    index_keys[i] = read_le32(bytes + 4 * i);
    lock_keys[i] = read_le32(bytes + 4 * (kKeyCount + i));
  }
  // The lock keys of the pieces on the squares tell positions apart: none is 0, none repeats.
  std::set<int32_t> seen;
  for (int i = kFirstPieceKey; i <= kLastPieceKey; ++i)
    if (lock_keys[i] == 0 || !seen.insert(lock_keys[i]).second) {
      *error = damaged_file_text(kDamaged, path,
                                 "clé de contrôle " + std::to_string(i) + " nulle ou répétée");
      return false;
    }
  std::memcpy(index_key_table, index_keys, sizeof index_keys);
  std::memcpy(lock_key_table, lock_keys, sizeof lock_keys);
  return true;
}

bool alloc_hash_tables(const std::string& key_file_path, std::string* error) {
  free_hash_tables();
  allocate_table();
  return read_hash_keys(key_file_path, error);
}

void resize_hash_table() {
  std::free(transposition_table);
  transposition_table = nullptr;
  hash_entry_count = 0;
  allocate_table();
}

void clear_hash_table() {
  // Only kind is reset; the other fields stay, but store and probe both treat kind 0 as empty.
  for (uint32_t i = 0; i < hash_entry_count; ++i) transposition_table[i].kind = 0;
}

void free_hash_tables() {
  std::free(transposition_table);
  transposition_table = nullptr;
  hash_entry_count = 0;
}

void store_hash_entry(int16_t score, int ply, uint8_t kind, uint8_t from, uint8_t to) {
  if (hash_entry_count == 0) return;
  HashEntry& entry = slot();
  const int cur = search_game_ply + iteration_depth;
  const int stamp = entry.depth_stamp;
  const uint8_t ply_stamp = static_cast<uint8_t>(ply + search_game_ply);
  // An entry is replaced when it is empty, or by a decisive kind over a non-decisive one, or by
  // the same kind nearer the root. A non-decisive entry with a lower stamp also gives way, as does
  // a bound of the same stamp, or a bound one lower when the new entry is exact. So does any entry
  // whose stamp lies more than 16 away.
  const bool write = entry.kind == 0 || (is_decisive_kind(kind) && !is_decisive_kind(entry.kind)) ||
                     (kind == entry.kind && ply_stamp < entry.ply_stamp) ||
                     (!is_decisive_kind(entry.kind) && cur > stamp) ||
                     (is_bound_kind(entry.kind) && cur == stamp) ||
                     (is_bound_kind(entry.kind) && cur == stamp - 1 && is_exact_kind(kind)) ||
                     cur < stamp - 16 || cur > stamp + 16;
  // Stamps of 255 and up are not written, since depth_stamp holds a byte.
  if (!write || cur >= 255) return;
  if (piece_counts[1] + piece_counts[2] + piece_counts[3] + piece_counts[4] < 4) return;
  entry.lock = static_cast<uint32_t>(position_lock);
  entry.score = score;
  entry.from = from;
  entry.to = to;
  entry.kind = kind;
  entry.ply_stamp = ply_stamp;
  entry.depth_stamp = static_cast<uint8_t>(cur);
}

const HashEntry* probe_hash_table(int ply) {
  if (hash_entry_count == 0) return nullptr;
  const HashEntry& entry = slot();
  if (entry.kind == 0 || entry.lock != static_cast<uint32_t>(position_lock)) return nullptr;
  // The stamp must reach the current one: an entry stored at game ply 40 and depth 8 (48) serves
  // ply 42 at depth 5 (47), but not at depth 9 (49).
  if (entry.depth_stamp < search_game_ply + iteration_depth) return nullptr;
  const uint8_t ply_stamp = static_cast<uint8_t>(ply + search_game_ply);
  // The ply stamps must match, or for a decisive kind share parity, which means the same side to
  // move.
  if (entry.ply_stamp == ply_stamp) return &entry;
  if (is_decisive_kind(entry.kind) && ((entry.ply_stamp ^ ply_stamp) & 1) == 0) return &entry;
  return nullptr;
}
