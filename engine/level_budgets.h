// The levels: the two time budgets of each, with the minutes shown for 30 moves.
#pragma once

#include <cstdint>

struct LevelBudget {
  uint8_t code;     // 0..8 strength levels, 11..17 timed levels, 18 "Autre"
  int32_t soft;     // seconds; 1 to 5 also fix the depth at soft + 1
  int32_t hard;     // seconds
  int32_t minutes;  // shown for 30 moves
};

constexpr int kFixedLevels = 16;
extern const LevelBudget kLevelBudgets[kFixedLevels];

constexpr uint8_t kOtherLevelCode = 18;
constexpr int32_t kOtherLevelMaxMinutes = 9999;

// The fixed level with this code, or nullptr.
const LevelBudget* find_level_budget(int code);
// "Autre" with the minutes for 30 moves: false, and out untouched, unless 1 <= minutes <= 9999.
bool other_level_budget(int64_t minutes, LevelBudget* out);
