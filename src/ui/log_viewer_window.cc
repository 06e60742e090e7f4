/*
 * Builds the non-modal log viewer: a fixed-pitch text box without line wrapping, above Copy Text,
 * Print Text and Close, sized in twips and kept on top. Copy and Print read the box's current text
 * and report through the job context, dropping the on-top state while the report shows. Closing
 * asks app::CloseStepsFor what to do with the options: hide the window and delete it, or hide it,
 * run the post-job command again and possibly end the program.
 */
#include "ui/log_viewer_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/log_viewer_rules.h"
#include "engine/job_runner.h"
#include "engine/reporting.h"
#include "ui/dialog_owner.h"
#include "ui/qt_text.h"
#include "ui/twips_metrics.h"
#include "ui/window_stacking.h"

namespace quillmere::ui {
namespace {

using Measures = app::LogViewerMeasures;

}  // namespace

LogViewerWindow::LogViewerWindow(engine::JobContext& context, QWidget* owner)
    : QDialog(OwnerOrMainWindow(owner), Qt::Window | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                            Qt::WindowCloseButtonHint),
      context_(context),
      printer_source_(DefaultPrinter) {
  setWindowTitle(QString::fromLatin1(app::kLogViewerCaption));
  setModal(false);

  text_ = new QPlainTextEdit(this);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Log lines line up in columns.
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  const auto make_button = [this](const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    // Each button grows to at least the measured size, but never below what its caption needs.
    button->setMinimumSize(button->sizeHint().expandedTo(
        PixelSize(*this, Measures::kButtonWidth, Measures::kButtonHeight)));
    return button;
  };
  copy_ = make_button("Copy Text");
  print_ = make_button("Print Text");
  close_ = make_button("Close");
  // Enter presses Close from the buttons; the text box keeps Enter for its line breaks.
  copy_->setAutoDefault(false);
  print_->setAutoDefault(false);
  close_->setDefault(true);
  connect(copy_, &QPushButton::clicked, this, &LogViewerWindow::CopyText);
  connect(print_, &QPushButton::clicked, this, &LogViewerWindow::PrintText);
  connect(close_, &QPushButton::clicked, this, &LogViewerWindow::CloseWindow);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(PixelsForTwips(*this, Measures::kButtonGap));
  buttons->addWidget(copy_);
  buttons->addWidget(print_);
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* column = new QVBoxLayout(this);
  const int side = PixelsForTwips(*this, Measures::kTextLeft);
  column->setContentsMargins(side, PixelsForTwips(*this, Measures::kTextTop), side, side);
  column->setSpacing(PixelsForTwips(*this, Measures::kTextToButtons));
  column->addWidget(text_, 1);
  column->addLayout(buttons);

  setMinimumWidth(PixelsForTwips(*this, Measures::kMinimumWidth));
  resize(PixelSize(*this, Measures::kWidth, Measures::kHeight));
  // With the focus on Close, its default role makes Enter close the window at once.
  close_->setFocus();
  // FormOnTop comes last, after the size and layout are set, and Report sets it again after each
  // message.
  FormOnTop(*this);
}

void LogViewerWindow::SetLogText(const std::string& text) { text_->setPlainText(ToQString(text)); }

std::string LogViewerWindow::LogText() const { return ToStdString(text_->toPlainText()); }

void LogViewerWindow::CopyText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text_->toPlainText());
  Report(app::kLogCopiedNote);
}

void LogViewerWindow::PrintText() {
  // The wait cursor covers finding the printer as well as printing. It is restored before Report,
  // so the message box shows the normal cursor.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  PrintFailure failure;
  std::optional<PrintFailure> outcome;
  // failure is read only when the source returns no printer. Otherwise outcome comes from
  // PrintLogText and is empty on success.
  if (std::unique_ptr<QPrinter> printer = printer_source_(&failure)) {
    outcome = PrintLogText(*printer, LogText());
  } else {
    outcome = failure;
  }
  QGuiApplication::restoreOverrideCursor();
  Report(outcome ? app::PrintFailureText(outcome->number, outcome->description)
                 : app::kLogPrintedNote);
}

void LogViewerWindow::CloseWindow() {
  // The steps are worked out from the options before anything else changes.
  const app::LogViewerCloseSteps steps = app::CloseStepsFor(context_.options);
  hide();
  if (steps.unload) {
    // deleteLater, because this runs inside the window's own slot or reject; nothing after this
    // line touches the window.
    deleteLater();
    return;
  }
  // context_.state.ChangeCount is the last job's count, so the command runs again as it did after
  // that job.
  if (steps.run_post_job_command) engine::RunPostJobCommand(context_, context_.state.ChangeCount);
  if (steps.end_program) {
    if (end_program_) {
      end_program_();
    } else {
      // Returning 0 from the event loop is the way out when no end_program_ has been set.
      QCoreApplication::exit(0);
    }
  }
}

void LogViewerWindow::reject() { CloseWindow(); }

void LogViewerWindow::Report(const std::string& text) {
  // The viewer leaves the top while the report is shown, and goes back on top only if it is still
  // visible, since a close may have hidden it meanwhile.
  FormNotOnTop(*this);
  engine::ReportStatus(context_, text);
  if (isVisible()) FormOnTop(*this);
}

}  // namespace quillmere::ui
