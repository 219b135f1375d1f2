#include "paramedit/parameter_dialog.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/host.h"
#include "engine/parameters.h"
#include "paramedit/parameter_edits.h"
#include "platform/test_seams.h"
#include "support/test_folder.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

namespace {

std::vector<std::string> errors;
void record_error(const char* text) {
  errors.emplace_back(text);
}

class ParameterDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::reset();
    saved = working_parameter_block();
    ParameterBlock block = saved;
    block.man_tables[0][1] = 200;
    block.tempo_weights[0] = static_cast<int8_t>(200);
    block.white_condition_squares[0] = -1;
    set_working_parameters(block);
  }
  void TearDown() override {
    set_working_parameters(saved);
    Form5->Hide();
  }
  ParameterBlock saved;
};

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

TEST_F(ParameterDialog, ShowFillsAndOkWithoutChangesKeepsEveryByte) {
  const ParameterBlock before = working_parameter_block();
  Form1->Changer1Click();
  EXPECT_TRUE(Form5->Visible());
  EXPECT_EQ(Form5->table_edits[0][1]->Text(), "200");
  EXPECT_EQ(Form5->tempo_edits[0]->Text(), "-56");
  EXPECT_EQ(Form5->white_condition_edits[0]->Text(), "-1");
  Form5->client()->grab().save(QString::fromStdString(test_path("parameter_dialog.png")));
  Form5->parametreOK->Click();
  EXPECT_FALSE(Form5->Visible());
  const ParameterBlock after = working_parameter_block();
  EXPECT_EQ(0, std::memcmp(&after, &before, sizeof after));
}

TEST_F(ParameterDialog, OkStoresTypedTextsAndCancelDropsThem) {
  Form1->Changer1Click();
  Form5->table_edits[2][5]->SetText("-1");
  Form5->phase_edits[1]->SetText("300");
  Form5->black_condition_edits[13]->SetText("");
  Form5->parametrecancel->Click();
  EXPECT_FALSE(Form5->Visible());
  EXPECT_EQ(man_tables[2][5], saved.man_tables[2][5]);
  Form1->Changer1Click();
  EXPECT_EQ(Form5->phase_edits[1]->Text(), std::to_string(phase_thresholds[1]));
  Form5->table_edits[2][5]->SetText("-1");
  Form5->phase_edits[1]->SetText("300");
  Form5->black_condition_edits[13]->SetText("");
  const uint8_t cell0 = man_tables[2][0];
  Form5->parametreOK->Click();
  EXPECT_EQ(man_tables[2][5], 255);
  EXPECT_EQ(phase_thresholds[1], 44);
  EXPECT_EQ(black_condition_squares[13], 0);
  EXPECT_EQ(man_tables[2][0], cell0);
  Form1->Changer1Click();
  EXPECT_EQ(Form5->table_edits[2][5]->Text(), "255");
}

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
  ASSERT_EQ(platform_test::shown_dialogs().size(), 2u);
  EXPECT_EQ(platform_test::shown_dialogs()[0].filter, "parameters (*.par)|*.PAR| ");
  EXPECT_EQ(platform_test::shown_dialogs()[0].default_ext, "par");
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(kParameterFileSize));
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
