// "Imprimer analyse" of a report of several pages to a PDF: its lines in order, 15 mm inside
// every edge of the paper.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis_fixture.h"
#include "platform/test_seams.h"
#include "support/pdf_words.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"

namespace {

TEST(ReportPrintout, KeepsFifteenMillimetresFromEveryEdgeOnEveryPage) {
  start_quick_game();
  Form1->Franais1Click();
  set_player_name(white_name, "Émilienne-Bérénice");
  set_player_name(black_name, "Wolfgang Amadeusson");
  constexpr int kPlies = 100;
  ASSERT_TRUE(record_game(kPlies));
  analysis_think = scripted_think;
  SearchScript& script = search_script();
  script = SearchScript{};
  // Every third position has a much better move: its line is marked and the longest.
  for (int p = 0; p < kPlies; p += 3) script.by_ply[p] = {ScriptedSearch::Searched, -15000, false};
  ASSERT_TRUE(analyse_from_menu());
  const std::vector<std::string> report = Form4->ListBox1->Items().lines();
  ASSERT_GE(report.size(), static_cast<size_t>(kPlies));

  platform_test::reset();
  const std::string pdf = test_path("analysis_report_pages.pdf");
  std::filesystem::remove(pdf);
  platform_test::set_print_file(pdf);
  platform_test::answer_dialog();
  Form4->BitBtn3->Click();
  const std::vector<std::string>& lines = platform_test::printed_lines();
  ASSERT_EQ(lines.size(), 5u + kPlies);
  std::vector<PdfPage> pages;
  ASSERT_TRUE(read_pdf_words(pdf, pages));
  save_pdf_pictures(pdf);
  EXPECT_GE(pages.size(), 2u);
  EXPECT_TRUE(words_keep_margin(pages, 15));
  EXPECT_EQ(printed_characters(pages), without_blanks(lines));
  Form4->BitBtn4->Click();
  settle();
  if (Form1->Learn->Visible()) Form1->Learn_no->Click();
  Form1->English1Click();
}

}  // namespace
