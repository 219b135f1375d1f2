/*
 * Tests the main window's set-up panel: reset to the start position, entering and leaving set-up
 * mode by the tab or the command, the piece palette, the state captions in every interface
 * language, and the direction button's redraw. SetUp takes the started window, selects French,
 * clears the computer's turn and the match state, and leaves set-up mode if it is on. It then
 * fills the start position with remplir. TearDown leaves the mode, returns to French and shows the
 * Liste tab. Tests that change globals SetUp does not reset, such as computer_start or
 * use_opening_library, set them back before ending.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstring>
#include <string>

#include "boards/board_2d.h"
#include "boards/board_geometry.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "localisation/state_captions.h"
#include "record/clocks.h"
#include "support/main_window.h"

namespace {

// lang indexes this array directly, so it must lie in 0..kLanguages-1; the array's order is what
// ties each language number to its menu item.
TMenuItem* language_item(TForm1& f, int lang) {
  TMenuItem* items[kLanguages] = {f.Franais1,   f.English1, f.Nederlands1,
                                  f.Portugues1, f.Espanol1, f.Italiano1};
  return items[lang];
}

// The interface language as the language items show it.
void check_language(TForm1& f, int lang) {
  // Checks the item for lang and unchecks every other one; captions follow only once remplir or
  // Entrerpositionclick runs afterwards.
  for (int l = 0; l < kLanguages; ++l) language_item(f, l)->SetChecked(l == lang);
}

class SetupPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    f = &started_main_window();
    check_language(*f, kFrench);
    computer_to_move = 0;
    match_state = 0;
    // Entrerpositionclick toggles the mode, so it is called only when the mode is on, to turn it
    // off.
    if (setup_mode) f->Entrerpositionclick();
    f->remplir();
  }
  void TearDown() override {
    if (setup_mode) f->Entrerpositionclick();
    check_language(*f, kFrench);
    f->Onglet->SetActivePage(f->Liste);
  }
  TForm1* f;
};

// Flips the board and sets clocks, ply and length to non-zero values so the reset has something to
// undo. After the reset, squares 1..12 hold code 3, 13..20 are empty and 21..32 hold code 1.
TEST_F(SetupPanel, ResetGivesTheStartPositionUnflippedWithClocksAtZero) {
  f->Inverser();
  set_clock_totals(90, 30);
  game_ply = 4;
  game_length = 9;
  f->remplir1->Click();
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(shown_board[s], s <= 12 ? 3 : s <= 20 ? 0 : 1) << s;
  EXPECT_EQ(board_flipped, 0);
  EXPECT_EQ(side_to_move, 0);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(game_length, 0);
  EXPECT_EQ(white_clock, 0);
  // The clock panels' Top values are those of the unflipped layout.
  EXPECT_EQ(f->Panel6->Top(), 8);
  EXPECT_EQ(f->Panel7->Top(), 428);
  EXPECT_EQ(f->Horlogenoir3d->Top(), 56);
  EXPECT_EQ(f->Horlogeblanc3d->Top(), 448);
  EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Bas->Haut");
}

// Choosing the Probleme0 page turns set-up mode on and switches the opening library and its menu
// items off. OngletChanging with allow true leaves the mode. The library is switched back on at
// the end because SetUp does not restore it.
TEST_F(SetupPanel, EnteringByTheTabShowsThePanelAndLeavingTheTabHidesIt) {
  use_opening_library = true;
  f->Onglet->SetActivePage(f->Probleme0);
  f->OngletChange();
  EXPECT_EQ(setup_mode, 1);
  EXPECT_TRUE(f->Probleme->Visible());
  EXPECT_FALSE(use_opening_library);
  EXPECT_FALSE(f->Bibliothquesactives1->Checked());
  EXPECT_FALSE(f->Ouvertures1->Enabled());
  EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur noir");
  // rfind with position 0 finds only a match at the start, so this checks the text begins with the
  // label, whatever evaluation follows it.
  EXPECT_EQ(f->Blancs->Text().rfind("Eval stat blancs:", 0), 0u);
  EXPECT_EQ(f->Noirs->Text().rfind("Eval stat noirs:", 0), 0u);
  bool allow = true;
  f->OngletChanging(allow);
  EXPECT_EQ(setup_mode, 0);
  EXPECT_FALSE(f->Probleme->Visible());
  f->Bibliothquesactives1->SetChecked(true);
  use_opening_library = true;
}

// With the computer to move, choosing the set-up page is undone: Liste comes back and the mode
// stays off.
TEST_F(SetupPanel, TheComputersTurnKeepsTheSetupTabAway) {
  computer_to_move = 1;
  f->Onglet->SetActivePage(f->Probleme0);
  f->OngletChange();
  EXPECT_EQ(f->Onglet->ActivePage(), f->Liste);
  EXPECT_EQ(setup_mode, 0);
  computer_to_move = 0;
}

// Entering the mode on the computer's turn moves that turn into computer_start and shows the
// Calcul page; computer_start is cleared afterwards since SetUp leaves it alone.
TEST_F(SetupPanel, EnteringWhileTheComputerWasToMoveHandsItsTurnBack) {
  computer_to_move = 1;
  f->Entrerpositionclick();
  EXPECT_EQ(setup_mode, 1);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(computer_start, 1);
  EXPECT_EQ(f->Onglet->ActivePage(), f->Calcul);
  EXPECT_EQ(f->Couleurjoue->Caption(), "Joueur joue");
  computer_start = 0;
}

// The five buttons give codes 1 to 4 and then 0, and each one, the empty code included, leaves a
// 48-pixel-wide sample picture.
TEST_F(SetupPanel, PalettePicksThePieceAndShowsItsPicture) {
  struct Case {
    TSpeedButton* button;
    int16_t code;
  } cases[] = {{f->SpeedButton10, 1},
               {f->SpeedButton11, 2},
               {f->SpeedButton12, 3},
               {f->SpeedButton13, 4},
               {f->SpeedButton14, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->Name());
    c.button->Click();
    EXPECT_EQ(setup_piece, c.code);
    EXPECT_EQ(f->Piontemoin->Picture().Bitmap().Width(), 48);
  }
}

// For each language, every caption is checked against state_caption for the state it should show.
TEST_F(SetupPanel, StatePanelsInEveryLanguage) {
  for (int lang = 0; lang < kLanguages; ++lang) {
    check_language(*f, lang);
    f->remplir();
    EXPECT_EQ(f->Bas_Haut->Caption(), state_caption(StatePanel::BasHaut, kNormalDirection, lang));
    f->Entrerpositionclick();
    EXPECT_EQ(f->Couleurordi->Caption(),
              state_caption(StatePanel::CouleurOrdi, kComputerBlack, lang));

    // Couleurjoue is set to the player's turn first so each click toggles from a known caption;
    // side_to_move follows, going 0 to 1 and back.
    const std::string turn = state_caption(StatePanel::CouleurJoue, kPlayerMoves, lang);
    f->Couleurjoue->SetCaption(turn);
    f->Couleurjoue->Click();
    EXPECT_EQ(f->Couleurjoue->Caption(),
              state_caption(StatePanel::CouleurJoue, kComputerMoves, lang));
    EXPECT_EQ(side_to_move, 1);
    f->Couleurjoue->Click();
    EXPECT_EQ(f->Couleurjoue->Caption(), turn);
    EXPECT_EQ(side_to_move, 0);
    computer_to_move = 0;

    f->Couleurordi->Click();
    EXPECT_EQ(f->Couleurordi->Caption(),
              state_caption(StatePanel::CouleurOrdi, kComputerWhite, lang));
    EXPECT_EQ(computer_plays_black, 0);
    EXPECT_EQ(side_to_move, 1);
    f->Couleurordi->Click();
    EXPECT_EQ(computer_plays_black, 1);
    EXPECT_EQ(side_to_move, 0);

    // Flipping maps square s to 33 - s, so the white man on 29 lands on 4 and the black king on 8
    // lands on 25, in both boards.
    f->vider1->Click();
    search_board[29] = shown_board[29] = kWhiteMan;
    draw_square(29, kWhiteMan);
    search_board[8] = shown_board[8] = kBlackKing;
    draw_square(8, kBlackKing);
    f->Bas_Haut->Click();
    EXPECT_EQ(f->Bas_Haut->Caption(), state_caption(StatePanel::BasHaut, kFlippedDirection, lang));
    EXPECT_EQ(board_flipped, 1);
    EXPECT_EQ(search_board[4], kWhiteMan);
    EXPECT_EQ(shown_board[4], kWhiteMan);
    EXPECT_EQ(search_board[25], kBlackKing);
    // The set-up page is shown for the grab; the closing Entrerpositionclick leaves the mode
    // before the next language.
    f->Onglet->SetActivePage(f->Probleme0);
    save_grab(*f, "setup_panel_" + std::to_string(lang));
    f->Entrerpositionclick();
    EXPECT_EQ(setup_mode, 0);
  }
}

// The direction button turns the letters and numbers around the board, and the squares' names
// when they are shown, at once: the board then looks as a full repaint draws it, while the
// pieces stay where they were placed.
TEST_F(SetupPanel, TheDirectionTurnsTheSquareNamesAtOnce) {
  // Enters set-up mode, which the direction button is used in.
  f->Installeruneposition1Click();
  ASSERT_EQ(setup_mode, 1);
  for (const bool names_on_squares : {false, true}) {
    SCOPED_TRACE(names_on_squares ? "square names shown" : "edges only");
    // numerotation toggles show_square_names, so it is called only when the current state differs
    // from the pass wanted.
    if ((show_square_names != 0) != names_on_squares) f->numerotation();
    f->vider1->Click();
    search_board[29] = shown_board[29] = kWhiteMan;
    search_board[8] = shown_board[8] = kBlackKing;
    f->placer_pions();
    const QImage before = board_of(*f).copy();
    // Strips along the top, left and right of the board image, which must change once the letters
    // and numbers turn.
    const QRect top_edge(8, 8, 500, 16), left_edge(8, 8, 16, 500), right_edge(496, 8, 14, 500);

    f->Bas_Haut->Click();
    ASSERT_EQ(board_flipped, 1);
    const QImage turned = board_of(*f).copy();
    save_grab(*f, std::string("direction_turned_") + (names_on_squares ? "names" : "edges"));
    for (const QRect& edge : {top_edge, left_edge, right_edge})
      EXPECT_NE(turned.copy(edge), before.copy(edge)) << edge.x() << "," << edge.y();
    // square_cell(s, true) is the cell where 33 - s was drawn before the turn. The piece area,
    // kept 3 pixels inside the cell and 40 pixels high, must show the same picture there.
    for (int square : {4, 25}) {  // the two pieces, now on the mirrored squares
      const CellCorner c = square_cell(square, true);
      const QRect inside(c.x + 3, c.y + 3, SQUARE_PIXELS - 6, 40);
      EXPECT_EQ(turned.copy(inside), before.copy(inside)) << square;
    }
    // A full repaint after the turn must give the identical image, showing the click redrew
    // everything itself.
    f->placer_pions();
    EXPECT_TRUE(turned == board_of(*f)) << "the turn left something to a later repaint";

    // A second click flips back, and the image must match the one from before the first turn
    // exactly.
    f->Bas_Haut->Click();
    ASSERT_EQ(board_flipped, 0);
    EXPECT_TRUE(board_of(*f) == before);
  }
  // The second pass ends with names shown, so one toggle turns them back off for the tests that
  // follow.
  f->numerotation();
  EXPECT_EQ(show_square_names, 0);
}

}  // namespace
