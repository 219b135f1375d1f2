#include "platform/printing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/internal.h"
#include "platform/qt_bridge.h"

QPrinter& shared_printer() {
  static QPrinter printer;
  return printer;
}

bool print_text_lines(const std::vector<std::string>& lines) {
  SeamState& seam = seam_state();
  QPrinter& printer = shared_printer();
  if (seam.on) {
    seam.printed.insert(seam.printed.end(), lines.begin(), lines.end());
    if (seam.print_file.empty()) return true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(to_qstring(seam.print_file));
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPointSize(10);
  painter.setFont(font);
  QFontMetrics metrics(font, &printer);
  int line_height = metrics.lineSpacing();
  int page_height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  int y = metrics.ascent();
  for (const std::string& line : lines) {
    if (y > page_height) {
      if (!printer.newPage()) {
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

PrintTarget print_target() {
  const QPrinter& printer = shared_printer();
  return {to_std(printer.outputFileName()), to_std(printer.printerName())};
}
