/*
 * Loads and switches the 3D scenes shown in Image5. Each scene pairs an image set of 5 piece codes
 * by 32 cells, which square_images points into, with a background bitmap. Reads go into fresh
 * objects, and nothing is installed until every needed file has read, so a failed read leaves the
 * scene on show unchanged and the error box names the file. show_scene uses board_style and the
 * set in use to decide what must be read, then updates the menus, drops the picked-up piece and
 * repaints.
 */
#include "boards/scenes_3d.h"

#include <cassert>
#include <memory>

#include "base/file_messages.h"
#include "boards/board_2d.h"
#include "boards/board_3d_cells.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/menus.h"
#include "windows/error_box.h"
#include "windows/main_form.h"

// Changed only after a scene has been shown successfully.
uint8_t board_style = 0;

namespace {

// File name prefixes by piece code: code 1, set 3 and cell 17 give "pb3_17.bmp".
constexpr const char* kKinds[5] = {"pv", "pb", "db", "pn", "dn"};  // by piece code

// number records which set was loaded, so show_scene can tell whether the set in use is the one a
// scene needs.
struct ImageSet {
  int number = 0;
  TBitmap pictures[5][33];
};
// Owns the bitmaps that square_images points at.
std::unique_ptr<ImageSet> set_in_use;

// When the file has no read fault, the text reports an unreadable picture; otherwise it reports
// the fault found.
std::string file_fault(const std::string& path) {
  const ReadFault fault = read_fault_of(resolve_path(path));
  return fault == ReadFault::None ? unreadable_file_text("Image illisible", path)
                                  : read_fault_text(path, fault);
}

// Reads 160 files; the first failure names its path and returns nullptr, and the partly read set
// is discarded.
std::unique_ptr<ImageSet> read_image_set(int set, std::string* missing) {
  auto loaded = std::make_unique<ImageSet>();
  loaded->number = set;
  for (int cell = 1; cell <= 32; ++cell) {
    for (int code = 0; code < 5; ++code) {
      const std::string path = image_set_path(set, code, cell);
      if (!loaded->pictures[code][cell].LoadFromFile(path)) {
        if (missing) *missing = path;
        return nullptr;
      }
    }
  }
  return loaded;
}

bool read_background(int style, TBitmap& picture, std::string* missing) {
  const std::string path = program_path(scene_background_file(style));
  if (picture.LoadFromFile(path)) return true;
  if (missing) *missing = path;
  return false;
}

void install_image_set(std::unique_ptr<ImageSet> set) {
  for (int code = 0; code < 5; ++code) {
    // Entry 0 is unused and stays null.
    square_images[code][0] = nullptr;
    for (int cell = 1; cell <= 32; ++cell) square_images[code][cell] = &set->pictures[code][cell];
  }
  // The pointers go into the heap object, which moving the unique_ptr does not relocate. The old
  // set is freed only after square_images has been repointed.
  set_in_use = std::move(set);  // the previous set goes
}

int set_in_use_number() {
  return set_in_use ? set_in_use->number : 0;
}

void install_background(const TBitmap& picture) {
  // Replaces Image5's whole picture with the background.
  Form1->Image5->Picture().Bitmap().Assign(picture);
}

TMenuItem* scene_item(int style) {
  // Index 0 is null and styles 1..8 map to Damier3D1..Damier3D8; nothing checks the range here.
  TMenuItem* const items[kSceneCount + 1] = {nullptr,          Form1->Damier3D1, Form1->Damier3D2,
                                             Form1->Damier3D3, Form1->Damier3D4, Form1->Damier3D5,
                                             Form1->Damier3D6, Form1->Damier3D7, Form1->Damier3D8};
  return items[style];
}

// Reads what scene style needs beyond what is loaded; false with the file's name when any
// read fails, and then nothing is installed.
bool load_scene_pictures(int style, bool need_set, bool need_background, std::string* missing) {
  // Both pictures are read into locals first, so a failed background read leaves a set that was
  // already read unused and uninstalled.
  std::unique_ptr<ImageSet> set;
  TBitmap background;
  if (need_set) {
    set = read_image_set(scene_image_set(style), missing);
    if (!set) return false;
  }
  if (need_background && !read_background(style, background, missing)) return false;
  if (set) install_image_set(std::move(set));
  if (need_background) install_background(background);
  return true;
}

}  // namespace

