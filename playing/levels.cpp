/*
 * Holds the menu item names of the levels and table sizes and turns stored codes and typed text
 * into items and minutes. level_item_for_code finds a code's item by its position in
 * kLevelBudgets. other_level_minutes parses the text with leading_integer and keeps only values
 * from 1 to kOtherLevelMaxMinutes.
 */
#include "playing/levels.h"

#include <cctype>

uint8_t level_code = 5;
int32_t minutes_per_30_moves = 3;

const char* const level_item_names[kFixedLevels] = {
    "Dbutant1",         "Niveau01",        "Niveau02",        "Niveau03",
    "Niveau04",         "Niveau05",        "Niveau06",        "Niveau07",
    "Niveau081",        "N150coupsen3mn1", "N250coupsen5mn1", "N350coupsen10mn1",
    "N450coupsen30mn1", "N550coupsen1h1",  "N650coupsen2h1",  "N7longlong1"};

const char* const hash_size_item_names[kHashSizeItems] = {"N0Mo1", "N07Mo1", "N15Mo1", "N3Mo1",
                                                          "N5Mo1", "N10Mo1", "N15Mo2", "N30Mo1"};

const char* level_item_for_code(int code) {
  if (code == kOtherLevelCode) return kOtherLevelItem;
  for (int i = 0; i < kFixedLevels; ++i)
    if (kLevelBudgets[i].code == code) return level_item_names[i];
  return nullptr;
}

int64_t leading_integer(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // Once the value reaches 2^40, any further digits are skipped, so a long digit string cannot
  // overflow int64_t.
  constexpr int64_t kCeiling = int64_t{1} << 40;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (value < kCeiling) value = value * 10 + (text[i] - '0');
  // For example, " -7x" skips the blank, reads the sign, stops at 'x' and gives -7.
  return negative ? -value : value;
}

std::optional<int32_t> other_level_minutes(std::string_view text) {
  const int64_t minutes = leading_integer(text);
  // This rejects 0 (text without digits), negative numbers and every value past the ceiling.
  if (minutes < 1 || minutes > kOtherLevelMaxMinutes) return std::nullopt;
  return static_cast<int32_t>(minutes);
}
