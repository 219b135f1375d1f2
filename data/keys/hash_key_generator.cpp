// Writes the position-key file: 165 index keys, then 165 lock keys, signed 32-bit
// little-endian, indexed by piece code x 32 + square. Entries of codes 1 to 4 on
// squares 1 to 32 (33 to 160) are drawn from a fixed seed; the others are 0. The
// lock keys are non-zero and pairwise distinct.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string_view>

#include "base/durable_files.h"

namespace {

constexpr int kKeys = 165;
constexpr int kFirstUsed = 33;
constexpr int kLastUsed = 160;

uint64_t state = 0x4b656c766f726f21ULL;

uint32_t next_key() {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

void put(uint8_t* out, uint32_t value) {
  for (int b = 0; b < 4; ++b) out[b] = static_cast<uint8_t>(value >> (8 * b));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hash_key_generator <output file>\n");
    return 2;
  }
  uint32_t index_keys[kKeys] = {};
  uint32_t lock_keys[kKeys] = {};
  for (int i = kFirstUsed; i <= kLastUsed; ++i) index_keys[i] = next_key();
  std::set<uint32_t> locks;
  for (int i = kFirstUsed; i <= kLastUsed; ++i) {
    uint32_t key;
    do key = next_key();
    while (key == 0 || !locks.insert(key).second);
    lock_keys[i] = key;
  }
  uint8_t bytes[2 * kKeys * 4];
  for (int i = 0; i < kKeys; ++i) {
    put(bytes + 4 * i, index_keys[i]);
    put(bytes + 4 * (kKeys + i), lock_keys[i]);
  }
  if (!write_file_atomically(
          argv[1], std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes))) {
    std::fprintf(stderr, "hash_key_generator: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
