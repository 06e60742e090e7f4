/*
 * These tests check the bridge between a job on a worker thread and the Qt windows. JobThread runs
 * a function away from the GUI thread, one job at a time, and emits Finished on the GUI thread.
 * QtUserInterface takes the job's progress text, status text, log viewer requests, busy pointer
 * and message boxes and hands them to the GUI thread as signals or modal calls. Progress arrives
 * in batches, so the fixture appends and counts each batch, and once a job has finished it calls
 * Flush to deliver anything still queued before the checks.
 */
#include "ui/qt_user_interface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <string>

#include "app/progress_window_model.h"
#include "base/text.h"
#include "ui/job_thread.h"
#include "ui/message_box.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::WaitFor;
using testing::WhenModalOpens;

// A job on the worker thread and the windows' side of it: what the progress window and the status
// line were given.
class QtUserInterfaceTest : public ::testing::Test {
 protected:
  QtUserInterfaceTest() {
    QObject::connect(&ui_, &QtUserInterface::ProgressTextArrived, [this](const std::string& t) {
      // Every batch must be delivered on the GUI thread, whichever thread appended the text.
      EXPECT_EQ(QThread::currentThread(), qApp->thread());
      progress_ += t;
      ++batches_;
    });
    QObject::connect(&ui_, &QtUserInterface::StatusTextChanged,
                     [this](const std::string& t) { status_ = t; });
    // Finished is handled on the GUI thread, so finished_ is a plain bool.
    QObject::connect(&jobs_, &JobThread::Finished, [this] { finished_ = true; });
  }

  // Runs `job` on the worker and lets events run until it has finished.
  void RunJob(std::function<void()> job) {
    finished_ = false;
    ASSERT_TRUE(jobs_.Start(std::move(job)));
    ASSERT_TRUE(WaitFor([this] { return finished_; }, 60000));
    // Text still queued after the last delivered batch is handed over now, before the test
    // compares.
    ui_.Flush();
  }

  QtUserInterface ui_;
  JobThread jobs_;
  std::string progress_;
  std::string status_;
  int batches_ = 0;
  bool finished_ = false;
};

TEST_F(QtUserInterfaceTest, MessageBoxAnsweredOnTheGuiThreadReturnsToTheJob) {
  // The answer is written on the worker and read on the GUI thread, hence atomic.
  std::atomic<int> answer = 0;
  std::string progress_when_asked;
  WhenModalOpens([&](QWidget& modal) {
    // Records what had arrived when the box opened, to show that earlier text is delivered first.
    progress_when_asked = progress_;
    auto& box = static_cast<MessageBox&>(modal);
    ASSERT_EQ(box.Button(1)->text(), "No");
    box.Button(1)->click();
  });
  RunJob([&] {
    ui_.AppendProgressText("Copying a.txt\r\n");
    // The call blocks the worker until the box on the GUI thread is answered, then returns No's
    // result.
    answer = ui_.ShowMessageBox("Overwrite?", engine::kYesNo, "");
  });
  EXPECT_EQ(answer, engine::kResultNo);
  EXPECT_EQ(progress_when_asked, "Copying a.txt\r\n") << "the text before the box shows first";
}

TEST_F(QtUserInterfaceTest, ProgressTextArrivesInOrderAndBatched) {
  constexpr int kLines = 5000;
  std::string sent;
  RunJob([&] {
    for (int i = 0; i < kLines; ++i) {
      const std::string line = "Copied file " + std::to_string(i) + "\r\n";
      sent += line;
      ui_.AppendProgressText(line);
    }
  });
  EXPECT_EQ(progress_, sent);
  // 5000 lines in fewer than 500 deliveries means appends are grouped rather than sent one by one.
  EXPECT_LT(batches_, kLines / 10);
}

TEST_F(QtUserInterfaceTest, AHundredThousandLinesKeepTheProgressWindowsText) {
  constexpr int kLines = 100000;
  app::ProgressWindowModel window;
  QObject::connect(&ui_, &QtUserInterface::ProgressTextArrived,
                   [&](const std::string& text) { window.Append(text); });
  std::string sent;
  RunJob([&] {
    for (int i = 0; i < kLines; ++i) {
      const std::string line = "Copied file " + std::to_string(i) + "\r\n";
      sent += line;
      ui_.AppendProgressText(line);
    }
  });
  // The window model keeps only the last kProgressCharacterLimit characters, so after 100000 lines
  // its text equals the tail of everything sent.
  EXPECT_EQ(window.Text(), base::KeepLastCharacters(sent, app::kProgressCharacterLimit));
  EXPECT_LT(batches_, kLines / 10);
}

TEST_F(QtUserInterfaceTest, StatusLineTakesTheLastTextOfABatch) {
  RunJob([&] {
    for (int i = 0; i < 1000; ++i) ui_.SetStatusText("Status " + std::to_string(i));
  });
  // Only the last status of the burst has to reach the line; earlier ones may be skipped.
  EXPECT_EQ(status_, "Status 999");
}

