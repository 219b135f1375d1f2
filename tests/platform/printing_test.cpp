// Printouts keep 15 mm from every edge of the paper, page whole lines and keep their texts.
#include "platform/printing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_seams.h"
#include "support/pdf_words.h"
#include "support/test_folder.h"

namespace {

// Resets the seams, removes any old PDF so a stale file cannot pass, prints, then parses the words
// of each page and saves pictures of the pages.
std::vector<PdfPage> printed(const std::string& name, const std::vector<std::string>& lines) {
  platform_test::reset();
  const std::string pdf = test_path(name + ".pdf");
  std::filesystem::remove(pdf);
  platform_test::set_print_file(pdf);
  EXPECT_TRUE(print_text_lines(lines));
  std::vector<PdfPage> pages;
  EXPECT_TRUE(read_pdf_words(pdf, pages));
  save_pdf_pictures(pdf);
  return pages;
}

// The lowest word of a page, in points from its top.
double lowest(const PdfPage& page) {
  // y_max is measured from the page top, so the largest value marks the lowest word; a page with
  // no words gives 0.
  double bottom = 0;
  for (const PdfWord& w : page.words) bottom = std::max(bottom, w.y_max);
  return bottom;
}

TEST(Printing, LinesOfManyPagesKeepFifteenMillimetresFromEveryEdge) {
  // Three empty lines come first, then the players' line and 170 long numbered lines.
  std::vector<std::string> lines(3);
  lines.push_back("Ana" + std::string(25, ' ') + "Bob");
  for (int i = 1; i <= 170; ++i) {
    std::string line(i < 10 ? 1 : 0, ' ');
    line += std::to_string(i);
    line += " White : played : c3xe5xg7xe5; score : -15000; best : c3-d4; score : -15000 ->( "
            "b6-a5 d4-c5 ....)";
    lines.push_back(line);
  }
  const std::vector<PdfPage> pages = printed("many_pages", lines);
  ASSERT_GE(pages.size(), 3u);
  EXPECT_TRUE(words_keep_margin(pages, 15));
  EXPECT_EQ(printed_characters(pages), without_blanks(lines));
  // Every page but the last is filled down to its margin, less than two lines short of it.
  for (size_t p = 0; p + 1 < pages.size(); ++p) {
    // The room left is the page height, minus the 15 mm bottom margin, minus the lowest word. It
    // must lie between 0 and 24 points, less than two 12-point lines.
    const double room = pages[p].height - 15 * kPointsPerMillimetre - lowest(pages[p]);
    EXPECT_GE(room, 0) << "page " << p + 1;
    EXPECT_LT(room, 2 * 12) << "page " << p + 1;
  }
}

TEST(Printing, ALineWiderThanThePageGoesOnOverTheNextLines) {
  const std::vector<std::string> lines = {
      "Ana x Bob ",
      std::string(300, 'x'),
      " 1. c3-d4 f6-e5  2. d4xf6 g7xe5  3. b2-c3 h6-g5  4. c3-d4 e5xc3  5. d2xb4 f8-g7  6. "
      "a1-b2 g7-f6  7. b4-c5 d6xb4  8. a3xc5 f6-e5  9. c5-d6 e7xc5 10. e3-d4 c5xe3 11. f2xd4 ",
      "é à ç",
  };
  const std::vector<PdfPage> pages = printed("wide_lines", lines);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(words_keep_margin(pages, 15));
  EXPECT_EQ(printed_characters(pages), without_blanks(lines));
}

TEST(Printing, AnEmptyPrintoutIsOneBlankPage) {
  // An empty list of lines still prints one page, with no words on it.
  const std::vector<PdfPage> pages = printed("empty", {});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].words.empty());
}

}  // namespace
