// Fixed pseudo-random position keys for tests, until the key file is read.
#pragma once

#include <cstdint>

#include "engine/search_state.h"

inline void load_test_keys(uint64_t seed = 0x6b656c766f726f) {
  auto next = [&seed] {  // splitmix64
    uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
  for (int i = 0; i < 165; ++i) {
    const uint64_t r = next();
    index_key_table[i] = int32_t(uint32_t(r));
    lock_key_table[i] = int32_t(uint32_t(r >> 32));
  }
}
