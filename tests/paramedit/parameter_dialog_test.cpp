/*
 * These tests drive the parameter dialog Form5 through the main window Form1's menu handlers and
 * check the working parameter globals it edits. SetUp stores three bytes whose texts differ
 * between the unsigned and signed readings, then restores the saved block in TearDown. The
 * platform_test seams record message boxes and file dialogs and supply the answers to those
 * dialogs. The engine_host.show_error hook is pointed at record_error where a save or load must
 * fail. The tests cover edit placement, OK and Cancel, one refusal per out-of-range text, range
 * ends surviving a round trip through a file, and refused parameter files.
 */
#include "paramedit/parameter_dialog.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/host.h"
#include "engine/parameters.h"
#include "paramedit/parameter_edits.h"
#include "platform/test_seams.h"
#include "support/test_folder.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

namespace {

// Filled by record_error while it is installed as engine_host.show_error; tests clear it after
// checking.
std::vector<std::string> errors;
// Reads the whole file in binary; a missing file reads as an empty string.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void record_error(const char* text) {
  errors.emplace_back(text);
}

class ParameterDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the recorded messages and dialogs, so each test counts only its own.
    platform_test::reset();
    saved = working_parameter_block();
    ParameterBlock block = saved;
    block.man_tables[0][1] = 200;
    // 200 cast to int8_t wraps to -56. The dialog must show the same byte as "200" in a table cell
    // but as "-56" here.
    block.tempo_weights[0] = static_cast<int8_t>(200);
    // A condition square of -1 is off the board, which the save test relies on to make the first
    // save fail.
    block.white_condition_squares[0] = -1;
    set_working_parameters(block);
  }
  void TearDown() override {
    set_working_parameters(saved);
    // Hides the dialog, since a refused OK leaves it open.
    Form5->Hide();
  }
  ParameterBlock saved;
};

// The parent is the main panel parametre0 when the entry's panel is negative, and that table's
// panel otherwise.
TEST_F(ParameterDialog, EveryTableEntryNamesAnEditAtItsPlace) {
  for (const ParameterEdit& entry : parameter_edit_table()) {
    TEdit* edit = parameter_edit(entry);
    ASSERT_NE(edit, nullptr) << entry.name;
    EXPECT_EQ(edit->Left(), entry.left) << entry.name;
    EXPECT_EQ(edit->Top(), entry.top) << entry.name;
    const TControl* parent = edit->Parent();
    EXPECT_EQ(parent, entry.panel < 0 ? static_cast<TControl*>(Form5->parametre0)
                                      : static_cast<TControl*>(Form5->table_panels[entry.panel]))
        << entry.name;
  }
}

// Opening the dialog and pressing OK without typing anything must rebuild every byte from its own
// text, so the whole block compares equal.
TEST_F(ParameterDialog, ShowFillsAndOkWithoutChangesKeepsEveryByte) {
  const ParameterBlock before = working_parameter_block();
  Form1->Changer1Click();
  EXPECT_TRUE(Form5->Visible());
  EXPECT_EQ(Form5->table_edits[0][1]->Text(), "200");
  EXPECT_EQ(Form5->tempo_edits[0]->Text(), "-56");
  EXPECT_EQ(Form5->white_condition_edits[0]->Text(), "-1");
  // Saves an image of the dialog for viewing; nothing checks it.
  Form5->client()->grab().save(QString::fromStdString(test_path("parameter_dialog.png")));
  Form5->parametreOK->Click();
  EXPECT_FALSE(Form5->Visible());
  const ParameterBlock after = working_parameter_block();
  EXPECT_EQ(0, std::memcmp(&after, &before, sizeof after));
}

// After Cancel, reopening refills the edits from the globals, so the typed -100 is gone. After OK,
// " 12 " is stored as 12 and shown back as "12".
TEST_F(ParameterDialog, OkStoresTypedTextsAndCancelDropsThem) {
  Form1->Changer1Click();
  Form5->table_edits[2][5]->SetText("255");
  Form5->phase_edits[1]->SetText("-100");
  Form5->black_condition_edits[13]->SetText(" 12 ");
  Form5->parametrecancel->Click();
  EXPECT_FALSE(Form5->Visible());
  EXPECT_EQ(man_tables[2][5], saved.man_tables[2][5]);
  Form1->Changer1Click();
  EXPECT_EQ(Form5->phase_edits[1]->Text(), std::to_string(phase_thresholds[1]));
  Form5->table_edits[2][5]->SetText("255");
  Form5->phase_edits[1]->SetText("-100");
  Form5->black_condition_edits[13]->SetText(" 12 ");
  // Cell 0 of each table has no edit, so OK must leave it alone.
  const uint8_t cell0 = man_tables[2][0];
  Form5->parametreOK->Click();
  EXPECT_FALSE(Form5->Visible());
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(man_tables[2][5], 255);
  EXPECT_EQ(phase_thresholds[1], -100);
  EXPECT_EQ(black_condition_squares[13], 12);
  EXPECT_EQ(man_tables[2][0], cell0);
  Form1->Changer1Click();
  EXPECT_EQ(Form5->table_edits[2][5]->Text(), "255");
  EXPECT_EQ(Form5->black_condition_edits[13]->Text(), "12");
}

