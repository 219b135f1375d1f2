/*
 * Runs the main form's text menu commands through the platform test seams. An export goes to the
 * file that a stubbed save dialog answers and must match game_export_text byte for byte. Printing
 * goes to a PDF and must print printout_lines. A cancelled save writes nothing, and the best-move
 * list box is written to the program folder with CR LF line ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/text_export.h"
#include "platform/test_seams.h"
#include "support/file_bytes.h"
#include "support/program_folder.h"
#include "text_game_fixture.h"
#include "windows/main_form.h"

namespace {

TEST(TextCommands, ExportWritesTheShownNamesAndPrintingGoesToPdf) {
  platform_test::reset();
  play_test_game(12, 5);
  game_result = 2;
  TForm1& f = *Form1;
  f.Nom_blanc->SetCaption("Ana");
  f.Nom_noir->SetCaption("Bob");
  const std::string file = test_path("exported.txt");
  platform_test::answer_dialog(file);
  f.Crerunfichiertexte1Click();
  ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
  EXPECT_EQ(platform_test::shown_dialogs()[0].default_ext, "txt");
  EXPECT_EQ(read_bytes(file), game_export_text("Ana", "Bob", 2));

  const std::string pdf = test_path("printout.pdf");
  std::filesystem::remove(pdf);
  platform_test::set_print_file(pdf);
  platform_test::answer_dialog();
  f.Imprimer1Click();
  EXPECT_EQ(platform_test::printed_lines(), printout_lines("Ana", "Bob"));
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);

  // Cancelled: nothing written.
  std::filesystem::remove(file);
  // Cancelling must leave no file, which is why the earlier export is removed first.
  platform_test::cancel_dialog();
  f.Crerunfichiertexte1Click();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(TextCommands, BestMoveLinesGoToTheProgramFolderWithCrLf) {
  const std::string folder = private_program_folder("program", {});
  TForm1& f = *Form1;
  f.ListBox2->Items().Clear();
  f.ListBox2->Items().Add("10  c3-d4 f6-g5");
  f.ListBox2->Items().Add("11  e3-f4");
  f.Best1Click();
  EXPECT_EQ(read_bytes(folder + "/Bestmove.txt"), "10  c3-d4 f6-g5\r\n11  e3-f4\r\n");
}

}  // namespace
