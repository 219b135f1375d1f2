/*
 * Paints the main window's 2D board and mirrors each square onto the 3D picture Image5.
 * draw_square draws a square from its piece picture, or from a plain substitute while no pictures
 * are loaded, and then draws the same code on the square's 3D cell, so both views stay in step.
 * The 2D pictures sit in a module-level Pictures2d that load_2d_pictures replaces only after all
 * six files have read. placer_pions repaints the whole board, adding the frame and edge labels
 * while the Fichier1 item is visible, and ends with after_board_repaint.
 */
#include "boards/board_2d.h"

#include <cassert>
#include <memory>

#include "boards/board_3d_cells.h"
#include "boards/board_geometry.h"
#include "boards/scenes_3d.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "windows/form_parts.h"

namespace {

// Reached through a pointer that stays null until a complete set loads; draw_piece_picture and
// draw_light_square test it before drawing.
struct Pictures2d {
  TBitmap pieces[5];  // by piece code; 0 the empty dark square
  TBitmap light;
};
std::unique_ptr<Pictures2d> pictures;

// The index order is the picture number: 0..4 for piece codes, then 5 (kLightPicture) for the
// light square, as load_2d_pictures expects.
constexpr const char* kPictureFiles[k2dPictureCount] = {"1pva.bmp", "1pba.BMP", "1dba.bmp",
                                                        "1pna.bmp", "1dna.bmp", "1cache.BMP"};
constexpr int kLightPicture = 5;

// Stands in for a picture that did not load: the square's colour, a disc for a piece.
void draw_plain_cell(TCanvas& canvas, int x, int y, int code) {
  // The brush and pen are saved and restored at the end, so the canvas goes back to the state the
  // caller set.
  const TBrush brush = canvas.Brush;
  const TPen pen = canvas.Pen;
  canvas.Pen.Color = 0x205080;
  // Code -1 comes from draw_light_square and gives the light colour; any other code gets the dark
  // square. Codes 1 and 2 get a white disc, 3 and 4 a black one, and kings also get an inner mark.
  canvas.Brush.Color = code < 0 ? 0xA0D8F0 : 0x3070A0;
  canvas.Rectangle(x, y, x + SQUARE_PIXELS, y + SQUARE_PIXELS);
  if (code > 0) {
    canvas.Brush.Color = code <= 2 ? clWhite : clBlack;
    // In a 60-pixel cell the disc spans pixels 12..48 and the king mark 22..38, so both are
    // centred.
    canvas.Rectangle(x + 12, y + 12, x + 48, y + 48);
    if (code == kWhiteKing || code == kBlackKing) {
      canvas.Brush.Color = 0x00C0FF;
      canvas.Rectangle(x + 22, y + 22, x + 38, y + 38);
    }
  }
  canvas.Brush = brush;
  canvas.Pen = pen;
}

void draw_piece_picture(TCanvas& canvas, int x, int y, int code) {
  // The plain cell is used both when no set is loaded and when the bitmap for this code is empty.
  if (pictures && !pictures->pieces[code].Empty())
    canvas.Draw(x, y, pictures->pieces[code]);
  else
    draw_plain_cell(canvas, x, y, code);
}

void draw_light_square(TCanvas& canvas, int index) {
  const CellCorner cell = light_square_cell(index);
  if (pictures && !pictures->light.Empty())
    canvas.Draw(cell.x, cell.y, pictures->light);
  else
    draw_plain_cell(canvas, cell.x, cell.y, -1);
}

// Only the dark squares 1..32 are repainted from shown_board; light squares are left as they are.
void redraw_all_squares() {
  for (int s = 1; s <= 32; ++s) draw_square(s, shown_board[s]);
}

// Draws a square outline from (from, from) to (to, to). placer_pions calls it twice, one pixel
// apart, for a white and gray double frame.
void frame(TCanvas& canvas, TColor colour, int from, int to) {
  canvas.Pen.Color = colour;
  canvas.MoveTo(from, from);
  canvas.LineTo(to, from);
  canvas.LineTo(to, to);
  canvas.LineTo(from, to);
  canvas.LineTo(from, from);
}

// An edge text on a cleared patch, so no letter of the other orientation shows beside it.
void write_label(TCanvas& canvas, int x, int y, const char* text) {
  const TPen pen = canvas.Pen;
  // Giving the pen the brush colour leaves the 9 x 13 clearing patch without a visible border.
  canvas.Pen.Color = canvas.Brush.Color;
  canvas.Rectangle(x - 1, y, x + 8, y + 13);
  canvas.Pen = pen;
  canvas.TextOut(x, y, text);
}

int cell_3d(int square) {
  // On a flipped board, square s sits in cell 33 - s, so square 1 goes to cell 32. Applying it
  // twice returns s.
  return board_flipped ? 33 - square : square;
}

// Whether the name written at cell a's corner may reach into cell b.
bool name_meets_cell_3d(int a, int b) {
  // Two rectangles overlap: a's 24 x 18 name box and b's 60-pixel cell. The comparisons are
  // strict, so edges that only touch do not count.
  constexpr int kNameWidth = 24, kNameHeight = 18;  // more than any two-character name takes
  return square_x_3d[a] < square_x_3d[b] + kCellPixels &&
         square_x_3d[b] < square_x_3d[a] + kNameWidth &&
         square_y_3d[a] < square_y_3d[b] + kCellPixels &&
         square_y_3d[b] < square_y_3d[a] + kNameHeight;
}

// Cells overlap the corners of their neighbours, where the names stand: a cell drawn is
// followed by every name it may have covered, its own included.
void draw_square_3d(int square, int code) {
  // The cell t gives both the position and the picture. Each rewritten name uses cell_3d(cell),
  // which is the square shown in that cell, because the mapping is its own inverse.
  const int t = cell_3d(square);
  const TBitmap* picture = square_images[code][t];
  // While no image set is loaded, the 3D picture is not touched.
  if (picture == nullptr) return;
  TCanvas& canvas = Form1->Image5->Canvas();
  canvas.Draw(square_x_3d[t], square_y_3d[t], *picture);
  if (!show_square_names) return;
  // A cell always meets itself, so t's own name is rewritten along with every neighbour's name it
  // may have covered.
  for (int cell = 1; cell <= 32; ++cell)
    if (name_meets_cell_3d(cell, t))
      canvas.TextOut(square_x_3d[cell], square_y_3d[cell], square_names[cell_3d(cell)]);
}

void mark_square_3d(int square) {
  // Nothing is marked until Image5 holds a background picture.
  if (Form1->Image5->Picture().Bitmap().Empty()) return;
  const int t = cell_3d(square);
  // A small 5 x 5 mark at offsets 25..30 inside the cell, drawn with the canvas's current pen and
  // brush.
  Form1->Image5->Canvas().Rectangle(square_x_3d[t] + 25, square_y_3d[t] + 25, square_x_3d[t] + 30,
                                    square_y_3d[t] + 30);
}

}  // namespace

