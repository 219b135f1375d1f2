// Scene commands, the 2D command, the intro buttons' choice, blind play and the board picture
// export, on a copy of the game folder's pictures that each test may damage.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boards/board_2d.h"
#include "boards/board_3d_cells.h"
#include "boards/board_geometry.h"
#include "boards/scenes_3d.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/host.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "support/main_window.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> errors;

QImage picture_file(const fs::path& path) {
  return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
}

const QImage& shown_3d() {
  return Form1->Image5->Picture().Bitmap().image();
}

// The background outside every cell: the strip above the board.
QImage scenery(const QImage& picture) {
  return picture.copy(0, 0, 785, 50);
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    f = &started_main_window();
    folder = fresh_test_folder("program");
    const fs::path game(KELVORO_GAME_DIR);
    for (int style = 1; style <= kSceneCount; ++style) {
      fs::copy_file(game / scene_background_file(style), folder / scene_background_file(style));
      if (style != 2)
        fs::copy(game / image_set_folder(style), folder / image_set_folder(style),
                 fs::copy_options::recursive);
    }
    set_program_folder(folder.string());
    platform_test::reset();
    errors.clear();
    engine_host.show_error = [](const char* text) { errors.push_back(text); };
    f->remplir();
  }
  void TearDown() override {
    set_program_folder(KELVORO_GAME_DIR);
    fs::remove_all(folder);
    platform_test::reset();
    engine_host.show_error = nullptr;
    f->Panel10->SetVisible(false);
    uncheck_board_items();
    f->Damier3D1->SetChecked(true);
    for (int style = 3; style <= kSceneCount; ++style) scene_item(style).SetEnabled(true);
    f->Jeuenaveugle1->SetChecked(false);
    f->Jeuenaveugle1->SetEnabled(true);
    f->Arretrflexionparclicsouris1->SetChecked(true);
  }

  TMenuItem& scene_item(int style) {
    TMenuItem* items[] = {f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
                          f->Damier3D5, f->Damier3D6, f->Damier3D7, f->Damier3D8};
    return *items[style];
  }
  int checked_board_item() {
    int checked = -1;
    for (int style = 0; style <= kSceneCount; ++style) {
      if (!scene_item(style).Checked()) continue;
      EXPECT_EQ(checked, -1) << "two board items checked";
      checked = style;
    }
    return checked;
  }
  fs::path set_file(int set, int code, int cell) {
    return folder / image_set_folder(set) / image_set_file(set, code, cell);
  }
  QImage background(int style) { return picture_file(folder / scene_background_file(style)); }
  // The set in use is set `set` when its pictures are those of the files.
  bool set_in_use_is(int set) {
    for (int cell : {1, 17, 32}) {
      for (int code = 0; code < 5; ++code) {
        if (square_images[code][cell] == nullptr) return false;
        if (square_images[code][cell]->image() != picture_file(set_file(set, code, cell)))
          return false;
      }
    }
    return true;
  }
  size_t messages() { return errors.size(); }
  std::string last_message() { return errors.empty() ? std::string() : errors.back(); }

  TForm1* f;
  fs::path folder;
};

TEST_F(Scenes, EachSceneShowsItsBackgroundAndItsSet) {
  for (int style = 1; style <= kSceneCount; ++style) {
    ASSERT_TRUE(show_scene(style)) << last_message();
    EXPECT_EQ(board_style, style);
    EXPECT_TRUE(f->Panel10->Visible());
    EXPECT_EQ(checked_board_item(), style);
    EXPECT_TRUE(f->Jeuenaveugle1->Enabled());
    EXPECT_TRUE(f->Ouvertures1->Enabled());
    EXPECT_TRUE(set_in_use_is(scene_image_set(style))) << style;
    EXPECT_EQ(scenery(shown_3d()), scenery(background(style))) << style;
    // The pieces are drawn over it: the cell of square 32, drawn last, holds its white man.
    const QImage cell32 = shown_3d().copy(square_x_3d[32], square_y_3d[32], 60, 60);
    EXPECT_EQ(cell32, picture_file(set_file(scene_image_set(style), kWhiteMan, 32))) << style;
  }
  EXPECT_EQ(messages(), 0u);
}

