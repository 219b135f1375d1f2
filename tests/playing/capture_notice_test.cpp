// The capture notice beside the 3D board ("Prise obligatoire") belongs to the position it was
// shown in: it stays while that position is on show and the human is to move, and goes with
// the capture, a new game, a file or lesson read, navigation, a set-up change or the end.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "files/game_files.h"
#include "files/text_export.h"
#include "platform/test_seams.h"
#include "playing/game_end.h"
#include "search_click_fixture.h"
#include "support/new_games.h"
#include "support/program_folder.h"
#include "support/recorded_game.h"

namespace {

using namespace entry_squares;

// How many of the notice's three labels are shown: 0 or 3, never a part of the notice.
int notice_labels_shown() {
  return Form1->Label29->Visible() + Form1->Label30->Visible() + Form1->Label31->Visible();
}

void open_file_with(TMenuItem* item, const char* file) {
  platform_test::answer_dialog(test_path(file));
  item->Click();
}

// "Installer une position"; true once set-up mode is on.
bool enter_setup() {
  Form1->Installeruneposition1->Click();
  settle();
  return setup_mode == 1;
}

struct NoticeCase {
  const char* name;
  std::function<void()> act;
  bool kept;
};
void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << c.name;
}

const NoticeCase kCases[] = {
    {"ClickOnAnotherMan", [] { board_click(kC1); }, true},
    {"PassesGoBy", [] { request_pass(); }, true},
    {"LanguageSwitch",
     [] {
       Form1->Nederlands1Click();
       EXPECT_EQ(Form1->Label30->Caption(), "Slag");
       EXPECT_EQ(Form1->Label31->Caption(), "verplicht");
     },
     true},
    {"CaptureAgainstTheComputer", [] { board_click(kD4); }, false},
    // Black must take back at once: the notice of White's capture still goes.
    {"CaptureBetweenTwoPeople",
     [] {
       Form1->Humaincontrehumain1->SetChecked(true);
       computer_opponent = 0;
       board_click(kD4);
     },
     false},
    {"NewGame", [] { start_training_game("Ana"); }, false},
    {"FillButton", [] { Form1->remplir1->Click(); }, false},
    {"OpenAGame", [] { open_file_with(Form1->Ouvrir1, "start.dam"); }, false},
    {"OpenALesson", [] { open_file_with(Form1->Problmes1, "start.dam"); }, false},
    {"ImportText", [] { open_file_with(Form1->Ouvrirunfichiertexte1, "one move.txt"); }, false},
    {"TakeBack", [] { Form1->Reprendrecoups1->Click(); }, false},
    {"TakeBackButton", [] { Form1->SpeedButton1->Click(); }, false},
    {"GoToStart", [] { Form1->Reveniraudbut1->Click(); }, false},
    {"SetupPiecePlaced",
     [] {
       ASSERT_TRUE(enter_setup());
       Form1->SpeedButton14->Click();  // the empty square takes the man on d4
       click_square(kD4);
     },
     false},
    {"SetupTurnHandedOver",
     [] {
       ASSERT_TRUE(enter_setup());
       Form1->Couleurjoue->Click();
     },
     false},
    {"DrawAccepted",
     [] {
       Form1->Match_nul->Show();
       Form1->BitBtn14->Click();
     },
     false},
    {"Resigned", [] { Form1->AbandonClick(); }, false},
};

class CaptureNotice : public ::testing::TestWithParam<std::tuple<NoticeCase, bool>> {
 protected:
  void SetUp() override {
    entry_scene = std::get<1>(GetParam()) ? 1 : 0;
    ASSERT_NO_FATAL_FAILURE(start_entry_game(false));
    remove_clicks_at_poll();
    max_search_depth = 2;
    private_program_folder(test_folders::running_test_name(),
                           {"joueurs.dat", "points.dat", "last32.dam"});
    platform_test::reset();
    ASSERT_NO_FATAL_FAILURE(write_files_to_open());
    ASSERT_NO_FATAL_FAILURE(show_white_to_capture());
  }
  void TearDown() override {
    if (setup_mode) Form1->Entrerpositionclick();
    Form1->Humaincontrehumain1->SetChecked(false);
    computer_opponent = 1;
    computer_to_move = 0;
    match_state = 0;
    for (TControl* c : {Form1->Panel13, Form1->Panel14, Form1->fin_de_parties}) c->Hide();
    if (import_choice == 256) Form1->ListeCancelClick();
    entry_scene = 0;
    board_click = click_square;
  }

  // The start position as a game file, and one half-move (c3-d4) as a text file.
  static void write_files_to_open() {
    place_start_position();
    start_record(kWhite);
    ASSERT_TRUE(save_game_file(test_path("start.dam")));
    ASSERT_EQ(play_half_moves({"c3-d4"}), 1);
    const std::string text = game_export_text("Ana", "Bruno", kNoResult);
    std::ofstream(test_path("one move.txt"), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  // c3-d4 f6-e5: White, the human, must take d4xf6; a click on a3 shows the notice.
  static void show_white_to_capture() {
    place_start_position();
    start_record(kWhite);
    ASSERT_EQ(play_half_moves({"c3-d4", "f6-e5"}, window_move_lines()), 2);
    ASSERT_EQ(game_ply, 2);
    ASSERT_EQ(side_to_move, kWhite);
    std::memcpy(shown_board, search_board, sizeof shown_board);
    computer_to_move = 0;
    Form1->placer_pions();
    ASSERT_TRUE(settle());
    ASSERT_EQ(notice_labels_shown(), 0);
    board_click(kA3);
    ASSERT_TRUE(settle());
    ASSERT_EQ(notice_labels_shown(), 3);
    ASSERT_EQ(selected_piece, 0);
  }
};

TEST_P(CaptureNotice, HoldsOnlyForItsPosition) {
  const NoticeCase& c = std::get<0>(GetParam());
  ASSERT_NO_FATAL_FAILURE(c.act());
  ASSERT_TRUE(settle());
  EXPECT_EQ(notice_labels_shown(), c.kept ? 3 : 0);
  save_window_grab(std::string("capture_notice_after_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(NoticeCases, CaptureNotice,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<CaptureNotice::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_3D" : "_2D");
                         });

// Set-up mode with the computer to move: its turn waits for the mode to end, and the program
// sleeps in the meantime.
TEST(CaptureNoticeSetup, SetupWithTheComputerToMoveRunsNoPass) {
  start_quick_game();
  Form1->Installeruneposition1->Click();
  ASSERT_TRUE(settle());
  ASSERT_EQ(setup_mode, 1);
  Form1->Couleurjoue->Click();
  ASSERT_EQ(computer_to_move, 1);
  Form1->SpeedButton12->Click();
  click_square(13);  // a black man on a5, and a pass
  ASSERT_TRUE(settle());
  ASSERT_EQ(shown_board[13], kBlackMan);
  const int64_t passes = passes_run();
  QCoreApplication::processEvents();
  QTest::qWait(20);
  EXPECT_EQ(passes_run(), passes);
  EXPECT_TRUE(game_loop_idle());
  const int ply = game_ply;
  bool allow = true;
  Form1->OngletChanging(allow);  // leaving the set-up tab
  Form1->Onglet->SetActivePage(Form1->Liste);
  ASSERT_TRUE(settle());
  EXPECT_EQ(setup_mode, 0);
  EXPECT_EQ(game_ply, ply + 1);  // once set-up ends, the computer plays its turn
}

}  // namespace
