/*
 * Checks cut_text, which keeps at most the given number of characters, counted as UTF-8 code
 * points rather than bytes, and appends an ellipsis only when something was dropped, and
 * visible_text, which turns control characters other than newline and tab into question marks.
 */
#include "base/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A limit of 0 on a non-empty text leaves only the ellipsis, while text no longer than the limit
// comes back unchanged.
TEST(ShownText, CutsAfterSoManyCharactersNeverInsideOne) {
  const struct {
    std::string text;
    size_t characters;
    std::string shown;
  } cases[] = {
      {"abcdef", 3, "abc…"},   {"abc", 3, "abc"}, {"", 3, ""},     {"ééééé", 2, "éé…"},
      {"aДмитрий", 3, "aДм…"}, {"a€b", 2, "a€…"}, {"a€", 2, "a€"}, {"abc", 0, "…"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cut_text(c.text, c.characters), c.shown) << c.text << " " << c.characters;
}

TEST(ShownText, ControlCharactersShowAsMarks) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {std::string("a\0b", 3), "a?b"},
      {"\x01\x1B[1m\x7F", "??[1m?"},
      {"x\ry", "x?y"},
      {"line\nnext\tcolumn", "line\nnext\tcolumn"},
      {"\xC2\x85\xC2\x9F", "??"},  // U+0085, U+009F
      {"é à « » \xC2\xA0", "é à « » \xC2\xA0"},
      {"<b>gras</b>", "<b>gras</b>"},
      {"\xC2", "\xC2"},  // a cut sequence stays for the decoder to mark
  };
  for (const auto& c : cases) EXPECT_EQ(visible_text(c.text), c.shown) << c.text;
}

}  // namespace