TEST_F(Scenes, ScenesKeepThePicturesAlreadyInPlace) {
  // Classique after Nuit reads the background only.
  ASSERT_TRUE(show_scene(2));
  fs::remove_all(folder / "Images1");
  ASSERT_TRUE(show_scene(1)) << last_message();
  EXPECT_EQ(scenery(shown_3d()), scenery(background(1)));
  // Classique again reads nothing.
  fs::remove(folder / "damier1.bmp");
  EXPECT_TRUE(show_scene(1)) << last_message();
  // Luxe twice reads its pictures once.
  ASSERT_TRUE(show_scene(3));
  fs::remove_all(folder / "Images3");
  fs::remove(folder / "damier3.bmp");
  EXPECT_TRUE(show_scene(3)) << last_message();
  EXPECT_EQ(board_style, 3);
  EXPECT_EQ(messages(), 0u);
}

TEST_F(Scenes, ScenesFourToEightReadTheirPicturesEveryTime) {
  for (int style = 4; style <= kSceneCount; ++style) {
    ASSERT_TRUE(show_scene(style));
    fs::remove(folder / scene_background_file(style));
    EXPECT_FALSE(show_scene(style)) << style;
    EXPECT_NE(last_message().find(scene_background_file(style)), std::string::npos);
    fs::remove(set_file(style, kWhiteKing, 9));
    EXPECT_FALSE(show_scene(style)) << style;
    EXPECT_NE(last_message().find(image_set_file(style, kWhiteKing, 9)), std::string::npos);
  }
}

TEST_F(Scenes, AFailedSceneLeavesTheSceneOnShowAndNamesTheFile) {
  struct Case {
    int style;
    int code, cell;  // the picture to damage; code -1 the background
    bool truncate;   // else removed
    const char* said;
  } cases[] = {
      {6, kBlackKing, 32, false, "introuvable"},  // the last file read
      {3, kEmpty, 1, false, "introuvable"},       // the first
      {7, kWhiteMan, 5, true, "illisible"},
      {8, -1, 0, false, "introuvable"},
      {2, -1, 0, true, "illisible"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "style " << c.style << ", code " << c.code << ", cell " << c.cell);
    SetUp();
    ASSERT_TRUE(show_scene(5));
    const QImage before = shown_3d();
    const fs::path broken = c.code < 0 ? folder / scene_background_file(c.style)
                                       : set_file(scene_image_set(c.style), c.code, c.cell);
    if (c.truncate)
      fs::resize_file(broken, 10);
    else
      fs::remove(broken);
    const size_t shown = messages();

    EXPECT_FALSE(show_scene(c.style)) << c.style;
    EXPECT_EQ(messages(), shown + 1);
    EXPECT_NE(last_message().find(broken.filename().string()), std::string::npos) << last_message();
    EXPECT_NE(last_message().find(c.said), std::string::npos) << last_message();
    EXPECT_EQ(board_style, 5);
    EXPECT_EQ(checked_board_item(), 5);
    EXPECT_TRUE(set_in_use_is(5)) << c.style;
    EXPECT_EQ(shown_3d(), before);
  }
}

TEST_F(Scenes, TheTwoDimensionalBoardKeepsSetOneBehindIt) {
  ASSERT_TRUE(show_scene(6));
  f->Damier2D1Click();
  EXPECT_EQ(board_style, 1);
  EXPECT_TRUE(set_in_use_is(1));
  EXPECT_EQ(scenery(shown_3d()), scenery(background(1)));
  EXPECT_FALSE(f->Panel10->Visible());
  EXPECT_EQ(checked_board_item(), 0);
  EXPECT_FALSE(f->Jeuenaveugle1->Enabled());
  EXPECT_TRUE(f->Ouvertures1->Enabled());
  EXPECT_TRUE(f->Numroterlescase1->Enabled());
  // From Nuit it reads nothing and leaves the night scene behind.
  ASSERT_TRUE(show_scene(2));
  fs::remove_all(folder / "Images1");
  fs::remove(folder / "damier1.bmp");
  f->Damier2D1Click();
  EXPECT_EQ(board_style, 2);
  EXPECT_EQ(scenery(shown_3d()), scenery(background(2)));
  // Back to Nuit shows it without reading.
  EXPECT_TRUE(show_scene(2));
  EXPECT_EQ(messages(), 0u);
}

