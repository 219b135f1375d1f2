/*
 * Tests the platform seams for dialogs, message boxes, printing, sound, help and text viewers.
 * platform_test queues answers that the next Execute or MessageBox consumes, and it records what
 * each of them would have shown. The Seams fixture calls reset() before each test to clear both
 * the queue and the records. The rest covers pure helpers (filter text to Qt name filters, default
 * extensions, WAV parsing) and the help and text viewer windows' contents, titles and icons.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/printing.h"
#include "platform/sound.h"
#include "platform/test_seams.h"
#include "platform/text_files.h"
#include "platform/viewers.h"
#include "support/test_folder.h"

namespace {

class Seams : public ::testing::Test {
 protected:
  void SetUp() override { platform_test::reset(); }
  TComponent owner{nullptr, "Owner"};
};

// A bare answer "Ouv1" is joined with InitialDir and DefaultExt into "/tmp/Ouv1.ovv", and a full
// path is taken as it is. A queued cancel and an empty queue both make Execute return false. All
// four calls are recorded, the first with the properties as set here.
TEST_F(Seams, AFileDialogTakesTheQueuedAnswerAndRecordsWhatItShowed) {
  TSaveDialog dialog(&owner, "SaveDialog1");
  dialog.Filter = "Fichiers d'ouvertures (*.ovv)|*.OVV| ";
  dialog.FileName = "*.ovv";
  dialog.DefaultExt = "ovv";
  dialog.InitialDir = "/tmp";
  platform_test::answer_dialog("Ouv1");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, "/tmp/Ouv1.ovv");
  platform_test::answer_dialog("/tmp/Ouv2.ovv");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, "/tmp/Ouv2.ovv");
  platform_test::cancel_dialog();
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(dialog.Execute());  // nothing queued: cancelled
  ASSERT_EQ(platform_test::shown_dialogs().size(), 4u);
  const platform_test::ShownDialog& shown = platform_test::shown_dialogs()[0];
  EXPECT_EQ(shown.kind, "save");
  EXPECT_EQ(shown.filter, "Fichiers d'ouvertures (*.ovv)|*.OVV| ");
  EXPECT_EQ(shown.file_name, "*.ovv");
  EXPECT_EQ(shown.default_ext, "ovv");
  EXPECT_EQ(shown.initial_dir, "/tmp");
}

TEST_F(Seams, TheMessageBoxRecordsItsTextAndAnswersTheQueuedButton) {
  // With no answer queued, a plain box returns IDOK and a yes/no box IDYES; a queued IDNO is
  // consumed by the next box only.
  EXPECT_EQ(MessageBox("Impossible d'ouvrir ce fichier", "Erreur"), IDOK);
  platform_test::answer_message(IDNO);
  EXPECT_EQ(MessageBox("Apprendre ?", "Kelvoro", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox("Encore ?", "Kelvoro", MB_YESNO), IDYES);
  ASSERT_EQ(platform_test::shown_messages().size(), 3u);
  EXPECT_EQ(platform_test::shown_messages()[0].text, "Impossible d'ouvrir ce fichier");
  EXPECT_EQ(platform_test::shown_messages()[0].caption, "Erreur");
}

// A box shows its text as written: tags stay tags, and a control byte shows as a mark.
TEST_F(Seams, AMessageBoxShowsItsTextLiterally) {
  // Passing the length 33 keeps the embedded zero byte, where a C-string constructor would stop:
  // 19 characters of "x<b>bold</b>.txt : ", the zero, 12 of "<u>f6-g5</u>" and the escape byte.
  // Both control bytes show as '?'.
  const std::string text = std::string("x<b>bold</b>.txt : \0<u>f6-g5</u>\x1B", 33) + "\nfin";
  const std::string shown = "x<b>bold</b>.txt : ?<u>f6-g5</u>?\nfin";
  // This makes MessageBox put up a real box. The singleShot(0) callback runs once the box's modal
  // loop is going, inspects the box, saves a picture of it and accepts it so that MessageBox
  // returns.
  platform_test::show_dialogs(true);
  std::string label_text;
  bool plain = false;
  QTimer::singleShot(0, qApp, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no box came up";
      return;
    }
    plain = box->textFormat() == Qt::PlainText;
    for (QLabel* label : box->findChildren<QLabel*>())
      if (label->text().contains("bold")) {
        label_text = label->text().toStdString();
        plain = plain && label->textFormat() == Qt::PlainText;
      }
    box->grab().save(QString::fromStdString(test_path("plain_message_box.png")));
    box->accept();
  });
  MessageBox(text, "Erreur", MB_OK | MB_ICONWARNING);
  platform_test::show_dialogs(false);
  EXPECT_TRUE(plain);
  EXPECT_EQ(label_text, shown);
  // The seam records what the box shows.
  MessageBox(text, "Erreur");
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text, shown);
}

TEST_F(Seams, PrintingGoesToAPdfAfterTheDialog) {
  TPrintDialog dialog(&owner, "PrintDialog1");
  // An answer with no argument lets the print dialog's Execute succeed.
  platform_test::answer_dialog();
  ASSERT_TRUE(dialog.Execute());
  std::string pdf = test_path("print.pdf");
  // Removing any old PDF means the "%PDF" header read below can only come from this printout.
  std::remove(pdf.c_str());
  platform_test::set_print_file(pdf);
  ASSERT_TRUE(print_text_lines({"Ana x Bob ", " 1. c3-d4 f6-e5 "}));
  EXPECT_EQ(platform_test::printed_lines().size(), 2u);
  FILE* f = fopen(pdf.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The fifth zero byte terminates the four bytes read, so EXPECT_STREQ can compare them.
  char head[5] = {};
  EXPECT_EQ(fread(head, 1, 4, f), 4u);
  fclose(f);
  EXPECT_STREQ(head, "%PDF");
}

// Each call is recorded once. The help file name is resolved against the game folder.
TEST_F(Seams, SoundsHelpAndTextFilesAreRecorded) {
  play_sound(std::string(KELVORO_GAME_DIR) + "/son.wav");
  open_text_file(test_path("absent.damt"));
  Application->SetHelpFile("Kelvoro_e.hlp");
  EXPECT_TRUE(Application->HelpCommand(HELP_CONTENTS, 0));
  ASSERT_EQ(platform_test::played_sounds().size(), 1u);
  ASSERT_EQ(platform_test::opened_text_files().size(), 1u);
  ASSERT_EQ(platform_test::shown_help_files().size(), 1u);
  EXPECT_EQ(platform_test::shown_help_files()[0], std::string(KELVORO_GAME_DIR) + "/Kelvoro_e.hlp");
  EXPECT_NE(text_window(), nullptr);  // the program's own window stands in
  EXPECT_NE(help_window(), nullptr);
}

TEST(FilterText, BecomesQtNameFilters) {
  // Each "description|pattern" pair becomes "description (lower UPPER)" and pairs are joined by
  // ";;". A trailing "| " pair adds nothing.
  EXPECT_EQ(qt_name_filters("Fichiers texte (*.txt)|*.TXT|Fichiers commentaires (*.damt)|*.DAMT"),
            "Fichiers texte (*.txt) (*.txt *.TXT);;Fichiers commentaires (*.damt) (*.damt *.DAMT)");
  EXPECT_EQ(qt_name_filters("Picture (*.bmp)|*.BMP| "), "Picture (*.bmp) (*.bmp *.BMP)");
  // The extension is added only when it is missing, and an empty one leaves the name unchanged.
  EXPECT_EQ(with_default_extension("/a/Ouv1", "ovv"), "/a/Ouv1.ovv");
  EXPECT_EQ(with_default_extension("/a/Ouv1.ovv", "ovv"), "/a/Ouv1.ovv");
  EXPECT_EQ(with_default_extension("/a/partie", ""), "/a/partie");
}

TEST(Wave, ReadsPcmAndRefusesTheRest) {
  // Writes the n low bytes of v, least significant first; le(16, 4) gives 0x10, 0, 0, 0.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  std::string samples(400, '\x10');
  // A 44-byte header: format 1 (PCM), 1 channel, 22050 Hz, byte rate 44100 = 22050 × 2, block
  // align 2, 16 bits, then 400 data bytes.
  std::string wav = "RIFF" + le(36 + 400, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                    le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(400, 4) +
                    samples;
  WavSound sound;
  ASSERT_TRUE(parse_wav(wav, sound));
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.rate, 22050);
  EXPECT_EQ(sound.bits, 16);
  EXPECT_EQ(sound.samples.size(), 400u);
  // Fifty bytes keep only 6 of the 400 declared data bytes.
  EXPECT_FALSE(parse_wav(wav.substr(0, 50), sound));  // data runs past the end
  std::string compressed = wav;
  // Offset 20 is the low byte of the format tag, and 2 is not PCM.
  compressed[20] = 2;
  EXPECT_FALSE(parse_wav(compressed, sound));
  EXPECT_FALSE(parse_wav("RIFF", sound));
}

}  // namespace

namespace {

TEST(HelpWindow, ShowsAnHtmlHelpDocumentAndSaysWhenOneIsMissing) {
  // The help document ends up in a QTextBrowser; for a missing file the browser shows a text
  // naming that file.
  show_help_document(std::string(KELVORO_GAME_DIR) + "/Kelvoro.hlp");
  QWidget* window = help_window();
  ASSERT_NE(window, nullptr);
  auto* browser = qobject_cast<QTextBrowser*>(window);
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->toPlainText().isEmpty());
  EXPECT_TRUE(window->grab().save(QString::fromStdString(test_path("help_window.png"))));
  show_help_document(test_path("absent.hlp"));
  EXPECT_TRUE(browser->toPlainText().contains("absent.hlp"));
}

}  // namespace

namespace {

// Both viewers take the icon that LoadIcon set for the program. The help window takes the
// document's title, or "program title – Aide" when it has none. The text window takes the program
// title, followed by the commentary's first non-blank line, trimmed, when that line exists.
TEST(ViewerWindows, CarryTheDocumentsTitleAndTheProgramsIcon) {
  Application->SetTitle("Kelvoro");
  TForm form("IconForm");
  ASSERT_TRUE(form.LoadIcon(std::string(KELVORO_GAME_DIR) + "/kelvoro_icon.bmp"));
  const QIcon program_icon = QApplication::windowIcon();
  ASSERT_FALSE(program_icon.isNull());

  show_help_document(std::string(KELVORO_GAME_DIR) + "/RKelvoro_f.hlp");
  EXPECT_EQ(help_window()->windowTitle().toStdString(), "Kelvoro 3D – Règles du jeu");
  EXPECT_EQ(help_window()->windowIcon().cacheKey(), program_icon.cacheKey());
  const std::string untitled = test_path("untitled.hlp");
  ASSERT_TRUE(write_text_lines(untitled, {"<html><body><p>Sans titre</p></body></html>"}));
  show_help_document(untitled);
  EXPECT_EQ(help_window()->windowTitle().toStdString(), "Kelvoro – Aide");

  // A commentary is titled by its first line that holds more than blanks.
  const std::string commentary = test_path("lecon.damt");
  ASSERT_TRUE(write_text_lines(commentary, {"", "  ", "Leçon 2 : la grande diagonale ", "Texte"}));
  open_text_file(commentary);
  EXPECT_EQ(text_window()->windowTitle().toStdString(), "Kelvoro – Leçon 2 : la grande diagonale");
  EXPECT_EQ(text_window()->windowIcon().cacheKey(), program_icon.cacheKey());
  open_text_file(test_path("absent.damt"));
  EXPECT_EQ(text_window()->windowTitle().toStdString(), "Kelvoro");
  // Clears the title so that later tests start without one.
  Application->SetTitle("");
}

}  // namespace
