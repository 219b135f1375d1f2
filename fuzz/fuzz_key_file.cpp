// The key file: read_hash_keys over any bytes. A refused file leaves both key tables as they
// were and names the file and the fault; an accepted one is the file's bytes, with lock keys that
// tell every piece on every square apart, and searches run over the table those keys address.
#include <cstring>
#include <set>
#include <string>

#include "engine/make_move.h"
#include "engine/search_state.h"
#include "engine/transposition_table.h"
#include "fuzz/engine_use.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kKeys = 165;
int32_t shipped_index[kKeys];
int32_t shipped_lock[kKeys];

int32_t le32(const uint8_t* bytes) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
      static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

// Short searches that store and probe the transposition table under the keys read.
void search_with_keys() {
  clear_hash_table();
  for (const char* position : {kVariedPositions[1], kVariedPositions[4]}) {
    FUZZ_CHECK(engine_command(std::string("position ") + position));
    FUZZ_CHECK(engine_command("go depth 4"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_engine();
  std::memcpy(shipped_index, index_key_table, sizeof shipped_index);
  std::memcpy(shipped_lock, lock_key_table, sizeof shipped_lock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::memcpy(index_key_table, shipped_index, sizeof shipped_index);
  std::memcpy(lock_key_table, shipped_lock, sizeof shipped_lock);
  const std::string path = write_fuzz_file(kHashKeyFileName, as_text(data, size));
  std::string error;
  if (!read_hash_keys(path, &error)) {
    FUZZ_CHECK(error.find(std::string(kHashKeyFileName) + ", ") != std::string::npos);
    FUZZ_CHECK(std::memcmp(index_key_table, shipped_index, sizeof shipped_index) == 0);
    FUZZ_CHECK(std::memcmp(lock_key_table, shipped_lock, sizeof shipped_lock) == 0);
    return 0;
  }
  FUZZ_CHECK(error.empty());
  FUZZ_CHECK(size == kHashKeyFileSize);
  std::set<int32_t> locks;
  for (int i = 0; i < kKeys; ++i) {
    FUZZ_CHECK(index_key_table[i] == le32(data + 4 * i));
    FUZZ_CHECK(lock_key_table[i] == le32(data + 4 * (kKeys + i)));
    if (i >= key_index(kWhiteMan, 1) && i <= key_index(kBlackKing, kSquares)) {
      FUZZ_CHECK(lock_key_table[i] != 0);
      locks.insert(lock_key_table[i]);
    }
  }
  FUZZ_CHECK(locks.size() == size_t(key_index(kBlackKing, kSquares) - key_index(kWhiteMan, 1) + 1));
  search_with_keys();
  return 0;
}
