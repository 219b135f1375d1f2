/*
 * Checks Form5's parameter edit fields, which are bound into five arrays. The tests cover eight
 * tables indexed by square 1 to 32, with slot 0 left null, plus phase, tempo, white-condition and
 * black-condition edits. They verify that the bindings are distinct, that sample edits have the
 * expected names and positions, and they save a screenshot of the form.
 */
#include "windows/parameter_form.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <set>
#include <string>

#include "support/test_folder.h"

namespace {

// The 8 × 32 table slots give 256 edits, so the other four arrays must supply 39 more. The set
// drops duplicates and the erased nullptr, so a repeated binding lowers the count.
TEST(ParameterForm, Binds295DistinctEditsToTheirParameters) {
  std::set<TEdit*> edits;
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Form5->table_edits[k][0], nullptr);
    for (int s = 1; s <= 32; ++s) edits.insert(Form5->table_edits[k][s]);
  }
  for (TEdit* e : Form5->phase_edits) edits.insert(e);
  for (TEdit* e : Form5->tempo_edits) edits.insert(e);
  for (TEdit* e : Form5->white_condition_edits) edits.insert(e);
  for (TEdit* e : Form5->black_condition_edits) edits.insert(e);
  edits.erase(nullptr);
  EXPECT_EQ(edits.size(), 295u);
}

// Square 32 is at x 24 and square 29 at x 120, so squares in a row are 32 px apart. Square 28 is
// at (8, 24), so rows are 16 px apart and odd rows are shifted left. Square 1 is at y 120, which
// is seven rows down. Tables 0, 1 and 6 place square 32 at the same point, so positions are
// relative to each table's own panel.
TEST(ParameterForm, NamesAndPlacesTheEditsAsTheBoardLies) {
  struct Case {
    const char* name;
    TEdit* bound;
    int left, top;
  } cases[] = {
      {"Edit4", Form5->table_edits[0][32], 24, 8},  // top row, from the left
      {"Edit7", Form5->table_edits[0][29], 120, 8},
      {"Edit9", Form5->table_edits[0][28], 8, 24},     // odd rows start further left
      {"Edit42", Form5->table_edits[0][1], 104, 120},  // bottom row, rightmost
      {"Edit54", Form5->table_edits[1][32], 24, 8},
      {"Edit326", Form5->table_edits[6][32], 24, 8},
      {"Edit414", Form5->table_edits[7][1], 104, 120},
      {"phase1_bas", Form5->phase_edits[1], 304, 8},
      {"Edit323", Form5->tempo_edits[3], 672, 32},
      {"Edit438", Form5->tempo_edits[6], 472, 272},
      {"Edit310", Form5->white_condition_edits[6], 296, 480},
      {"Edit318", Form5->white_condition_edits[7], 424, 480},
      {"Edit430", Form5->white_condition_edits[13], 568, 480},
      {"Edit317", Form5->black_condition_edits[6], 296, 504},
      {"Edit437", Form5->black_condition_edits[13], 568, 504},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Form5->FindComponent(c.name), c.bound) << c.name;
    EXPECT_EQ(c.bound->Left(), c.left) << c.name;
    EXPECT_EQ(c.bound->Top(), c.top) << c.name;
  }
  // Panel names are one-based: index 4 is "parametre5".
  EXPECT_EQ(Form5->table_panels[4]->Name(), "parametre5");
  EXPECT_EQ(Form5->table_panels[4]->Left(), 16);
  EXPECT_EQ(Form5->table_panels[4]->Top(), 296);
}

TEST(ParameterForm, GrabForPeopleToLookAt) {
  Form5->SetWindowState(TWindowState::wsNormal);
  Form5->Show();
  EXPECT_TRUE(
      Form5->client()->grab().save(QString::fromStdString(test_path("parameter_form.png"))));
  // The form is hidden again after the grab.
  Form5->Hide();
}

}  // namespace