int scene_image_set(int style) {
  assert(style >= 1 && style <= kSceneCount);
  // Styles 1 and 2 use set 1, and 3..8 use their own number, so no scene uses set 2, as
  // image_set_folder's assert requires.
  return style <= 2 ? 1 : style;
}

std::string scene_background_file(int style) {
  assert(style >= 1 && style <= kSceneCount);
  return "damier" + std::to_string(style) + ".bmp";
}

std::string image_set_folder(int set) {
  assert(set >= 1 && set <= kSceneCount && set != 2);
  return "Images" + std::to_string(set);
}

std::string image_set_file(int set, int code, int cell) {
  assert(code >= 0 && code < 5 && cell >= 1 && cell <= 32);
  // Code 2, set 4 and cell 5 give "db4_5.bmp".
  return kKinds[code] + std::to_string(set) + "_" + std::to_string(cell) + ".bmp";
}

std::string image_set_path(int set, int code, int cell) {
  return program_path(image_set_folder(set) + "/" + image_set_file(set, code, cell));
}

bool load_image_set(int set, std::string* missing) {
  std::unique_ptr<ImageSet> loaded = read_image_set(set, missing);
  if (!loaded) return false;
  install_image_set(std::move(loaded));
  return true;
}

bool load_board_picture(int style, std::string* missing) {
  TBitmap background;
  if (!read_background(style, background, missing)) return false;
  install_background(background);
  return true;
}

void load_checked_board_picture() {
  // Only the first checked scene item is loaded; when none is checked, nothing happens.
  for (int style = 1; style <= kSceneCount; ++style) {
    if (!scene_item(style)->Checked()) continue;
    std::string missing;
    if (!load_board_picture(style, &missing)) show_error_box(file_fault(missing));
    return;
  }
}

void uncheck_board_items() {
  Form1->Damier2D1->SetChecked(false);
  for (int style = 1; style <= kSceneCount; ++style) scene_item(style)->SetChecked(false);
}

bool show_scene(int style) {
  assert(style >= 1 && style <= kSceneCount);
  const int set = scene_image_set(style);
  // Scenes 1 to 3 keep pictures already in place; 4 to 8 always read theirs.
  bool need_set, need_background;
  // From scene 1 to scene 2 only the background is read, because both share set 1; coming from a
  // scene 3..8, set 1 must be read again.
  if (style <= 2) {
    need_set = board_style > 2;
    need_background = board_style != style;
  } else if (style == 3) {
    need_set = need_background = board_style != 3;
  } else {
    need_set = need_background = true;
  }
  // This check also covers a first show: with no set loaded the number is 0, so the set is read.
  if (set_in_use_number() != set) need_set = true;

  std::string missing;
  if (!load_scene_pictures(style, need_set, need_background, &missing)) {
    show_error_box(file_fault(missing));
    return false;
  }
  // Panel10 is shown here and hidden by Damier2D1Click; Editerlimagefichierbmp1Click reads it to
  // choose what to save.
  Form1->Panel10->SetVisible(true);
  uncheck_board_items();
  scene_item(style)->SetChecked(true);
  Form1->Jeuenaveugle1->SetEnabled(true);
  Form1->Ouvertures1->SetEnabled(true);
  // Another board: nothing stays picked up.
  selected_piece = 0;
  Form1->placer_pions();
  // Set only after success, so after a failure board_style still names the scene that is loaded.
  board_style = static_cast<uint8_t>(style);
  return true;
}

void show_start_board(int style) {
  assert(style >= 0 && style <= kSceneCount);
  // Style 0 loads image set 1 and then shows the 2D board.
  if (style == 0) {
    Form1->charge3d();
    Form1->Damier2D1Click();
    return;
  }
  // Tries the requested scene if its item is enabled, then scene 1 (not retried when it was the
  // one requested), then the 2D board.
  if (scene_item(style)->Enabled() && show_scene(style)) return;
  if (style != 1 && show_scene(1)) return;
  Form1->Damier2D1Click();
}

int hit_cell_3d(int x, int y) {
  // A later match overwrites hit, so where cells overlap, the later row and cell win. The strict
  // comparisons keep edges outside every cell.
  int hit = 0;
  for (int row = 0; row < 8; ++row) {
    // All four cells of a row are tested against the y of the row's first cell.
    const int y0 = square_y_3d[4 * row + 1];
    if (!(y0 < y && y < y0 + kCellPixels)) continue;
    for (int cell = 4 * row + 1; cell <= 4 * row + 4; ++cell) {
      const int x0 = square_x_3d[cell];
      if (x0 < x && x < x0 + kCellPixels) hit = cell;
    }
  }
  return hit;
}

