#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "engine/search_state.h"
#include "engine/transposition_table.h"

namespace {

const std::string kShippedKeys = std::string(KELVORO_GAME_DIR) + "/" + kHashKeyFileName;
const std::string kScratch = std::string(KELVORO_TEST_OUTPUT) + "/transposition_keys_";

std::string write_file(const std::string& name, size_t size) {
  const std::string path = kScratch + name;
  std::ofstream out(path, std::ios::binary);
  out << std::string(size, '\x11');
  return path;
}

TEST(HashKeyFile, ShippedFileHoldsUsableKeys) {
  std::string error;
  ASSERT_TRUE(read_hash_keys(kShippedKeys, &error)) << error;
  std::set<int32_t> locks;
  int index_sign_bits = 0;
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
  EXPECT_EQ(locks.size(), 128u);
  // Keys use the full 32 bits: about half of them have the top bit.
  EXPECT_GT(index_sign_bits, 32);
  EXPECT_LT(index_sign_bits, 96);
}

TEST(HashKeyFile, MissingOrShortFileIsRefusedAndKeepsTheKeys) {
  for (int i = 0; i < 165; ++i) index_key_table[i] = lock_key_table[i] = i;
  const std::string short_file = write_file("short.dat", kHashKeyFileSize - 1);
  const std::string missing = kScratch + "absent.dat";
  std::remove(missing.c_str());
  for (const std::string& path : {short_file, missing}) {
    std::string error;
    EXPECT_FALSE(read_hash_keys(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    for (int i = 0; i < 165; ++i) {
      ASSERT_EQ(index_key_table[i], i);
      ASSERT_EQ(lock_key_table[i], i);
    }
  }
}

TEST(HashKeyFile, KeysAreLittleEndian) {
  const std::string path = write_file("ones.dat", kHashKeyFileSize);
  std::string error;
  ASSERT_TRUE(read_hash_keys(path, &error)) << error;
  EXPECT_EQ(index_key_table[0], 0x11111111);
  EXPECT_EQ(lock_key_table[164], 0x11111111);
}

TEST(HashKeyFileDeathTest, StartWithoutKeyFileEndsWithCodeOne) {
  const std::string missing = kScratch + "absent.dat";
  std::remove(missing.c_str());
  EXPECT_EXIT(alloc_hash_tables(missing), ::testing::ExitedWithCode(1), "");
}

}  // namespace