TEST_F(Scenes, IntroButtonsFallBackToTheClassicScene) {
  struct Case {
    int style;
    bool item_enabled;
    const char* removed;  // below the folder, or nullptr
    int shown;            // the board style after it; 0 the 2D board
    bool says;
  } cases[] = {
      {4, true, nullptr, 4, false},
      {4, false, nullptr, 1, false},            // the start-up disabled the scene
      {5, true, "Images5/pv5_3.bmp", 1, true},  // a picture of its set is missing
      {2, true, "damier2.bmp", 1, true},        // Nuit without its background
      {1, true, "damier1.bmp", 0, true},        // not even the classic scene: the 2D board
      {0, true, nullptr, 0, false},             // the 2D button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "style " << c.style << " without " << (c.removed ? c.removed : "nothing"));
    SetUp();
    board_style = 0;
    if (c.style >= 3) scene_item(c.style).SetEnabled(c.item_enabled);
    if (c.removed) fs::remove(folder / c.removed);
    const size_t shown = messages();
    show_start_board(c.style);
    EXPECT_EQ(messages() > shown, c.says) << c.style << last_message();
    EXPECT_EQ(checked_board_item(), c.shown) << c.style;
    EXPECT_EQ(f->Panel10->Visible(), c.shown != 0) << c.style;
    if (c.shown) {
      EXPECT_EQ(board_style, c.shown) << c.style;
      EXPECT_TRUE(set_in_use_is(scene_image_set(c.shown))) << c.style;
    }
    if (c.style == 0) {
      EXPECT_TRUE(set_in_use_is(1));
    }
    if (c.style >= 3) scene_item(c.style).SetEnabled(true);
  }
}

TEST_F(Scenes, BlindPlayShowsTheBareBackgroundOfTheCheckedScene) {
  ASSERT_TRUE(show_scene(2));
  f->Jeuenaveugle1Click();
  EXPECT_TRUE(f->Jeuenaveugle1->Checked());
  EXPECT_FALSE(f->Arretrflexionparclicsouris1->Checked());
  EXPECT_EQ(shown_3d(), background(2));
  save_grab(*f, "scenes_blind_nuit");
  f->Jeuenaveugle1Click();
  EXPECT_FALSE(f->Jeuenaveugle1->Checked());
  EXPECT_FALSE(f->Arretrflexionparclicsouris1->Checked());
  const QImage cell32 = shown_3d().copy(square_x_3d[32], square_y_3d[32], 60, 60);
  EXPECT_EQ(cell32, picture_file(set_file(1, kWhiteMan, 32)));
  // Blind play in another scene shows that scene's background; a new scene brings the pieces.
  ASSERT_TRUE(show_scene(7));
  f->Jeuenaveugle1Click();
  EXPECT_EQ(shown_3d(), background(7));
  // A board click in blind play takes away what was drawn since.
  f->placer_pions();
  ASSERT_NE(shown_3d(), background(7));
  computer_to_move = 0;
  f->clic1(50, 50);  // a light square: the click ends after the reload
  EXPECT_EQ(shown_3d(), background(7));
  ASSERT_TRUE(show_scene(8));
  EXPECT_TRUE(f->Jeuenaveugle1->Checked());
  EXPECT_NE(shown_3d(), background(8));
}

