// Levels: the computer's time budgets and the minutes shown for 30 moves; table sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct LevelItem {
  const char* item;  // the menu item's name
  int32_t soft_budget;
  int32_t hard_budget;
  int32_t minutes;
  uint8_t code;
};

// The sixteen fixed levels, in menu order: nine strength levels, then seven timed ones.
constexpr int kFixedLevels = 16;
extern const LevelItem level_items[kFixedLevels];
// The item of "Autre", level code 18.
constexpr const char* kOtherLevelItem = "N8Autre1";
constexpr uint8_t kOtherLevelCode = 18;
constexpr int kMaxOtherMinutes = 9999;

// The level of a code read from a file; nullptr for 9, 10, 18 or above.
const LevelItem* level_for_code(int code);
// The item checked for a level code: a fixed level's, "N8Autre1" for 18, nullptr otherwise.
const char* level_item_for_code(int code);

// A number typed into an edit: leading blanks, one optional sign, the digits up to the first
// other character; 0 without digits. Saturates far beyond any accepted value.
int64_t leading_integer(std::string_view text);
// The minutes "Autre" accepts: 1 to 9999; nothing for any other text.
std::optional<int32_t> other_level_minutes(std::string_view text);
inline int32_t other_soft_budget(int32_t minutes) {
  return minutes * 55;
}
inline int32_t other_hard_budget(int32_t minutes) {
  return minutes * 60 - 2;
}

struct HashSizeItem {
  const char* item;
  int16_t option;    // hash_size_option
  int8_t allowance;  // hash_ply_allowance
};
constexpr int kHashSizeItems = 8;
extern const HashSizeItem hash_size_items[kHashSizeItems];
