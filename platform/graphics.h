// Colours, fonts, bitmaps and the canvas that draws into them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;

// A colour as the program writes it: 0x00BBGGRR.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xC0C0C0;

// A font; its size is in pixels.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;
  TColor Color = clBlack;
  bool Bold = false;
  bool operator==(const TFont&) const = default;
};

struct TPen {
  TColor Color = clBlack;
};

struct TBrush {
  TColor Color = clWhite;
};

class TBitmap;
class TPicture;

// Draws into an image that outlives paint events: a bitmap, a picture, a
// form's board area. Each call paints at once and schedules a repaint of the
// control that shows the image.
class TCanvas {
 public:
  // target gives the image to draw into (allocating it when needed);
  // changed is told after every drawing.
  TCanvas(std::function<QImage*()> target, std::function<void()> changed);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void Draw(int x, int y, const TBitmap& bitmap);
  void Draw(int x, int y, const TPicture& picture);
  // Writes text with Font, on a background of Brush.
  void TextOut(int x, int y, const std::string& text);
  void MoveTo(int x, int y);
  // A line with Pen from the pen position to (x, y), which becomes the pen position.
  void LineTo(int x, int y);
  // Fills (x1, y1)..(x2 - 1, y2 - 1) with Brush and frames it with Pen.
  void Rectangle(int x1, int y1, int x2, int y2);
  // The colour of one pixel, clBlack outside the image.
  TColor Pixel(int x, int y) const;
  // Draws the width x height pixels of source at (left, top) with their corner at (x, y).
  void CopyRect(int x, int y, const TCanvas& source, int left, int top, int width, int height);

 private:
  std::function<QImage*()> target_;
  std::function<void()> changed_;
  int pen_x_ = 0;
  int pen_y_ = 0;
};

// A picture in memory, loaded from and saved to Windows bitmap files.
class TBitmap {
 public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Replaces the picture by the file's; false (and nothing changed) when the
  // file is missing or not a picture, or a Windows bitmap without all of its
  // rows. Names are matched without regard to case.
  bool LoadFromFile(const std::string& path);
  // Writes a Windows bitmap; false when the file cannot be written.
  bool SaveToFile(const std::string& path) const;
  void Assign(const TBitmap& other);
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;
  bool Empty() const;
  TCanvas& Canvas() { return canvas_; }

  QImage& image() { return *image_; }
  const QImage& image() const { return *image_; }
  // Told after every change of the picture.
  std::function<void()> OnChange;

 private:
  std::unique_ptr<QImage> image_;
  TCanvas canvas_;
};

// The picture of an image control: one bitmap.
class TPicture {
 public:
  bool LoadFromFile(const std::string& path) { return bitmap_.LoadFromFile(path); }
  bool SaveToFile(const std::string& path) const { return bitmap_.SaveToFile(path); }
  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }

 private:
  TBitmap bitmap_;
};
