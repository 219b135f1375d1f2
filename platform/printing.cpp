#include "platform/printing.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "base/durable_files.h"
#include "platform/internal.h"
#include "platform/qt_bridge.h"

QPrinter& shared_printer() {
  static QPrinter printer;
  return printer;
}

namespace {

// Draws the lines on device, page after page, in a fixed-pitch font; false when a painter cannot
// be begun on it or a page cannot be begun or ended.
bool paint_lines(QPagedPaintDevice& device, int resolution, const std::vector<std::string>& lines) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPointSize(10);
  painter.setFont(font);
  QFontMetrics metrics(font, &device);
  const int line_height = metrics.lineSpacing();
  const int page_height = device.pageLayout().paintRectPixels(resolution).height();
  int y = metrics.ascent();
  for (const std::string& line : lines) {
    if (y > page_height) {
      if (!device.newPage()) {
        painter.end();
        return false;
      }
      y = metrics.ascent();
    }
    painter.drawText(0, y, to_qstring(line));
    y += line_height;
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
