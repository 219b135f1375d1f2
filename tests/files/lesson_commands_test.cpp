/*
 * Tests the lesson menu and the two lesson buttons of the main form. SetUp copies three shipped
 * lessons, each a .dam game with its .damt commentary, into a fresh folder as a, b and c. It also
 * adds a broken bad.dam and a stray zz.damt, reads each good lesson once to snapshot what it
 * shows, and then calls remplir. Each test drives the form through queued dialog answers and
 * compares the shown board, ply and White's name against those snapshots with same(). The list of
 * opened commentary files shows which lessons the walk actually reached, and in what order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/move_generation.h"
#include "files/game_files.h"
#include "files/lessons.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The part of the shown state that identifies a lesson; Black's name and the side to move are not
// kept.
struct LessonView {
  Board board;
  int ply;
  std::string white;
};

LessonView shown_lesson() {
  LessonView v{};
  std::memcpy(v.board, shown_board, sizeof v.board);
  v.ply = game_ply;
  v.white = Form1->Nom_blanc->Caption();
  return v;
}

// Compares squares 1 to kSquares and leaves out index 0 of the board, so two views match on the
// position, the ply and White's name alone.
bool same(const LessonView& a, const LessonView& b) {
  return std::memcmp(a.board + 1, b.board + 1, kSquares) == 0 && a.ply == b.ply &&
         a.white == b.white;
}

// A folder of three lessons with their commentaries, a broken lesson and a stray commentary.
class LessonCommands : public ::testing::Test {
 protected:
  // Snapshots are taken through read_lesson_file and finish_game_read before remplir runs, so
  // expected holds what the menu should show for each lesson while the tests still start from
  // remplir's state.
  void SetUp() override {
    start_quick_game();
    platform_test::reset();
    folder = fresh_test_folder("lesson_walk").string();
    const std::string shipped = std::string(KELVORO_GAME_DIR) + "/Problemes/";
    const std::pair<const char*, const char*> copies[] = {
        {"a", "02_grande_diagonale"}, {"b", "08_sacrifice_prise_triple"}, {"c", "11_dame_volante"}};
    for (const auto& [name, source] : copies) {
      fs::copy_file(shipped + source + ".dam", folder + "/" + name + ".dam");
      fs::copy_file(shipped + source + ".damt", folder + "/" + name + ".damt");
    }
    // bad.dam sorts between b and c, so a walk from b meets it first; zz.damt has no game beside
    // it and never appears among the opened commentaries below.
    std::ofstream(folder + "/bad.dam", std::ios::binary) << "not a game";
    std::ofstream(folder + "/zz.damt", std::ios::binary) << "commentary alone";
    for (const char* name : {"a", "b", "c"}) {
      ASSERT_TRUE(read_lesson_file(folder + "/" + name + ".dam"));
      finish_game_read();
      expected[name] = shown_lesson();
    }
    Form1->remplir();
  }

  std::string commentary(const char* name) const { return folder + "/" + name + ".damt"; }

  std::string folder;
  std::map<std::string, LessonView> expected;
};

TEST_F(LessonCommands, MenuOpensALessonAndTheButtonsWalkTheFolder) {
  TForm1& f = *Form1;
  // English is chosen before the lesson opens so the checks after it can show the language choice
  // is kept.
  f.English1Click();
  ASSERT_TRUE(f.English1->Checked());
  EXPECT_FALSE(f.Panel13->Visible());

  platform_test::answer_dialog(folder + "/b.dam");
  f.Problmes1->Click();
  settle();
  ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
  EXPECT_EQ(platform_test::shown_dialogs()[0].filter, "Fichiers Kelvoro (*.dam)|*.DAM| ");
  EXPECT_TRUE(f.Panel13->Visible());
  EXPECT_TRUE(f.Panel14->Visible());
  EXPECT_TRUE(same(shown_lesson(), expected["b"]));
  EXPECT_EQ(f.ListBox1->Items().Count(), (game_length + 1) / 2);
  EXPECT_TRUE(f.English1->Checked()) << "the interface language survives the lesson";
  EXPECT_FALSE(f.Franais1->Checked());
  save_window_grab("lesson_position");

  // "Suivant ->": the broken lesson says so and leaves b on show; then c, then back to a.
  f.Panel13->Click();
  settle();
  // One "Erreur" box for bad.dam, and b stays on show; the next click skips past it to c.
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].caption, "Erreur");
  EXPECT_TRUE(same(shown_lesson(), expected["b"]));
  f.Panel13->Click();
  settle();
  EXPECT_TRUE(same(shown_lesson(), expected["c"]));
  // From c, the last lesson, the walk wraps to a.
  f.Panel13->Click();
  settle();
  EXPECT_TRUE(same(shown_lesson(), expected["a"]));

  // "Revoir coup" brings a back after a move was played on it.
  const int n = generate_root_moves(side_to_move);
  ASSERT_GT(n, 0);
  const MoveRecord move = move_lists[1][0];
  computer_to_move = 0;
  click_square(move.from);
  settle();
  click_square(move.to);
  settle();
  ASSERT_FALSE(same(shown_lesson(), expected["a"]));
  f.Panel14->Click();
  settle();
  EXPECT_TRUE(same(shown_lesson(), expected["a"]));
  EXPECT_EQ(replay_current_problem, 0);

  // One commentary per lesson shown: b when opened, bad even though its game failed, c, a on
  // wrapping, and a again for Panel14; only file names are compared, since the paths may differ in
  // form.
  const std::vector<std::string> opened = platform_test::opened_text_files();
  const std::vector<std::string> commentaries = {commentary("b"), commentary("bad"),
                                                 commentary("c"), commentary("a"), commentary("a")};
  ASSERT_EQ(opened.size(), commentaries.size());
  for (size_t i = 0; i < opened.size(); ++i)
    EXPECT_EQ(fs::path(opened[i]).filename(), fs::path(commentaries[i]).filename()) << i;
  f.Franais1Click();
}

TEST_F(LessonCommands, TheButtonsOnTheThreeDimensionalBoardWalkOn) {
  TForm1& f = *Form1;
  f.Damier3D1->Click();
  settle();
  ASSERT_TRUE(f.Panel10->Visible());
  platform_test::answer_dialog(folder + "/c.dam");
  f.Problmes1->Click();
  settle();
  // The panels are checked and clicked through their Qt widgets because the 3D board is on show;
  // from c the walk wraps straight to a, giving three opened commentaries: c, a, a.
  ASSERT_TRUE(f.Panel13->widget()->isVisible());
  EXPECT_TRUE(same(shown_lesson(), expected["c"]));
  save_window_grab("lesson_position_3d");
  QTest::mouseClick(f.Panel13->widget(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(same(shown_lesson(), expected["a"])) << "after the last lesson, the first";
  QTest::mouseClick(f.Panel14->widget(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(same(shown_lesson(), expected["a"]));
  EXPECT_EQ(platform_test::opened_text_files().size(), 3u);
}

TEST_F(LessonCommands, CancelledDialogChangesNothing) {
  TForm1& f = *Form1;
  // Panel13 is hidden first, so it still being hidden shows that the cancelled dialog opened no
  // lesson.
  f.Panel13->Hide();
  const LessonView before = shown_lesson();
  platform_test::cancel_dialog();
  f.Problmes1->Click();
  settle();
  EXPECT_TRUE(same(shown_lesson(), before));
  EXPECT_FALSE(f.Panel13->Visible());
  EXPECT_TRUE(platform_test::opened_text_files().empty());
}

}  // namespace