// Each case pairs one bad text with a good change beside it. OK must store neither, keep the
// dialog open, keep the bad text, and show one "Erreur" box naming the field, the range and the
// text. Once the text is mended, the same OK closes the dialog and stores both values.
TEST_F(ParameterDialog, OkWithATextOutOfItsRangeSaysSoStoresNothingAndStaysOpen) {
  const struct {
    const char* what;
    // A lambda that captures nothing, stored as a function pointer, so the edit is looked up
    // through Form5 each time it is used.
    TEdit* (*edit)();
    const char* typed;
    const char* field;
    const char* range;
  } cases[] = {
      {"a word", [] { return Form5->tempo_edits[0]; }, "abc", "Temps d'avance, Début par défaut",
       "-128 à 127"},
      {"below a signed byte", [] { return Form5->phase_edits[2]; }, "-129",
       "Préfinale : + de … pièces", "-128 à 127"},
      {"above a signed byte", [] { return Form5->white_condition_edits[3]; }, "128",
       "Variante type 1, cases possiblement blanches, n° 4", "-128 à 127"},
      {"above a cell", [] { return Form5->table_edits[3][17]; }, "256",
       "Finale par défaut, case 17", "0 à 255"},
      {"below a cell", [] { return Form5->table_edits[7][1]; }, "-1",
       "Milieu variante type 2, case 1", "0 à 255"},
      {"digits and letters", [] { return Form5->table_edits[1][9]; }, "12abc",
       "Milieu par défaut, case 9", "0 à 255"},
      {"a decimal point", [] { return Form5->phase_edits[0]; }, "3.9",
       "Début de partie : + de … pièces", "-128 à 127"},
      {"20 digits", [] { return Form5->tempo_edits[7]; }, "12345678901234567890",
       "Temps d'avance, Milieu variante type 2", "-128 à 127"},
      {"empty", [] { return Form5->black_condition_edits[13]; }, "",
       "Variante type 2, cases possiblement noires, n° 7", "-128 à 127"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform_test::reset();
    const ParameterBlock before = working_parameter_block();
    Form1->Changer1Click();
    // A value in range typed beside it is not stored either.
    Form5->table_edits[0][2]->SetText(std::to_string(before.man_tables[0][2] ^ 1));
    c.edit()->SetText(c.typed);
    Form5->parametreOK->Click();
    EXPECT_TRUE(Form5->Visible());
    EXPECT_EQ(c.edit()->Text(), c.typed);
    const ParameterBlock after = working_parameter_block();
    EXPECT_EQ(0, std::memcmp(&after, &before, sizeof after));
    ASSERT_EQ(platform_test::shown_messages().size(), 1u);
    const platform_test::ShownMessage& message = platform_test::shown_messages()[0];
    EXPECT_EQ(message.caption, "Erreur");
    EXPECT_NE(message.text.find(std::string("« ") + c.field + " »"), std::string::npos)
        << message.text;
    EXPECT_NE(message.text.find(std::string("un nombre de ") + c.range + "."), std::string::npos)
        << message.text;
    // An empty text gets the "est vide" message, which quotes no text.
    if (c.typed[0] != '\0') {
      EXPECT_NE(message.text.find(std::string("« ") + c.typed + " »"), std::string::npos)
          << message.text;
    }
    if (std::string(c.what) == "a word") {
      Form5->client()->grab().save(QString::fromStdString(test_path("parameter_refused.png")));
    }
    // Mended, the same OK stores both values.
    c.edit()->SetText("7");
    Form5->parametreOK->Click();
    EXPECT_FALSE(Form5->Visible());
    // Still one message: the mended OK showed no new box.
    EXPECT_EQ(platform_test::shown_messages().size(), 1u);
    EXPECT_EQ(man_tables[0][2], before.man_tables[0][2] ^ 1);
    Form1->Changer1Click();
    EXPECT_EQ(c.edit()->Text(), "7");
    Form5->parametrecancel->Click();
    // Puts back the block that the mended OK changed, before the next case.
    set_working_parameters(before);
  }
}

TEST_F(ParameterDialog, ValuesAtTheEndsOfTheirRangesComeBackFromAFileUnchanged) {
  Form1->Changer1Click();
  // Condition squares go to a file only as squares 0..32.
  for (const ParameterEdit& entry : parameter_edit_table()) {
    // Each edit gets one end of its range, chosen by the parity of index plus table. Table 0's
    // cell 32 gets 255, cell 31 gets 0, tempo weight 0 gets 127 and tempo weight 1 gets -128.
    const bool high = (entry.index + entry.table) % 2 == 0;
    std::string text;
    switch (entry.field) {
      case ParameterField::ManTable:
        text = high ? "255" : "0";
        break;
      case ParameterField::WhiteCondition:
      case ParameterField::BlackCondition:
        // "+32" and "-0" also check that a sign is accepted on the condition squares.
        text = high ? "+32" : "-0";
        break;
      default:
        text = high ? "127" : "-128";
    }
    parameter_edit(entry)->SetText(text);
  }
  Form5->parametreOK->Click();
  ASSERT_FALSE(Form5->Visible());
  const ParameterBlock typed = working_parameter_block();
  EXPECT_EQ(typed.man_tables[0][32], 255);
  EXPECT_EQ(typed.man_tables[0][31], 0);
  EXPECT_EQ(typed.tempo_weights[0], 127);
  EXPECT_EQ(typed.tempo_weights[1], -128);
  EXPECT_EQ(typed.white_condition_squares[0], 32);

  const std::string file = test_path("ends.par");
  // The next file dialog answers with this path.
  platform_test::answer_dialog(file);
  Form1->Sauverlesparamtres1Click();
  // Two bytes are changed, so the load can be seen to overwrite them.
  ParameterBlock other = typed;
  other.man_tables[0][32] = 1;
  other.tempo_weights[1] = 3;
  set_working_parameters(other);
  platform_test::answer_dialog(file);
  Form1->Chargerdesparamtres1Click();
  const ParameterBlock loaded = working_parameter_block();
  EXPECT_EQ(0, std::memcmp(&loaded, &typed, sizeof loaded));
  Form1->Changer1Click();
  EXPECT_EQ(Form5->table_edits[0][32]->Text(), "255");
  EXPECT_EQ(Form5->tempo_edits[1]->Text(), "-128");
  Form5->parametreOK->Click();
  const ParameterBlock again = working_parameter_block();
  EXPECT_EQ(0, std::memcmp(&again, &typed, sizeof again));
  EXPECT_TRUE(platform_test::shown_messages().empty());
  const std::string second = test_path("ends_again.par");
  platform_test::answer_dialog(second);
  Form1->Sauverlesparamtres1Click();
  // A second save after the reload and OK writes the same bytes, so no value moved on the way
  // through the dialog.
  EXPECT_EQ(file_bytes(second), file_bytes(file));
  EXPECT_EQ(file_bytes(file).size(), static_cast<size_t>(kParameterFileSize));
}

// The first save fails because SetUp left white condition square 0 at -1. It writes no file and
// reports exactly one error through show_error. With the square set to 5, the save succeeds.
TEST_F(ParameterDialog, SaveAndLoadGoThroughTheParameterFolderAndRefuseABadFile) {
  const std::string file = test_path("dialog.par");
  // A condition square off the board is not saved: the file would not load again.
  std::filesystem::remove(file);
  engine_host.show_error = record_error;
  platform_test::answer_dialog(file);
  Form1->Sauverlesparamtres1Click();
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(errors.size(), 1u);
  errors.clear();
  engine_host.show_error = nullptr;
  white_condition_squares[0] = 5;
  platform_test::answer_dialog(file);
  Form1->Sauverlesparamtres1Click();
  // Two dialogs were shown, one for each save, including the refused one.
  ASSERT_EQ(platform_test::shown_dialogs().size(), 2u);
  EXPECT_EQ(platform_test::shown_dialogs()[0].filter, "parameters (*.par)|*.PAR| ");
  EXPECT_EQ(platform_test::shown_dialogs()[0].default_ext, "par");
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(kParameterFileSize));
  // The load puts back 200, the value the save wrote from SetUp.
  man_tables[0][1] = 7;
  platform_test::answer_dialog(file);
  Form1->Chargerdesparamtres1Click();
  EXPECT_EQ(man_tables[0][1], 200);
  // A short file: the error box, and the working values stay.
  std::ofstream(test_path("short.par")) << "short";
  engine_host.show_error = record_error;
  man_tables[0][1] = 9;
  platform_test::answer_dialog(test_path("short.par"));
  Form1->Chargerdesparamtres1Click();
  EXPECT_EQ(man_tables[0][1], 9);
  EXPECT_EQ(errors.size(), 1u);
  // Cancelled: nothing read.
  platform_test::cancel_dialog();
  Form1->Chargerdesparamtres1Click();
  EXPECT_EQ(man_tables[0][1], 9);
  engine_host.show_error = nullptr;
}

}  // namespace
