#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "engine/job_context.h"
#include "ui/log_printing.h"

class QPlainTextEdit;
class QPushButton;
class QPrinter;

namespace quillmere::ui {

/// @brief The log viewer: a day's log in a text box that may be scrolled, selected and edited
/// (edits are never saved, but Copy Text and Print Text take the text as it stands), with Copy
/// Text, Print Text and Close. Not modal; kept above other windows while it is open; never
/// narrower than 6,000 twips. Escape closes it, and so does Enter on a button (in the text box
/// Enter breaks the line). Close follows app::CloseStepsFor: without AutoSync the window goes
/// (it deletes itself); with it, it is hidden, the post-job command runs again for the last
/// job and with ExitAfter the program ends.
class LogViewerWindow : public QDialog {
  Q_OBJECT

 public:
  /// Gives the printer to print on, or nothing with the failure filled.
  using PrinterSource = std::function<std::unique_ptr<QPrinter>(PrintFailure* failure)>;

  /// A viewer under `context` (reports, options, the last job's ChangeCount), kept above
  /// `owner` (the main window when nullptr); not shown yet. GUI thread only.
  explicit LogViewerWindow(engine::JobContext& context, QWidget* owner = nullptr);

  /// The text box's text.
  void SetLogText(const std::string& text);
  std::string LogText() const;

  /// Where Print Text prints; DefaultPrinter unless set (tests print to a PDF file).
  void SetPrinterSource(PrinterSource source) { printer_source_ = std::move(source); }
  /// What ends the program when Close runs with AutoSync and ExitAfter; unset, it quits the
  /// application's event loop.
  void SetEndProgram(std::function<void()> end_program) { end_program_ = std::move(end_program); }

  /// Copy Text: the text on the clipboard, then the report.
  void CopyText();
  /// Print Text: the printed lines on the printer, then the report of success or failure.
  void PrintText();
  /// Close, as the button, Escape and the window's close do it.
  void CloseWindow();

  QPlainTextEdit* TextBox() const { return text_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* CloseButton() const { return close_; }

 protected:
  /// Escape and the window's close.
  void reject() override;

 private:
  /// Reports `text` through the context, with the viewer no longer on top meanwhile, so the
  /// message box is not hidden behind it.
  void Report(const std::string& text);

  engine::JobContext& context_;
  PrinterSource printer_source_;
  std::function<void()> end_program_;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace quillmere::ui
