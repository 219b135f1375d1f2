/*
 * Checks the canvas wrappers. A form's canvas draws straight into its back-buffer image without
 * waiting for a paint event, and text is written over the brush colour. A TImage's canvas draws on
 * its picture's bitmap. Bitmaps come back unchanged from a save and load, and keep their content
 * when a load fails.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/controls.h"
#include "support/test_folder.h"

namespace {

TEST(Canvas, DrawsIntoTheBackBufferOutsidePaintEvents) {
  TForm form("Board");
  form.SetColor(clSilver);
  form.SetClientSize(200, 150);
  TCanvas& canvas = form.Canvas();
  canvas.Pen.Color = 0xFF00FF;
  canvas.MoveTo(10, 10);
  canvas.LineTo(50, 10);
  canvas.Brush.Color = clBlue;
  canvas.Pen.Color = clRed;
  // Rectangle(60,60,65,65) draws the frame in the pen colour, fills the inside with the brush and
  // stops short of x = 65 and y = 65.
  canvas.Rectangle(60, 60, 65, 65);
  EXPECT_EQ(canvas.Pixel(30, 10), 0xFF00FFu);
  EXPECT_EQ(canvas.Pixel(30, 11), clSilver);
  EXPECT_EQ(canvas.Pixel(60, 60), clRed);     // the frame
  EXPECT_EQ(canvas.Pixel(62, 62), clBlue);    // the inside
  EXPECT_EQ(canvas.Pixel(65, 62), clSilver);  // right edge excluded
  // The board image holds the same pixel with an alpha byte on top, so the mask keeps only the
  // colour.
  EXPECT_EQ(form.board_image().pixel(30, 10) & 0xFFFFFF, 0xFF00FFu);
}

TEST(Canvas, WritesTextOnTheBrushColour) {
  TForm form("Text");
  form.SetClientSize(100, 40);
  TCanvas& canvas = form.Canvas();
  canvas.Brush.Color = clSilver;
  canvas.Font.Color = clBlack;
  canvas.TextOut(5, 5, "b8");
  // The pixel at the text origin shows the brush colour, so the text background is filled.
  EXPECT_EQ(canvas.Pixel(5, 5), clSilver);
  // Smoothed glyphs may hold no pixel of the pure ink colour: a dark one is ink.
  bool has_ink = false;
  for (int x = 5; x < 25; ++x) {
    for (int y = 5; y < 20; ++y) {
      const TColor c = canvas.Pixel(x, y);
      // Reads the three colour bytes of the TColor at bits 0, 8 and 16.
      has_ink |= (c & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && ((c >> 16) & 0xFF) < 80;
    }
  }
  EXPECT_TRUE(has_ink);
}

TEST(Canvas, AnImageDrawsOnItsPictureAndShowsIt) {
  TForm form("Host");
  form.SetClientSize(100, 100);
  TImage image(&form, "Image");
  image.SetBounds(0, 0, 60, 40);
  image.Canvas().Brush.Color = clGreen;
  image.Canvas().Pen.Color = clGreen;
  image.Canvas().Rectangle(0, 0, 60, 40);
  EXPECT_EQ(image.Picture().Bitmap().Width(), 60);
  EXPECT_EQ(image.Canvas().Pixel(30, 20), clGreen);
}

TEST(Bitmap, RoundTripsThroughABitmapFile) {
  TBitmap bitmap;
  bitmap.SetSize(7, 5);
  bitmap.Canvas().Pen.Color = clAqua;
  bitmap.Canvas().Brush.Color = clAqua;
  bitmap.Canvas().Rectangle(2, 1, 4, 3);
  std::string path = test_path("round.bmp");
  ASSERT_TRUE(bitmap.SaveToFile(path));
  TBitmap loaded;
  // The file was saved as "round.bmp", and this load finds it under the upper-case name.
  ASSERT_TRUE(loaded.LoadFromFile(test_path("ROUND.BMP")));
  ASSERT_EQ(loaded.Width(), 7);
  ASSERT_EQ(loaded.Height(), 5);
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) {
      EXPECT_EQ(loaded.Canvas().Pixel(x, y), bitmap.Canvas().Pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(loaded.Canvas().Pixel(3, 2), clAqua);
}

TEST(Bitmap, AMissingOrBrokenFileLeavesThePicture) {
  TBitmap bitmap;
  bitmap.SetSize(3, 3);
  EXPECT_FALSE(bitmap.LoadFromFile(test_path("absent.bmp")));
  std::string broken = test_path("broken.bmp");
  FILE* f = fopen(broken.c_str(), "wb");
  fputs("BM not a picture", f);
  fclose(f);
  EXPECT_FALSE(bitmap.LoadFromFile(broken));
  // Both failures leave the 3 x 3 picture as it was.
  EXPECT_EQ(bitmap.Width(), 3);
}

}  // namespace