BoardPoint click_point_of_cell(int cell) {
  assert(cell >= 0 && cell <= 32);
  if (cell == 0) return {-1000, -1000};
  const int row = (cell - 1) / 4;
  const int column = (cell - 1) % 4;
  // Odd rows shift 58 pixels left: cell 1 gives (115, 58) and cell 5, on row 1, column 0, gives
  // (57, 116).
  return {115 * (column + 1) - (row % 2 == 1 ? 58 : 0), 58 * (row + 1)};
}

// The image-set loaders, by set.
void TForm1::charge3d() {
  // These loaders replace only the image set; board_style and the background stay as they were.
  std::string missing;
  if (!load_image_set(1, &missing)) show_error_box(file_fault(missing));
}
void TForm1::charge3dm() {
  std::string missing;
  if (!load_image_set(3, &missing)) show_error_box(file_fault(missing));
}
void TForm1::charge3da() {
  std::string missing;
  if (!load_image_set(4, &missing)) show_error_box(file_fault(missing));
}
void TForm1::charge3dc() {
  std::string missing;
  if (!load_image_set(5, &missing)) show_error_box(file_fault(missing));
}
void TForm1::charge3df() {
  std::string missing;
  if (!load_image_set(6, &missing)) show_error_box(file_fault(missing));
}
void TForm1::charge3d7() {
  std::string missing;
  if (!load_image_set(7, &missing)) show_error_box(file_fault(missing));
}
void TForm1::charge3d8() {
  std::string missing;
  if (!load_image_set(8, &missing)) show_error_box(file_fault(missing));
}

void TForm1::Damier3D1Click() {
  show_scene(1);
}
void TForm1::Damier3D2Click() {
  show_scene(2);
}
void TForm1::Damier3D3Click() {
  show_scene(3);
}
void TForm1::Damier3D4Click() {
  show_scene(4);
}
void TForm1::Damier3D5Click() {
  show_scene(5);
}
void TForm1::Damier3D6Click() {
  show_scene(6);
}
void TForm1::Damier3D7Click() {
  show_scene(7);
}
void TForm1::Damier3D8Click() {
  show_scene(8);
}

void TForm1::Damier2D1Click() {
  if (board_style > 2) {
    // Set 1 and the classic background wait behind the hidden 3D view.
    std::string missing;
    // After a failure board_style keeps its value, and the 2D board is shown anyway.
    if (load_scene_pictures(1, true, true, &missing))
      board_style = 1;
    else
      show_error_box(file_fault(missing));
  }
  // Another board: nothing stays picked up.
  selected_piece = 0;
  placer_pions();
  Panel10->SetVisible(false);
  uncheck_board_items();
  Damier2D1->SetChecked(true);
  // Blind play is offered only on a 3D scene.
  Jeuenaveugle1->SetEnabled(false);
  Ouvertures1->SetEnabled(true);
  Numroterlescase1->SetEnabled(true);
}

void TForm1::Jeuenaveugle1Click() {
  // When checked, this turns blind play off by repainting the pieces. Otherwise it shows the bare
  // background of the checked scene and unchecks Arretrflexionparclicsouris1.
  if (Jeuenaveugle1->Checked()) {
    placer_pions();
    Jeuenaveugle1->SetChecked(false);
    return;
  }
  load_checked_board_picture();
  Jeuenaveugle1->SetChecked(true);
  Arretrflexionparclicsouris1->SetChecked(false);
}

void TForm1::Editerlimagefichierbmp1Click() {
  SaveDialog1->Filter = "Picture (*.bmp)|*.BMP| ";
  SaveDialog1->DefaultExt = "bmp";
  SaveDialog1->FileName = "*.bmp";
  SaveDialog1->InitialDir = program_folder();
  if (!SaveDialog1->Execute()) return;
  bool saved;
  // With the 3D panel visible, Image5's picture is saved; otherwise the saved picture is a copy of
  // the 2D board area.
  if (Panel10->Visible()) {
    saved = Image5->Picture().SaveToFile(SaveDialog1->FileName);
  } else {
    TBitmap board;
    copy_2d_board(board);
    saved = board.SaveToFile(SaveDialog1->FileName);
  }
  // A failed save reports the chosen file name.
  if (!saved) show_error_box(write_failure_text(SaveDialog1->FileName));
}
