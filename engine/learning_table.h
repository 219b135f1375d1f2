// Position-learning table: one value per slot, addressed by the position keys.
#pragma once

#include <cstdint>

struct LearningEntry {
  uint32_t lock;
  int16_t value;
  uint8_t spare[2];
};

constexpr int kLearningEntries = 131071;
constexpr int kLearningFileSize = kLearningEntries * 8;

extern LearningEntry* learning_table;

void load_learning_table();
// The entry at position_key whose lock equals position_lock, or nullptr.
const LearningEntry* probe_learning_table();
void load_learning_file(const char* name);
void learn_and_save_file(const char* name, int16_t value);
