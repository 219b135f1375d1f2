#include "platform/printing.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>

#include "base/durable_files.h"
#include "platform/internal.h"
#include "platform/qt_bridge.h"

QPrinter& shared_printer() {
  static QPrinter printer;
  return printer;
}

namespace {

// 15 mm, and a millimetre for glyphs that reach beyond the font's ascent and descent.
constexpr qreal kMarginMillimetres = 16;
constexpr qreal kPointSize = 10;
constexpr qreal kSmallestPointSize = 7;

// The layout with margins of at least kMarginMillimetres, and never inside the printer's own.
QPageLayout printout_layout(QPageLayout layout) {
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF now = layout.margins();
  const QMarginsF least = layout.minimumMargins();
  auto side = [](qreal a, qreal b) { return std::max({a, b, kMarginMillimetres}); };
  layout.setMargins(QMarginsF(side(now.left(), least.left()), side(now.top(), least.top()),
                              side(now.right(), least.right()),
                              side(now.bottom(), least.bottom())));
  return layout;
}

// The fixed-pitch font at the largest size, down to kSmallestPointSize, at which every line fits
// the width.
QFont printout_font(const QStringList& lines, int width, QPaintDevice* device) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  for (qreal size = kPointSize; size >= kSmallestPointSize; size -= 0.5) {
    font.setPointSizeF(size);
    const QFontMetrics metrics(font, device);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest <= width) break;
  }
  return font;
}

// A line too wide even in the smallest font goes on over the next lines: cut after the last blank
// that fits, or where it must.
QStringList fitted_pieces(QString line, const QFontMetrics& metrics, int width) {
  QStringList pieces;
  while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
    int fit = 1;
    while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= width) ++fit;
    const int blank = line.lastIndexOf(QLatin1Char(' '), fit - 1);
    const int cut = blank > 0 ? blank + 1 : fit;
    pieces.append(line.left(cut));
    line.remove(0, cut);
  }
  pieces.append(line);
  return pieces;
}

// Draws the lines inside the page's margins, as many whole lines to a page as it holds; false
// when a painter cannot be begun on the device or a page cannot be begun or ended.
bool paint_lines(QPagedPaintDevice& device, int resolution, const std::vector<std::string>& lines) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect page = device.pageLayout().paintRectPixels(resolution);
  QStringList texts;
  for (const std::string& line : lines) texts.append(to_qstring(line));
  const QFont font = printout_font(texts, page.width(), &device);
  painter.setFont(font);
  const QFontMetrics metrics(font, &device);
  const int line_height = metrics.lineSpacing();
  const int lines_per_page = std::max(1, (page.height() - metrics.height()) / line_height + 1);
  int on_page = 0;
  for (const QString& text : texts) {
    for (const QString& piece : fitted_pieces(text, metrics, page.width())) {
      if (on_page == lines_per_page) {
        if (!device.newPage()) {
          painter.end();
          return false;
        }
        on_page = 0;
      }
      painter.drawText(0, on_page * line_height + metrics.ascent(), piece);
      ++on_page;
    }
  }
  return painter.end();
}

}  // namespace

bool print_text_lines(const std::vector<std::string>& lines) {
  SeamState& seam = seam_state();
  QPrinter& printer = shared_printer();
  if (seam.on) {
    seam.printed.insert(seam.printed.end(), lines.begin(), lines.end());
    if (seam.print_file.empty()) return true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(to_qstring(seam.print_file));
  }
  printer.setPageLayout(printout_layout(printer.pageLayout()));
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
    return paint_lines(printer, printer.resolution(), lines);
  // A print to a file is made in memory and saved as every file is: a failure is seen, and the
  // old file stays until the new one is whole.
  QBuffer pdf_bytes;
  pdf_bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&pdf_bytes);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(printer.resolution());
    if (!paint_lines(pdf, pdf.resolution(), lines)) return false;
  }
  return write_file_atomically(to_std(printer.outputFileName()), pdf_bytes.data().toStdString());
}

PrintTarget print_target() {
  const QPrinter& printer = shared_printer();
  return {to_std(printer.outputFileName()), to_std(printer.printerName())};
}