TEST_F(Scenes, TheBoardPictureIsSavedAsShown) {
  ASSERT_TRUE(show_scene(3));
  const fs::path saved = folder / "my board.bmp";
  platform_test::answer_dialog((folder / "my board").string());
  f->Editerlimagefichierbmp1Click();
  ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
  const platform_test::ShownDialog& dialog = platform_test::shown_dialogs()[0];
  EXPECT_EQ(dialog.kind, "save");
  EXPECT_EQ(dialog.filter, "Picture (*.bmp)|*.BMP| ");
  EXPECT_EQ(dialog.default_ext, "bmp");
  EXPECT_EQ(dialog.file_name, "*.bmp");
  EXPECT_EQ(fs::path(dialog.initial_dir), folder);
  ASSERT_TRUE(fs::exists(saved));
  std::ifstream in(saved, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  EXPECT_EQ(picture_file(saved), shown_3d());

  // Cancelling writes nothing; a file that cannot be written is said.
  fs::remove(saved);
  platform_test::cancel_dialog();
  f->Editerlimagefichierbmp1Click();
  EXPECT_FALSE(fs::exists(saved));
  EXPECT_EQ(messages(), 0u);
  platform_test::answer_dialog((folder / "no such folder" / "board.bmp").string());
  f->Editerlimagefichierbmp1Click();
  EXPECT_EQ(messages(), 1u);
  EXPECT_EQ(last_message(), "Impossible d'écrire le fichier board.bmp");
}

TEST_F(Scenes, OnTheTwoDimensionalBoardThePictureIsThatBoardAsShown) {
  ASSERT_TRUE(show_scene(4));
  f->Damier2D1Click();
  f->Inverser();
  if (!show_square_names) f->numerotation();
  shown_board[18] = kWhiteKing;
  draw_square(18, kWhiteKing);
  outline_square(18, 0x0000FF);
  outline_square(22, 0xFF00FF);
  const fs::path saved = folder / "board 2d.bmp";
  platform_test::answer_dialog(saved.string());
  f->Editerlimagefichierbmp1Click();
  ASSERT_TRUE(fs::exists(saved));
  const QImage picture = picture_file(saved);
  const QImage grab = f->client()
                          ->grab(QRect(BOARD_PICTURE_LEFT, BOARD_PICTURE_TOP, BOARD_PICTURE_PIXELS,
                                       BOARD_PICTURE_PIXELS))
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  picture.save(QString::fromStdString(test_path("board_picture_2d.png")));
  grab.save(QString::fromStdString(test_path("board_picture_2d_grab.png")));
  EXPECT_EQ(picture.size(), QSize(BOARD_PICTURE_PIXELS, BOARD_PICTURE_PIXELS));
  EXPECT_EQ(picture, grab);
  // Its first and last rows are the frame's top and bottom rows, found on the window as drawn:
  // the grey frame's top-left corner, the foot of its left side, and the white row below it.
  const QImage window = f->client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor grey(128, 128, 128);
  int top = 0, left = 0;
  while (top < window.height() && window.pixelColor(300, top) != grey) ++top;
  while (left < window.width() && window.pixelColor(left, 300) != grey) ++left;
  ASSERT_LT(top, window.height());
  ASSERT_LT(left, window.width());
  int bottom = top;
  while (bottom + 1 < window.height() && window.pixelColor(left, bottom + 1) == grey) ++bottom;
  ++bottom;  // the white frame's row below the grey one
  ASSERT_LT(bottom, window.height());
  EXPECT_EQ(window.pixelColor(300, bottom), QColor(255, 255, 255));
  EXPECT_EQ(picture.height(), bottom - top + 1);
  EXPECT_EQ(picture.copy(0, 0, picture.width(), 1), window.copy(left, top, picture.width(), 1));
  EXPECT_EQ(picture.copy(0, picture.height() - 1, picture.width(), 1),
            window.copy(left, bottom, picture.width(), 1));
  // Frame, coordinates, squares, names and outlines are all in it.
  EXPECT_EQ(picture.pixelColor(0, 300), QColor(128, 128, 128));
  EXPECT_EQ(picture.pixelColor(BOARD_PICTURE_PIXELS - 1, 300), QColor(255, 255, 255));
  const CellCorner king = square_cell(18, true);
  EXPECT_EQ(picture.pixelColor(king.x - BOARD_PICTURE_LEFT, king.y - BOARD_PICTURE_TOP),
            QColor(255, 0, 0));
  EXPECT_EQ(messages(), 0u);

  // Back on a scene the picture is the scene's again.
  ASSERT_TRUE(show_scene(4));
  platform_test::answer_dialog(saved.string());
  f->Editerlimagefichierbmp1Click();
  EXPECT_EQ(picture_file(saved), shown_3d());
  f->numerotation();
  f->Inverser();
}

// Every scene with the start position, then after captures with a king of each side, as the
// player sees them. The pictures are meant to be looked at.
TEST_F(Scenes, GrabsOfEveryScene) {
  set_program_folder(KELVORO_GAME_DIR);
  for (int style = 1; style <= kSceneCount; ++style) {
    ASSERT_TRUE(show_scene(style)) << last_message();
    f->remplir();
    f->Panel10->widget()->grab().save(
        QString::fromStdString(test_path("scenes_" + std::to_string(style) + "_start.png")));
    // White took on d6 and was crowned on b8; Black took two and crowned on c1.
    Board& b = shown_board;
    b[1] = kWhiteKing;
    b[6] = b[10] = b[14] = b[22] = b[23] = kEmpty;
    b[30] = kBlackKing;
    b[18] = kBlackMan;
    f->placer_pions();
    EXPECT_EQ(shown_3d().copy(square_x_3d[30], square_y_3d[30], 60, 60),
              square_images[kBlackKing][30]->image());
    f->Panel10->widget()->grab().save(
        QString::fromStdString(test_path("scenes_" + std::to_string(style) + "_kings.png")));
  }
  f->remplir();
}

}  // namespace