std::string picture_2d_path(int picture) {
  assert(picture >= 0 && picture < k2dPictureCount);
  return program_path(image_set_folder(1) + "/" + kPictureFiles[picture]);
}

bool load_2d_pictures(std::string* missing) {
  // Everything is read into a new object and installed only when all files load, so a failure
  // keeps the previous pictures; missing receives the first path that failed.
  auto loaded = std::make_unique<Pictures2d>();
  for (int picture = 0; picture < k2dPictureCount; ++picture) {
    const std::string path = picture_2d_path(picture);
    TBitmap& bitmap = picture == kLightPicture ? loaded->light : loaded->pieces[picture];
    if (!bitmap.LoadFromFile(path)) {
      if (missing) *missing = path;
      return false;
    }
  }
  pictures = std::move(loaded);
  return true;
}

void draw_square(int square, int code) {
  // Square 0 is accepted and draws nothing.
  if (square == 0) return;
  assert(square >= 1 && square <= 32);
  // An out-of-range code is drawn as an empty square instead of indexing past pieces[4].
  if (code < 0 || code > 4) code = kEmpty;
  TCanvas& canvas = Form1->Canvas();
  const CellCorner cell = square_cell(square, board_flipped != 0);
  draw_piece_picture(canvas, cell.x, cell.y, code);
  // The name goes near the bottom of the 60-pixel cell, at y + 47.
  if (show_square_names) canvas.TextOut(cell.x, cell.y + 47, square_names[square]);
  draw_square_3d(square, code);
}

