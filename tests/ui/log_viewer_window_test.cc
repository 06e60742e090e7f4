/*
 * Checks LogViewerWindow: printing the log with cut lines and frame lines, errors from a failing
 * printer, copying, size and keys, closing during auto sync, and the openers that show a log file
 * or a job's log text. NewViewer creates each viewer on the heap with delete-on-close turned off
 * and keeps a QPointer to it; the fixture destructor deletes whatever is still alive. A printer
 * source that writes a PDF file replaces the real printer, and pdftotext and pdfinfo read the
 * result back.
 */
#include "ui/log_viewer_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include "app/log_viewer_rules.h"
#include "test_support/context_fixture.h"
#include "ui/pending_window_openers.h"
#include "ui/twips_metrics.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using quillmere::testing::ReadFile;
using quillmere::testing::RunCommand;
using quillmere::testing::WaitFor;
using quillmere::testing::WriteFile;

// True once `viewer` is gone; deferred deletions run only here outside an event loop.
bool Deleted(const QPointer<LogViewerWindow>& viewer) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return viewer.isNull();
}

class LogViewerWindowTest : public quillmere::testing::ContextTest {
 protected:
  // A viewer that prints into `pdf`, a PDF file.
  LogViewerWindow* NewViewer(const std::string& pdf = {}) {
    auto* viewer = new LogViewerWindow(*context_);
    // A plain close no longer deletes the window under the test; the tests that wait with Deleted
    // expect the window's own closing to remove it.
    viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!pdf.empty()) {
      // The source ignores the PrintFailure argument and always hands back a high resolution
      // printer writing a PDF to the given path.
      viewer->SetPrinterSource([pdf](PrintFailure*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        return printer;
      });
    }
    // If a viewer deletes itself the QPointer becomes null, and the destructor then deletes
    // nullptr, which does nothing.
    viewers_.emplace_back(viewer);
    return viewer;
  }

  // The text of `pdf` as pdftotext reads it with the layout kept, one string per line, the
  // page breaks and the blank lines between them left out.
  static std::vector<std::string> PdfLines(const std::string& pdf) {
    // pdftotext writes to standard output because of the trailing dash.
    std::string text;
    EXPECT_EQ(RunCommand("pdftotext -layout '" + pdf + "' -", &text), 0);
    std::vector<std::string> lines;
    std::string line;
    // Splits on newlines, drops empty lines and skips the form feeds that mark page breaks:
    // "a\n\fb\n\n" gives {"a", "b"}.
    for (const char c : text) {
      if (c == '\n') {
        if (!line.empty()) lines.push_back(line);
        line.clear();
      } else if (c != '\f') {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  ~LogViewerWindowTest() override {
    for (const QPointer<LogViewerWindow>& viewer : viewers_) delete viewer.data();
  }

  std::vector<QPointer<LogViewerWindow>> viewers_;
};

TEST_F(LogViewerWindowTest, PrintsTheCutLinesOnThePrinter) {
  // 150 characters: 70 a, 70 b and ten digits, which the print cuts into pieces of 70, 70 and 10.
  const std::string long_line = std::string(70, 'a') + std::string(70, 'b') + "0123456789";
  const std::string log =
      "01/31/2024 11:20:00 - JOB START: nightly\r\n\r\n" + long_line + "\r\n\r\n\r\nlast line";
  LogViewerWindow* viewer = NewViewer(dir_ / "log.pdf");
  viewer->SetLogText(log);
  viewer->PrintButton()->click();

  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back(), app::kLogPrintedNote);
  // Each log line is indented by five spaces between the start and end frame lines; since PdfLines
  // drops blank lines, this does not show whether the empty log lines were printed.
  EXPECT_EQ(
      PdfLines(dir_ / "log.pdf"),
      (std::vector<std::string>{
          "START OF DIRECTORY SYNCHRONIZATION LOG", "     01/31/2024 11:20:00 - JOB START: nightly",
          "     " + std::string(70, 'a'), "     " + std::string(70, 'b'), "     0123456789",
          "     last line", "END OF DIRECTORY SYNCHRONIZATION LOG"}));
}

TEST_F(LogViewerWindowTest, ALongLogGoesOnToFurtherPages) {
  std::string log;
  // The expected text is the start line, the 250 lines in order, then the end line.
  std::vector<std::string> expected = {app::kPrintStartLine};
  for (int i = 1; i <= 250; ++i) {
    log += "line " + std::to_string(i) + "\r\n";
    expected.push_back("     line " + std::to_string(i));
  }
  expected.emplace_back(app::kPrintEndLine);
  LogViewerWindow* viewer = NewViewer(dir_ / "long.pdf");
  viewer->SetLogText(log);
  viewer->PrintText();
  std::string pages;
  // sed keeps only the number after "Pages:" in pdfinfo's output.
  RunCommand("pdfinfo '" + dir_ / "long.pdf" + "' | sed -n 's/^Pages: *//p'", &pages);
  EXPECT_GT(std::stoi(pages), 1);
  // pdftotext measures the indent from the leftmost text of each page, so on the pages without
  // a frame line the five spaces are not there to see; the first test checks them.
  std::vector<std::string> read = PdfLines(dir_ / "long.pdf");
  for (std::vector<std::string>* lines : {&read, &expected}) {
    for (std::string& line : *lines) line.erase(0, line.find_first_not_of(' '));
  }
  EXPECT_EQ(read, expected);
}

TEST_F(LogViewerWindowTest, APrinterThatCannotPrintGivesTheErrorText) {
  // The directory does not exist, so the PDF cannot be written and printing fails.
  LogViewerWindow* viewer = NewViewer(dir_ / "no such directory/log.pdf");
  viewer->SetLogText("a line\r\n");
  viewer->PrintText();
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages.back().rfind("Error #482 while printing log\n", 0), 0u)
      << ui_.messages.back();
  // The wait cursor must be removed even when printing fails.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is normal again";

  // The printer the window prints on by itself: this machine's default. Without one, the same
  // text tells why.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists";
  // No PDF path means the viewer keeps its own printer source, the default printer.
  LogViewerWindow* plain = NewViewer();
  plain->PrintText();
  EXPECT_EQ(ui_.messages.back(),
            "Error #482 while printing log\nNo default printer is set up on this computer.");
}

