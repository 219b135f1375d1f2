// "Imprimer" to a PDF: the printout's lines in order, 15 mm inside every edge of the paper.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/text_export.h"
#include "platform/test_seams.h"
#include "support/pdf_words.h"
#include "support/test_folder.h"
#include "text_game_fixture.h"
#include "windows/main_form.h"

namespace {

TEST(GamePrintout, KeepsFifteenMillimetresFromEveryEdge) {
  platform_test::reset();
  // A game that lasts: many lines, some long captures.
  ASSERT_GE(play_test_game(250, 36199).size(), 120u);
  TForm1& f = *Form1;
  f.Nom_blanc->SetCaption("Émilienne-Bérénice");
  f.Nom_noir->SetCaption("Wolfgang Amadeusson");
  const std::string pdf = test_path("game_printout.pdf");
  std::filesystem::remove(pdf);
  platform_test::set_print_file(pdf);
  platform_test::answer_dialog();
  f.Imprimer1Click();
  const std::vector<std::string> lines =
      printout_lines("Émilienne-Bérénice", "Wolfgang Amadeusson");
  EXPECT_EQ(platform_test::printed_lines(), lines);
  std::vector<PdfPage> pages;
  ASSERT_TRUE(read_pdf_words(pdf, pages));
  save_pdf_pictures(pdf);
  EXPECT_TRUE(words_keep_margin(pages, 15));
  EXPECT_EQ(printed_characters(pages), without_blanks(lines));
}

}  // namespace
