/*
 * Checks read_hash_keys, which fills index_key_table and lock_key_table, 165 entries each, from a
 * key file. A file of the wrong size, or one with a zero or repeated lock among entries 33 to 160,
 * is refused. On refusal the error names the file and both tables keep their earlier values. Most
 * tests first fill each entry with its own index so that any change shows. alloc_hash_tables is
 * checked to pass a missing file on in the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/search_state.h"
#include "engine/transposition_table.h"
#include "support/test_folder.h"

namespace {

const std::string kShippedKeys = std::string(KELVORO_GAME_DIR) + "/" + kHashKeyFileName;

// Fills the file with 0x11 bytes, so only its size decides the result.
std::string write_file(const std::string& name, size_t size) {
  const std::string path = test_path(name);
  std::ofstream out(path, std::ios::binary);
  out << std::string(size, '\x11');
  return path;
}

TEST(HashKeyFile, ShippedFileHoldsUsableKeys) {
  std::string error;
  ASSERT_TRUE(read_hash_keys(kShippedKeys, &error)) << error;
  std::set<int32_t> locks;
  int index_sign_bits = 0;
  // Entries 33 to 160 are used and must have non-zero locks; the rest must be zero in both tables.
  for (int i = 0; i < 165; ++i) {
    if (i < 33 || i > 160) {
      EXPECT_EQ(index_key_table[i], 0) << i;
      EXPECT_EQ(lock_key_table[i], 0) << i;
      continue;
    }
    EXPECT_NE(lock_key_table[i], 0) << i;
    locks.insert(lock_key_table[i]);
    index_sign_bits += index_key_table[i] < 0;
  }
  // 128 is the count of entries 33 to 160, so every used lock is distinct.
  EXPECT_EQ(locks.size(), 128u);
  // Keys use the full 32 bits: about half of them have the top bit.
  EXPECT_GT(index_sign_bits, 32);
  EXPECT_LT(index_sign_bits, 96);
}

TEST(HashKeyFile, MissingOrShortFileIsRefusedAndKeepsTheKeys) {
  for (int i = 0; i < 165; ++i) index_key_table[i] = lock_key_table[i] = i;
  const std::string short_file = write_file("short.dat", kHashKeyFileSize - 1);
  const std::string missing = test_path("absent.dat");
  std::remove(missing.c_str());
  for (const std::string& path : {short_file, missing}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(read_hash_keys(path, &error));
    // The error must hold the file name after the last '/'.
    EXPECT_NE(error.find(path.substr(path.find_last_of('/') + 1)), std::string::npos) << error;
    for (int i = 0; i < 165; ++i) {
      ASSERT_EQ(index_key_table[i], i);
      ASSERT_EQ(lock_key_table[i], i);
    }
  }
}

std::string shipped_bytes() {
  std::ifstream in(kShippedKeys, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string write_bytes(const std::string& name, const std::string& bytes) {
  const std::string path = test_path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The index table comes first, then the lock table, 4 bytes per entry, lowest byte first. For
// example, table 1, entry 160 starts at byte 4 × 325 = 1300.
void put_key(std::string& bytes, int table, int entry, uint32_t value) {
  for (int b = 0; b < 4; ++b)
    bytes[4 * (165 * table + entry) + b] = static_cast<char>(value >> (8 * b));
}

TEST(HashKeyFile, KeysAreLittleEndian) {
  std::string bytes = shipped_bytes();
  put_key(bytes, 0, 0, 0x11223344);
  put_key(bytes, 1, 160, 0x8899aabb);
  const std::string path = write_bytes("endian.dat", bytes);
  std::string error;
  ASSERT_TRUE(read_hash_keys(path, &error)) << error;
  EXPECT_EQ(index_key_table[0], 0x11223344);
  // A key with its top bit set reads back as a negative int32_t.
  EXPECT_EQ(lock_key_table[160], static_cast<int32_t>(0x8899aabbu));
}

TEST(HashKeyFile, LongFileAndZeroOrRepeatedLockKeysAreRefusedAndKeepTheKeys) {
  const std::string good = shipped_bytes();
  const struct {
    const char* name;
    void (*damage)(std::string&);
  } cases[] = {
      {"long.dat", [](std::string& b) { b.push_back('\0'); }},
      {"much_longer.dat", [](std::string& b) { b += std::string(4000, '\x11'); }},
      {"zero_lock_33.dat", [](std::string& b) { put_key(b, 1, 33, 0); }},
      {"zero_lock_160.dat", [](std::string& b) { put_key(b, 1, 160, 0); }},
      {"repeated_lock.dat",
       [](std::string& b) { std::copy_n(&b[4 * (165 + 40)], 4, &b[4 * (165 + 100)]); }},
      {"all_alike.dat", [](std::string& b) { b.assign(kHashKeyFileSize, '\x11'); }},
  };
  for (const auto& c : cases) {
    // The tables are refilled for each case, so each refusal is checked against known values.
    for (int i = 0; i < 165; ++i) index_key_table[i] = lock_key_table[i] = i;
    std::string bytes = good;
    c.damage(bytes);
    const std::string path = write_bytes(c.name, bytes);
    std::string error;
    EXPECT_FALSE(read_hash_keys(path, &error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    for (int i = 0; i < 165; ++i) {
      ASSERT_EQ(index_key_table[i], i) << c.name;
      ASSERT_EQ(lock_key_table[i], i) << c.name;
    }
  }
  // Entries that no piece uses may be 0 and alike.
  std::string bytes = good;
  // The value 7 in two lock entries outside 33 to 160 still passes.
  put_key(bytes, 1, 0, 7);
  put_key(bytes, 1, 161, 7);
  std::string error;
  EXPECT_TRUE(read_hash_keys(write_bytes("spare.dat", bytes), &error)) << error;
}

// The start-up names the file in its box and ends; the engine only tells it why.
TEST(HashKeyFile, StartWithoutKeyFileTellsTheCallerAndKeepsTheKeys) {
  const std::string missing = test_path("absent.dat");
  std::remove(missing.c_str());
  for (int i = 0; i < 165; ++i) index_key_table[i] = lock_key_table[i] = i;
  std::string error;
  // The call fails with the not-found text, yet the entry count is already set and the locks stay
  // as filled.
  EXPECT_FALSE(alloc_hash_tables(missing, &error));
  EXPECT_EQ(error, "Fichier introuvable : absent.dat");
  EXPECT_GT(hash_entry_count, 0u);
  for (int i = 0; i < 165; ++i) ASSERT_EQ(lock_key_table[i], i);
  // With the shipped file, the same call succeeds; the tables are then freed before the next test.
  EXPECT_TRUE(alloc_hash_tables(kShippedKeys, &error)) << error;
  free_hash_tables();
}

}  // namespace
