/*
 * Holds the fixed levels as a constant table looked up by code, and builds the "Autre" level from
 * a minute count.
 */
#include "engine/level_budgets.h"

const LevelBudget kLevelBudgets[kFixedLevels] = {
    {0, 5, 58, 1},        {1, 2, 58, 1},        {2, 5, 158, 1},        {3, 6, 358, 1},
    {4, 10, 600, 1},      {5, 160, 178, 3},     {6, 270, 298, 5},      {7, 540, 598, 10},
    {8, 1680, 1798, 30},  {11, 160, 178, 3},    {12, 270, 298, 5},     {13, 540, 598, 10},
    {14, 1680, 1798, 30}, {15, 3360, 3598, 60}, {16, 6700, 7198, 120}, {17, 320000, 319998, 500},
};

const LevelBudget* find_level_budget(int code) {
  for (const LevelBudget& level : kLevelBudgets)
    if (level.code == code) return &level;
  // Codes absent from the table, such as 9, 10 or 18, give nullptr.
  return nullptr;
}

bool other_level_budget(int64_t minutes, LevelBudget* out) {
  if (minutes < 1 || minutes > kOtherLevelMaxMinutes) return false;
  const int32_t m = static_cast<int32_t>(minutes);
  *out = {kOtherLevelCode, m * 55, m * 60 - 2, m};
  return true;
}
