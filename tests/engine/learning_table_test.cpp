/*
 * Checks the learning table: where a position's key lands, how an entry is found again only by its
 * lock, and how the table goes to and from a file of fixed size. Each test starts from a freshly
 * allocated table and a new folder, with show_error redirected into a vector so messages can be
 * compared word for word. The globals position_key and position_lock stand for the current
 * position; probe_learning_table and learn_and_save_file both read them. Saving always writes the
 * whole table, so every file is 131071 entries of 8 bytes each.
 */
#include "engine/learning_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "engine/host.h"
#include "engine/search_state.h"
#include "support/test_folder.h"

namespace {

// Every text passed to engine_host.show_error during a test, in order; cleared in SetUp.
std::vector<std::string> errors;

class LearningTable : public ::testing::Test {
 protected:
  void SetUp() override {
    errors.clear();
    engine_host.show_error = [](const char* text) { errors.push_back(text); };
    // Allocating again gives an empty table, so no entry learned by an earlier test can be found.
    alloc_learning_table();
    dir_ = fresh_test_folder().string();
  }
  void TearDown() override {
    // Unhooked so that nothing after the fixture pushes into the vector.
    engine_host.show_error = nullptr;
    free_learning_table();
  }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  void write(const char* name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The lock tells apart positions whose keys share a slot; a probe must match both the slot and
  // the lock.
  static void at_position(int32_t key, int32_t lock) {
    position_key = key;
    position_lock = lock;
  }
  std::string dir_;
};

}  // namespace

TEST_F(LearningTable, SlotIsTheKeyModuloTheTableUnsigned) {
  // 131071 falls back to slot 0 and 131072 to slot 1, so the table has 131071 slots.
  EXPECT_EQ(learning_slot(131071), 0u);
  EXPECT_EQ(learning_slot(131072), 1u);
  // The key is taken as unsigned, so -1 counts as 0xFFFFFFFF and never gives a negative slot.
  EXPECT_EQ(learning_slot(-1), 0xFFFFFFFFu % 131071);
}

TEST_F(LearningTable, LearnedPositionIsFoundOnlyWithTheSameSideToMove) {
  at_position(1000 + 1, 77);  // White to move: the caller adds 1 to the key
  learn_and_save_file(path("a.dal").c_str(), 150);
  const LearningEntry* e = probe_learning_table();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->value, 150);
  at_position(1000, 77);  // the same pieces with Black to move
  EXPECT_EQ(probe_learning_table(), nullptr);
  // Same key, so same slot, but another lock: the entry is not taken for this position.
  at_position(1001, 78);  // another position in the same slot
  EXPECT_EQ(probe_learning_table(), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LearningTable, RoundTripThroughAFile) {
  at_position(-5, int32_t(0x89abcdef));
  learn_and_save_file(path("round.dal").c_str(), -420);
  at_position(123456, 42);
  learn_and_save_file(path("round.dal").c_str(), 30000);
  // 131071 entries × 8 bytes = 1048568, however few entries were learned; no temporary file is
  // left after the save.
  EXPECT_EQ(std::filesystem::file_size(path("round.dal")), 1048568u);
  EXPECT_FALSE(std::filesystem::exists(path("round.dal.tmp")));

  alloc_learning_table();  // empty again
  at_position(-5, int32_t(0x89abcdef));
  EXPECT_EQ(probe_learning_table(), nullptr);
  load_learning_file(path("round.dal").c_str());
  ASSERT_NE(probe_learning_table(), nullptr);
  EXPECT_EQ(probe_learning_table()->value, -420);
  at_position(123456, 42);
  ASSERT_NE(probe_learning_table(), nullptr);
  EXPECT_EQ(probe_learning_table()->value, 30000);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LearningTable, FileIsLittleEndianEntriesOfEightBytes) {
  const struct {
    int entry;
    uint8_t bytes[8];
    uint32_t lock;
    int16_t value;
  } cases[] = {
      {0, {0x01, 0x02, 0x03, 0x04, 0xd0, 0x07, 0x05, 0x06}, 0x04030201u, 2000},
      {2, {0x78, 0x56, 0x34, 0x12, 0x38, 0xff, 0xaa, 0xbb}, 0x12345678u, -200},
      {kLearningEntries - 1, {0xef, 0xcd, 0xab, 0x89, 0x30, 0x75, 0x0c, 0x0d}, 0x89abcdefu, 30000},
  };
  std::vector<uint8_t> bytes(kLearningFileSize);
  // Entry i begins at byte 8 * i; every other byte stays zero.
  for (const auto& c : cases) std::copy(c.bytes, c.bytes + 8, bytes.begin() + 8 * c.entry);
  write("raw.dal", bytes);
  auto check_entries = [&](const char* reader) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << reader << ", entry " << c.entry);
      const LearningEntry& e = learning_table[c.entry];
      EXPECT_EQ(e.lock, c.lock);
      EXPECT_EQ(e.value, c.value);
      EXPECT_EQ(e.spare[0], c.bytes[6]);
      EXPECT_EQ(e.spare[1], c.bytes[7]);
    }
  };
  // The start-up reader returns a bool, while the reader for a chosen file reports through
  // show_error; both must give the same entries.
  ASSERT_TRUE(load_learning_table(path("raw.dal")));
  check_entries("start-up table");
  // Emptied between the two reads so the second check cannot pass on what the first left.
  alloc_learning_table();
  load_learning_file(path("raw.dal").c_str());
  check_entries("chosen file");
  EXPECT_TRUE(errors.empty());

  // Saved again, each entry comes back as it was read, spare bytes included.
  at_position(5, 1);
  // Key 5 lands in slot 5, bytes 40 to 47, which no case uses, so the three read entries must come
  // back untouched.
  learn_and_save_file(path("copy.dal").c_str(), 1);
  std::ifstream in(path("copy.dal"), std::ios::binary);
  std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(back.size(), bytes.size());
  for (const auto& c : cases)
    EXPECT_TRUE(std::equal(back.begin() + 8 * c.entry, back.begin() + 8 * c.entry + 8, c.bytes))
        << "entry " << c.entry;
  // Lock 1 then value 1, both little-endian, spare bytes zero.
  const uint8_t entry5[8] = {1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_TRUE(std::equal(back.begin() + 40, back.begin() + 48, entry5));
}

