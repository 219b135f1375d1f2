/*
 * Checks three pure functions behind the level menu: level_item_for_code maps a code to its menu
 * item's name and returns null for codes that have none, leading_integer reads a leading signed
 * integer leniently, and other_level_minutes accepts only 1 to 9999 minutes.
 */
#include "playing/levels.h"

#include <gtest/gtest.h>

#include <string>

TEST(Levels, CodesFindTheirItems) {
  struct Case {
    int code;
    const char* item;
  } cases[] = {{0, "Dbutant1"},
               {5, "Niveau05"},
               {8, "Niveau081"},
               {9, nullptr},
               {10, nullptr},
               {11, "N150coupsen3mn1"},
               {13, "N350coupsen10mn1"},
               {17, "N7longlong1"},
               {18, "N8Autre1"},
               {19, nullptr},
               {255, nullptr}};
  for (const Case& c : cases) {
    const char* item = level_item_for_code(c.code);
    if (c.item)
      EXPECT_STREQ(item, c.item) << c.code;
    else
      EXPECT_EQ(item, nullptr) << c.code;
  }
}

TEST(LeadingInteger, ReadsLeniently) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {{"12", 12}, {"  7", 7}, {"12abc", 12}, {"-5", -5},   {"+3", 3},
               {"", 0},    {"abc", 0}, {"- 4", 0},    {"\t9 8", 9}, {"007", 7}};
  for (const Case& c : cases) EXPECT_EQ(leading_integer(c.text), c.value) << c.text;
  // The value must exceed 2^32, so it is not cut down to 32 bits.
  EXPECT_GT(leading_integer("99999999999999999999999999"), int64_t{1} << 32);
}

TEST(OtherLevel, AcceptsOneToNineThousandNineHundredNinetyNineMinutes) {
  struct Case {
    const char* text;
    int32_t minutes;  // 0: refused
  } cases[] = {{"2", 2},     {"12abc", 12},   {" 9999", 9999},   {"1", 1},
               {"0", 0},     {"-5", 0},       {"abc", 0},        {"", 0},
               {"10000", 0}, {"35791395", 0}, {"99999999999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
    const auto minutes = other_level_minutes(c.text);
    if (c.minutes == 0) {
      EXPECT_FALSE(minutes) << c.text;
    } else {
      ASSERT_TRUE(minutes) << c.text;
      EXPECT_EQ(*minutes, c.minutes);
    }
  }
}
