/*
 * Checks that a sorted TStrings orders lines ignoring case, then by raw bytes once made
 * case-sensitive, and that Add returns each line's index.
 */
#include <gtest/gtest.h>

#include "platform/controls.h"

namespace {

TEST(CaseSensitiveList, SortsByByteValues) {
  TStrings lines;
  lines.SetSorted(true);
  for (const char* line : {"b", "B", "a", "\xc3\xa9"}) lines.Add(line);
  EXPECT_EQ(lines.lines(), (std::vector<std::string>{"a", "b", "B", "\xc3\xa9"}));
  lines.SetCaseSensitive(true);
  EXPECT_EQ(lines.lines(), (std::vector<std::string>{"B", "a", "b", "\xc3\xa9"}));
  EXPECT_EQ(lines.Add("C"), 1);
  // The list is now B, C, a, b, é, so the second "a" goes in after the one already held, at 3.
  EXPECT_EQ(lines.Add("a"), 3);
}

}  // namespace