TEST_F(LearningTable, DecisiveValueIsNeverOverwritten) {
  struct Case {
    int16_t stored;
    bool replaced;
  } cases[] = {{29999, true}, {-29999, true}, {30000, false}, {-30000, false}, {31001, false}};
  for (const Case& c : cases) {
    alloc_learning_table();
    at_position(10, 1);
    learn_and_save_file(path("d.dal").c_str(), c.stored);
    // 10 + 131071 falls in slot 10 again. A stored value of magnitude 29999 gives way; 30000,
    // -30000 and 31001 keep the slot.
    at_position(10 + 131071, 2);  // the same slot, another position
    learn_and_save_file(path("d.dal").c_str(), 55);
    const LearningEntry* e = probe_learning_table();
    EXPECT_EQ(e != nullptr, c.replaced) << c.stored;
    at_position(10, 1);
    EXPECT_EQ(probe_learning_table() != nullptr, !c.replaced) << c.stored;
  }
}

TEST_F(LearningTable, SaveThatCannotBeWrittenShowsTheErrorAndKeepsTheValue) {
  at_position(99, 7);
  // The value is kept in memory even when the file cannot be created, and the message names the
  // file only, not its folder.
  learn_and_save_file(path("no/such/folder/x.dal").c_str(), 250);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Impossible d'écrire le fichier x.dal");
  ASSERT_NE(probe_learning_table(), nullptr);
  EXPECT_EQ(probe_learning_table()->value, 250);
}

TEST_F(LearningTable, AFailedWriteSaysTheFileCouldNotBeWrittenAndLeavesTheOldFile) {
  at_position(99, 7);
  learn_and_save_file(path("old.dal").c_str(), 10);
  // A non-empty folder standing at the target path makes the final write fail.
  std::filesystem::create_directories(path("taken.dal"));
  std::ofstream(path("taken.dal") + "/inside") << "x";
  errors.clear();
  learn_and_save_file(path("taken.dal").c_str(), 250);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Impossible d'écrire le fichier taken.dal");
  EXPECT_FALSE(std::filesystem::exists(path("taken.dal.tmp")));
  // What a killed save left goes; a file of the user's named like a temporary stays.
  const std::string left = path(step_name("old.dal", "0123456789", kTemporaryKind).c_str());
  std::ofstream(left) << "stale";
  std::ofstream(path("old.dal.tmp")) << "the user's";
  errors.clear();
  learn_and_save_file(path("old.dal").c_str(), 11);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(std::filesystem::file_size(path("old.dal")), static_cast<uintmax_t>(kLearningFileSize));
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(path("old.dal.tmp")));
}

TEST_F(LearningTable, FileOfAnotherSizeIsRefusedAndChangesNothing) {
  at_position(300, 3);
  learn_and_save_file(path("keep.dal").c_str(), 77);
  // One file 16 bytes long, the other one byte too long; both are refused by size before any entry
  // is read.
  write("short.dal", std::vector<uint8_t>(16, 0xff));
  write("long.dal", std::vector<uint8_t>(kLearningFileSize + 1, 0xff));
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"short.dal",
       "Fichier d'apprentissage endommagé : short.dal, taille de 16 octets au lieu de 1048568"},
      {"long.dal",
       "Fichier d'apprentissage endommagé : long.dal, taille de 1048569 octets au lieu de 1048568"},
      {"missing.dal", "Fichier introuvable : missing.dal"},
  };
  for (const auto& [name, error] : cases) {
    SCOPED_TRACE(name);
    errors.clear();
    load_learning_file(path(name).c_str());
    ASSERT_EQ(errors.size(), 1u) << name;
    EXPECT_EQ(errors[0], error);
    ASSERT_NE(probe_learning_table(), nullptr) << name;
    EXPECT_EQ(probe_learning_table()->value, 77);
    // Entry 0 keeps lock 0, so none of the 0xff bytes reached the table.
    EXPECT_EQ(learning_table[0].lock, 0u);
  }
}

TEST_F(LearningTable, MissingOrShortStartTableLeavesItEmpty) {
  // Even a failed start-up load leaves every lock at zero, this leftover one included.
  learning_table[4].lock = 9;  // left from before
  EXPECT_FALSE(load_learning_table(path("lomb.dat")));
  write("lomb.dat", std::vector<uint8_t>(100, 0x11));
  EXPECT_FALSE(load_learning_table(path("lomb.dat")));
  for (int i = 0; i < kLearningEntries; ++i) ASSERT_EQ(learning_table[i].lock, 0u) << i;
  // A start-up failure is returned as false, never sent to show_error.
  EXPECT_TRUE(errors.empty());  // said once by the start-up, never in an error box
}

// The table shipped with the game has the full size and only zero bytes, so no position is learned
// at first.
TEST(ShippedLearningTable, IsTheEmptyTable) {
  const std::string path = std::string(KELVORO_GAME_DIR) + "/lomb.dat";
  ASSERT_EQ(std::filesystem::file_size(path), 1048568u);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; }));
}
