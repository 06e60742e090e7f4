/*
 * Finds the desktop's default printer and prints log text on it, page by page, in a 10-point
 * fixed-pitch font. Every failure becomes a PrintFailure that carries kPrinterErrorNumber. Its
 * description names the output file, or the printer when no file is set.
 */
#include "ui/log_printing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/log_viewer_rules.h"
#include "ui/qt_text.h"

namespace quillmere::ui {
namespace {

constexpr int kPointSize = 10;

PrintFailure Failure(const QPrinter& printer, const std::string& what) {
  const QString name =
      printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  return {kPrinterErrorNumber, what + " (" + ToStdString(name) + ")"};
}

}  // namespace

std::unique_ptr<QPrinter> DefaultPrinter(PrintFailure* failure) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // A null QPrinterInfo means there is no default printer to use, so no QPrinter is built at all.
  if (info.isNull()) {
    *failure = {kPrinterErrorNumber, "No default printer is set up on this computer."};
    return nullptr;
  }
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!printer->isValid()) {
    *failure = {kPrinterErrorNumber,
                "The default printer " + ToStdString(info.printerName()) + " cannot be used."};
    return nullptr;
  }
  return printer;
}

std::optional<PrintFailure> PrintLogText(QPrinter& printer, const std::string& text) {
  printer.setDocName(QString::fromLatin1(app::kLogViewerCaption));
  QPainter painter;
  if (!painter.begin(&printer)) return Failure(printer, "The printer cannot be opened");
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(kPointSize);
  painter.setFont(font);
  const QFontMetrics metrics = painter.fontMetrics();
  // The page height is taken in device pixels, the same unit the painter draws in on this printer.
  const int page_height = printer.pageRect(QPrinter::DevicePixel).toRect().height();
  // drawText places text at its baseline, so the first line sits one ascent below the top of the
  // page.
  int baseline = metrics.ascent();
  for (const std::string& line : app::PrintedLines(text)) {
    // A new page starts when a line's descent would pass the bottom. With ascent 100, descent 30,
    // line spacing 140 and height 1000, the baselines fall at 100, 240 … 940 (940 + 30 = 970
    // fits). The next, 1080, does not fit and starts page two at 100.
    if (baseline + metrics.descent() > page_height) {
      if (!printer.newPage()) {
        // The painter is ended before returning so the document is closed even on failure.
        painter.end();
        return Failure(printer, "A new page could not be started");
      }
      baseline = metrics.ascent();
    }
    painter.drawText(0, baseline, ToQString(line));
    baseline += metrics.lineSpacing();
  }
  // A failed end and an error state on the printer are both reported, as the same failure.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return Failure(printer, "The document could not be finished");
  }
  return std::nullopt;
}

}  // namespace quillmere::ui
