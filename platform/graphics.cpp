/*
 * Implements a canvas that paints with a QPainter on whatever image its target callback returns,
 * and a bitmap that owns one image plus a canvas bound to it. Every drawing call goes through
 * paint_on, which skips a missing or null image and runs the changed callback once the painter has
 * closed; a bitmap routes that callback to its OnChange. Loading reads the bytes itself, refuses
 * Windows bitmaps whose rows are short, and converts to 32-bit RGB; saving encodes BMP in memory
 * and writes it atomically.
 */
#include "platform/graphics.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include "platform/files.h"
#include "platform/qt_bridge.h"

TCanvas::TCanvas(std::function<QImage*()> target, std::function<void()> changed)
    : target_(std::move(target)), changed_(std::move(changed)) {}

namespace {

// Runs paint on a painter over the canvas image, when there is one.
template <class Paint>
void paint_on(const std::function<QImage*()>& target, const std::function<void()>& changed,
              Paint paint) {
  QImage* image = target ? target() : nullptr;
  if (!image || image->isNull()) return;
  {
    QPainter painter(image);
    paint(painter);
  }
  // The painter's scope has ended here, so the image is finished when listeners look at it;
  // nothing is reported when nothing was drawn.
  if (changed) changed();
}

}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  paint_on(target_, changed_, [&](QPainter& p) { p.drawImage(x, y, bitmap.image()); });
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
  Draw(x, y, picture.Bitmap());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  paint_on(target_, changed_, [&](QPainter& p) {
    QFont font = to_qfont(Font);
    QString s = to_qstring(text);
    QFontMetrics metrics(font);
    // The box spans the text's advance and the font's full height from (x, y), so the brush covers
    // ascent and descent; the text itself sits on the baseline at y + ascent.
    QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
    p.fillRect(box, to_qcolor(Brush.Color));
    p.setFont(font);
    p.setPen(to_qcolor(Font.Color));
    p.drawText(x, y + metrics.ascent(), s);
  });
}

void TCanvas::MoveTo(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

void TCanvas::LineTo(int x, int y) {
  // The pen moves even when there is no image to draw on, keeping later LineTo calls consistent.
  int x0 = pen_x_, y0 = pen_y_;
  pen_x_ = x;
  pen_y_ = y;
  paint_on(target_, changed_, [&](QPainter& p) {
    p.setPen(QPen(to_qcolor(Pen.Color), 1));
    p.drawLine(x0, y0, x, y);
  });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // Empty or inverted rectangles draw nothing and report no change.
  if (x2 <= x1 || y2 <= y1) return;
  paint_on(target_, changed_, [&](QPainter& p) {
    p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), to_qcolor(Brush.Color));
    p.setPen(QPen(to_qcolor(Pen.Color), 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel outline covers one pixel past the given size, so the frame is drawn one smaller:
    // for (0,0)..(10,5) it spans pixels 0..9 and 0..4.
    p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  });
}

TColor TCanvas::Pixel(int x, int y) const {
  QImage* image = target_ ? target_() : nullptr;
  // valid is false for a null image too, so an empty canvas reads as clBlack everywhere.
  if (!image || !image->valid(x, y)) return clBlack;
  return from_qrgb(image->pixel(x, y));
}

void TCanvas::CopyRect(int x, int y, const TCanvas& source, int left, int top, int width,
                       int height) {
  const QImage* from = source.target_ ? source.target_() : nullptr;
  if (!from || from->isNull()) return;
  paint_on(target_, changed_,
           [&](QPainter& p) { p.drawImage(x, y, *from, left, top, width, height); });
}

TBitmap::TBitmap()
    : image_(std::make_unique<QImage>()),
      canvas_([this] { return image_.get(); },
              [this] {
                if (OnChange) OnChange();
              }) {}

TBitmap::~TBitmap() = default;

namespace {

uint32_t le_bytes(const std::string& b, size_t at, int count) {
  uint32_t v = 0;
  // Little-endian: bytes 1 and 2 at at and at + 1 give 1 + 2 * 256 = 513.
  for (int i = 0; i < count; ++i) v |= uint32_t(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

// Whether a Windows bitmap holds every row its header announces: Qt takes a cut one and leaves
// the rows that are not there undefined. Compressed rows are Qt's to check.
bool bitmap_rows_complete(const std::string& b) {
  if (b.size() < 26) return false;
  const int64_t offset = le_bytes(b, 10, 4);
  const uint32_t header = le_bytes(b, 14, 4);
  int64_t width, height, bits;
  // A 12-byte header carries 16-bit width, height and bit count; any other header size is read
  // with 32-bit fields and a compression field at offset 30.
  if (header == 12) {
    width = le_bytes(b, 18, 2);
    height = le_bytes(b, 20, 2);
    bits = le_bytes(b, 24, 2);
  } else {
    if (b.size() < 34) return false;
    const uint32_t compression = le_bytes(b, 30, 4);
    if (compression != 0 && compression != 3) return true;
    width = static_cast<int32_t>(le_bytes(b, 18, 4));
    // A negative height stores rows top-down; its magnitude is the row count either way.
    height = std::abs(int64_t{static_cast<int32_t>(le_bytes(b, 22, 4))});
    bits = le_bytes(b, 28, 2);
  }
  // Beyond 2^16 pixels a side no picture of the program's could be meant.
  if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return false;
  // Rows are padded to 4 bytes: a 3-pixel 24-bit row takes (72 + 31) / 32 * 4 = 12 bytes.
  const int64_t row_bytes = (width * bits + 31) / 32 * 4;
  return offset + row_bytes * height <= int64_t(b.size());
}

}  // namespace

bool TBitmap::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!read_whole_file(path, bytes)) return false;
  // Only data starting with "BM" gets the row check; other formats go straight to Qt.
  if (bytes.compare(0, 2, "BM") == 0 && !bitmap_rows_complete(bytes)) return false;
  // Decoding into a separate image leaves the current picture untouched when the data is refused.
  QImage loaded;
  if (!loaded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(bytes.size())))
    return false;
  *image_ = loaded.convertToFormat(QImage::Format_RGB32);
  if (OnChange) OnChange();
  return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
  if (image_->isNull()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image_->save(&buffer, "BMP")) return false;
  return write_file_atomically(path, bytes.toStdString());
}

void TBitmap::Assign(const TBitmap& other) {
  *image_ = *other.image_;
  if (OnChange) OnChange();
}

void TBitmap::SetSize(int width, int height) {
  QImage sized(width, height, QImage::Format_RGB32);
  // The old picture is kept at the top-left corner, cropped or padded with white.
  sized.fill(Qt::white);
  if (!image_->isNull()) {
    QPainter p(&sized);
    p.drawImage(0, 0, *image_);
  }
  *image_ = sized;
  if (OnChange) OnChange();
}

int TBitmap::Width() const {
  return image_->width();
}
int TBitmap::Height() const {
  return image_->height();
}
bool TBitmap::Empty() const {
  return image_->isNull();
}