void outline_square(int square, TColor colour) {
  assert(square >= 1 && square <= 32);
  TCanvas& canvas = Form1->Canvas();
  const CellCorner c = square_cell(square, board_flipped != 0);
  canvas.Pen.Color = colour;
  // Two nested outlines, at 0..59 and 1..58, make a frame two pixels wide inside the cell.
  canvas.MoveTo(c.x, c.y);
  canvas.LineTo(c.x + 59, c.y);
  canvas.LineTo(c.x + 59, c.y + 59);
  canvas.LineTo(c.x, c.y + 59);
  canvas.LineTo(c.x, c.y + 1);
  canvas.LineTo(c.x + 58, c.y + 1);
  canvas.LineTo(c.x + 58, c.y + 58);
  canvas.LineTo(c.x + 1, c.y + 58);
  canvas.LineTo(c.x + 1, c.y);
  // The 2D outline is always drawn, but the 3D mark is skipped while computer_to_move is 1 and
  // Indicationdesmouvements1 is unchecked.
  if (!Form1->Indicationdesmouvements1->Checked() && computer_to_move == 1) return;
  mark_square_3d(square);
}

void copy_2d_board(TBitmap& picture) {
  // The 504 x 504 area starting at (6, 6) covers the board together with its frame and edge
  // labels.
  picture.SetSize(BOARD_PICTURE_PIXELS, BOARD_PICTURE_PIXELS);
  picture.Canvas().CopyRect(0, 0, Form1->Canvas(), BOARD_PICTURE_LEFT, BOARD_PICTURE_TOP,
                            BOARD_PICTURE_PIXELS, BOARD_PICTURE_PIXELS);
}

void (*after_board_repaint)() = nullptr;

void TForm1::placer_pions() {
  TCanvas& canvas = Canvas();
  // The frame and edge labels are drawn only while the Fichier1 item is visible.
  const bool started = Form1->Fichier1->Visible();
  if (started) {
    frame(canvas, clWhite, 7, 509);
    frame(canvas, clGray, 6, 508);
  }
  for (int i = 1; i <= 32; ++i) {
    draw_light_square(canvas, i);
    draw_square(i, shown_board[i]);
  }
  // Clearing the flag makes numerotation switch it back on. That re-checks the menu items, sets
  // the silver brush and redraws every square with its name.
  if (show_square_names) {
    show_square_names = 0;
    numerotation();
  }
  canvas.Pen.Color = clBlack;
  // The silver brush backs the patches that write_label clears.
  canvas.Brush.Color = clSilver;
  if (started) {
    const CoordinateLabels& labels = coordinate_labels(board_flipped != 0);
    for (int i = 0; i < 8; ++i) {
      // Top letters go at x = 50 + 60i, y 10; the digits go at x 500 on the right and x 10 on the
      // left, at y = 40 + 60i. For i = 0 the top label is at (50, 10).
      write_label(canvas, 50 + 60 * i, 10, labels.top[i]);
      write_label(canvas, 500, 40 + 60 * i, labels.right[i]);
      write_label(canvas, 10, 40 + 60 * i, labels.left[i]);
    }
  }
  if (after_board_repaint) after_board_repaint();
}

void TForm1::numerotation() {
  TMenuItem& numbering = *Form1->Numroterlescase1;
  TMenuItem& alphabetical = *Form1->Alphabeticalnumber1;
  // Toggles the flag and its menu state. The Alphabeticalnumber1 choice is visible only while
  // names are shown.
  if (show_square_names == 0) {
    show_square_names = 1;
    numbering.SetChecked(true);
    alphabetical.SetVisible(true);
    Canvas().Brush.Color = clSilver;
  } else {
    show_square_names = 0;
    alphabetical.SetVisible(false);
    numbering.SetChecked(false);
  }
  redraw_all_squares();
}

void TForm1::Alphabeticalnumber1Click() {
  TMenuItem& alphabetical = *Form1->Alphabeticalnumber1;
  // Flips the check mark, copies the matching table into square_names and redraws, so the shown
  // names change at once.
  alphabetical.SetChecked(!alphabetical.Checked());
  use_square_names(alphabetical.Checked() ? square_names_algebraic : square_names_numeric);
  Canvas().Brush.Color = clSilver;
  redraw_all_squares();
}

int first_checked_language() {
  // Item names in the order of language numbers 0..5, as the index l returned below.
  static const char* const items[kLanguages] = {"Franais1",   "English1", "Nederlands1",
                                                "Portugues1", "Espanol1", "Italiano1"};
  for (int l = 0; l < kLanguages; ++l)
    if (form_part<TMenuItem>(items[l]).Checked()) return l;
  return -1;
}

int interface_language() {
  const int checked = first_checked_language();
  // When no language item is checked (-1), the language variable is used.
  return checked >= 0 ? checked : language;
}
