/*
 * Holds the fixed level and hash-size tables and parses the minutes typed for the "Autre" level.
 * Lookups scan the table by code, so a code not in it gives nullptr. Code 18 is answered
 * separately with the "Autre" item.
 */
#include "session/levels.h"

#include <cctype>

const LevelItem level_items[kFixedLevels] = {
    {"Dbutant1", 5, 58, 1, 0},
    {"Niveau01", 2, 58, 1, 1},
    {"Niveau02", 5, 158, 1, 2},
    {"Niveau03", 6, 358, 1, 3},
    {"Niveau04", 10, 600, 1, 4},
    {"Niveau05", 160, 178, 3, 5},
    {"Niveau06", 270, 298, 5, 6},
    {"Niveau07", 540, 598, 10, 7},
    {"Niveau081", 1680, 1798, 30, 8},
    {"N150coupsen3mn1", 160, 178, 3, 11},
    {"N250coupsen5mn1", 270, 298, 5, 12},
    {"N350coupsen10mn1", 540, 598, 10, 13},
    {"N450coupsen30mn1", 1680, 1798, 30, 14},
    {"N550coupsen1h1", 3360, 3598, 60, 15},
    {"N650coupsen2h1", 6700, 7198, 120, 16},
    {"N7longlong1", 320000, 319998, 500, 17},
};

const HashSizeItem hash_size_items[kHashSizeItems] = {
    {"N0Mo1", 1, -4},  {"N07Mo1", 50, 0},  {"N15Mo1", 100, 2},  {"N3Mo1", 200, 2},
    {"N5Mo1", 350, 2}, {"N10Mo1", 700, 4}, {"N15Mo2", 1000, 6}, {"N30Mo1", 2000, 8},
};

const LevelItem* level_for_code(int code) {
  for (const LevelItem& level : level_items)
    if (level.code == code) return &level;
  return nullptr;
}

const char* level_item_for_code(int code) {
  if (code == kOtherLevelCode) return kOtherLevelItem;
  const LevelItem* level = level_for_code(code);
  return level ? level->item : nullptr;
}

// Once value reaches 2^40 it stops growing, but the remaining digits are still skipped, so a long
// run of digits cannot overflow. For example, " -12x" gives -12 and "abc" gives 0.
int64_t leading_integer(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  constexpr int64_t kCeiling = int64_t{1} << 40;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (value < kCeiling) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

std::optional<int32_t> other_level_minutes(std::string_view text) {
  const int64_t minutes = leading_integer(text);
  // Rejects 0 (text without digits), negatives and saturated huge values along with anything else
  // outside 1 to kMaxOtherMinutes.
  if (minutes < 1 || minutes > kMaxOtherMinutes) return std::nullopt;
  return static_cast<int32_t>(minutes);
}
