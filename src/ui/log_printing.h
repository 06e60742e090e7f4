#pragma once

#include <memory>
#include <optional>
#include <string>

class QPrinter;

namespace quillmere::ui {

/// Why printing failed: a number and a description for the report.
struct PrintFailure {
  int number = 0;
  std::string description;
};

/// The number of every printing failure (the printer could not be found, opened or written).
inline constexpr int kPrinterErrorNumber = 482;

/// The desktop's default printer, ready to print; nothing, and `failure` filled, when there is
/// none (no print service, or no printer set up as the default).
std::unique_ptr<QPrinter> DefaultPrinter(PrintFailure* failure);

/// Prints app::PrintedLines(`text`) on `printer` in a fixed-pitch font, as one document with as
/// many pages as it takes. Nothing when the document went to the printer; the failure when it
/// could not be started, a page could not be added or the document could not be finished.
std::optional<PrintFailure> PrintLogText(QPrinter& printer, const std::string& text);

}  // namespace quillmere::ui