TEST_F(QtUserInterfaceTest, LogViewerFollowsTheTextBeforeIt) {
  std::string progress_at_hand_off;
  std::string viewer_text;
  QObject::connect(&ui_, &QtUserInterface::LogViewerRequested, [&](const std::string& text) {
    progress_at_hand_off = progress_;
    viewer_text = text;
  });
  RunJob([&] {
    ui_.AppendProgressText("JOB END\r\n");
    ui_.ShowLogViewer("the day's log");
  });
  ASSERT_TRUE(WaitFor([&] { return !viewer_text.empty(); }));
  EXPECT_EQ(viewer_text, "the day's log");
  // The viewer request is handled only after the progress text sent before it has arrived.
  EXPECT_EQ(progress_at_hand_off, "JOB END\r\n");
}

TEST_F(QtUserInterfaceTest, BusyPointerFollowsTheJob) {
  std::atomic<bool> busy_set = false;
  std::atomic<bool> may_end = false;
  ASSERT_TRUE(jobs_.Start([&] {
    ui_.SetBusyPointer(true);
    // busy_set tells the GUI side the pointer was requested; the loop that follows holds the job
    // open until may_end, so the pointer can be checked while the job runs.
    busy_set = true;
    while (!may_end) QThread::msleep(1);
    ui_.SetBusyPointer(false);
  }));
  ASSERT_TRUE(WaitFor([&] { return busy_set && QGuiApplication::overrideCursor() != nullptr; }));
  // The pointer requested from the worker is Qt's busy shape, applied on the GUI thread.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  may_end = true;
  ASSERT_TRUE(WaitFor([&] { return finished_; }));
  ui_.Flush();
  // Once the job has turned it off and pending work is flushed, no override remains.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtUserInterfaceTest, MainWindowVisibilityIsSeenFromTheJob) {
  QWidget main_window;
  ui_.SetMainWindow(&main_window);
  std::atomic<int> seen = -1;
  // MainWindowVisible is read from the worker: 0 before show, 1 after it, and 0 again after hide.
  RunJob([&] { seen = ui_.MainWindowVisible(); });
  EXPECT_EQ(seen, 0);
  main_window.show();
  RunJob([&] { seen = ui_.MainWindowVisible(); });
  EXPECT_EQ(seen, 1);
  main_window.hide();
  RunJob([&] { seen = ui_.MainWindowVisible(); });
  EXPECT_EQ(seen, 0);
  // Cleared because main_window is destroyed at the end of this test while ui_ lives on.
  ui_.SetMainWindow(nullptr);
}

TEST_F(QtUserInterfaceTest, StopRequestReachesTheJobAtItsNextBoundary) {
  std::atomic<int> files = 0;
  ASSERT_TRUE(jobs_.Start([&] {
    // A job that reads the request where it yields, between files.
    while (files < 1000000) {
      // The stop flag is read only here, once per pass, so the job ends at the boundary that
      // follows RequestStop.
      ui_.YieldToEvents();
      if (ui_.StopRequested()) return;
      ++files;
      QThread::usleep(100);
    }
  }));
  ASSERT_TRUE(WaitFor([&] { return files > 10; }));
  ui_.RequestStop();
  ASSERT_TRUE(WaitFor([&] { return finished_; }));
  // The loop ended long before its limit, so the request was seen.
  EXPECT_LT(files, 1000000);
  // The request stays set until it is cleared, and clearing it lets a later job run unstopped.
  ui_.ClearStopRequest();
  EXPECT_FALSE(ui_.StopRequested());
}

TEST(JobThreadTest, OneJobAtATimeAndFinishedOnTheGuiThread) {
  JobThread jobs;
  QThread* finished_on = nullptr;
  QObject::connect(&jobs, &JobThread::Finished, [&] { finished_on = QThread::currentThread(); });
  std::atomic<bool> release = false;
  QThread* ran_on = nullptr;
  ASSERT_TRUE(jobs.Start([&] {
    ran_on = QThread::currentThread();
    while (!release) QThread::msleep(1);
  }));
  EXPECT_TRUE(jobs.Running());
  // Start returns false while a job is running.
  EXPECT_FALSE(jobs.Start([] {})) << "a second job waits for the first";
  release = true;
  ASSERT_TRUE(WaitFor([&] { return finished_on != nullptr; }));
  // Finished is emitted on the GUI thread, although the job ran on another thread.
  EXPECT_EQ(finished_on, qApp->thread());
  EXPECT_NE(ran_on, qApp->thread());
  EXPECT_FALSE(jobs.Running());
  // Once the first job has finished, a new one is accepted.
  EXPECT_TRUE(jobs.Start([] {}));
  ASSERT_TRUE(WaitFor([&] { return !jobs.Running(); }));
}

}  // namespace
}  // namespace quillmere::ui