TEST_F(LogViewerWindowTest, CopiesTheTextAsItStandsToTheClipboard) {
  LogViewerWindow* viewer = NewViewer();
  viewer->SetLogText("first\nsecond");
  // appendPlainText starts a new line, so the clipboard gets the loaded text, a newline and the
  // typed line.
  viewer->TextBox()->appendPlainText("typed by the user");
  viewer->CopyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "first\nsecond\ntyped by the user");
  EXPECT_EQ(ui_.messages.back(), "The log text has been copied to the clipboard");
  EXPECT_EQ(ui_.messages.back().find("Windows"), std::string::npos);
}

TEST_F(LogViewerWindowTest, KeepsOnTopAndNoNarrowerThan6000Twips) {
  LogViewerWindow* viewer = NewViewer();
  quillmere::testing::ShowAndActivate(*viewer);
  EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(viewer->windowTitle(), "Directory Synchronization Log");
  // 50 pixels is below the minimum; after the events run the width is clamped to 6000 twips in
  // pixels.
  viewer->resize(50, 300);
  QApplication::processEvents();
  EXPECT_EQ(viewer->width(), PixelsForTwips(*viewer, 6000));
  // The buttons stay below the text box and Close at the right under its edge.
  EXPECT_LT(viewer->TextBox()->geometry().bottom(), viewer->CloseButton()->geometry().top());
  EXPECT_EQ(viewer->CloseButton()->geometry().right(), viewer->TextBox()->geometry().right());
  EXPECT_LE(viewer->PrintButton()->geometry().right(), viewer->CloseButton()->geometry().left());
}

TEST_F(LogViewerWindowTest, EscapeAndEnterCloseIt) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    QPointer<LogViewerWindow> viewer = NewViewer();
    quillmere::testing::ShowAndActivate(*viewer);
    // Both keys are sent to the Close button, and each must end with the viewer deleted.
    QTest::keyClick(viewer->CloseButton(), key);
    EXPECT_TRUE(WaitFor([&] { return Deleted(viewer); })) << "key " << key;
  }
}

TEST_F(LogViewerWindowTest, CloseUnderAutoSyncRunsThePostJobCommandAgainAndEnds) {
  options().AutoSync = true;
  options().ExitAfter = true;
  options().SuccessCommand = "echo ran >> '" + dir_ / "runs.txt" + "'";
  options().SuccessDir = dir_.path();
  // A change count above zero, with auto sync and exit after, leads the close to run the success
  // command and end the program.
  context_->state.ChangeCount = 2;
  bool ended = false;
  QPointer<LogViewerWindow> viewer = NewViewer();
  viewer->SetEndProgram([&] { ended = true; });
  viewer->setWindowTitle("Nightly.quillmere2024-01-31");
  viewer->show();
  // The success command appends "ran" to runs.txt, so one run leaves exactly one line.
  viewer->CloseButton()->click();

  // Waiting allows the command to run outside this call; a second run would make the file differ.
  EXPECT_TRUE(WaitFor([&] { return ReadFile(dir_ / "runs.txt") == "ran\n"; }));
  EXPECT_TRUE(ended);
  QApplication::processEvents();
  // The close under auto sync only hides the window, and its caption stays as set.
  ASSERT_FALSE(viewer.isNull()) << "only hidden";
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), "Nightly.quillmere2024-01-31");
}

TEST_F(LogViewerWindowTest, OneViewerShowsTheLogFileItIsGiven) {
  WriteFile(dir_ / "home/LOGS/Nightly.quillmere2024-01-31.txt", "line one\r\nline two\r\n");
  ShowLogFileInViewer(nullptr, *context_, "Nightly.quillmere2024-01-31",
                      dir_ / "home/LOGS/Nightly.quillmere2024-01-31.txt");
  QPointer<LogViewerWindow> first;
  // The opener does not return the window, so it is found among the visible top-level widgets; the
  // last match wins.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<LogViewerWindow*>(widget); found && found->isVisible()) {
      first = found;
    }
  }
  ASSERT_FALSE(first.isNull());
  // Tracking it lets the fixture delete it if a check below fails before the close.
  viewers_.emplace_back(first);
  EXPECT_EQ(first->windowTitle(), "Nightly.quillmere2024-01-31");
  // The viewer shows the file with CRLF turned into LF.
  EXPECT_EQ(first->LogText(), "line one\nline two\n");

  // The job's hand-off keeps the caption and takes the new text into the same window.
  ShowLogViewerWindow(nullptr, *context_, "", "today's log");
  EXPECT_EQ(first->windowTitle(), "Nightly.quillmere2024-01-31");
  EXPECT_EQ(first->LogText(), "today's log");
  first->CloseWindow();
  // CloseWindow ends with the viewer deleted, which Deleted waits for.
  EXPECT_TRUE(WaitFor([&] { return Deleted(first); }));
}

}  // namespace
}  // namespace quillmere::ui
