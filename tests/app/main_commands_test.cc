#include "app/main_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/switch_table.h"
#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

// A message box that can run something while it is open, as the window's event loop does.
struct InterleavingUi : engine::HeadlessUi {
  int ShowMessageBox(const std::string& prompt, int flags, const std::string& title) override {
    if (while_open) while_open();
    return HeadlessUi::ShowMessageBox(prompt, flags, title);
  }
  std::function<void()> while_open;
};

// Stands in for the desktop: the clipboard and ending the process cannot be done from a test,
// so they are recorded; a job runs on the spot, on its own context, as the job thread will.
struct RecordingHost : CommandHost {
  void StartJob(const engine::JobOptions& options) override { started.push_back(options); }
  void CancelJob() override { ++cancels; }
  void PutOnClipboard(const std::string& text) override { clipboard = text; }
  void ShowProgressWindow(bool created) override { shown.push_back(created); }
  void EndProcess(int status) override { ended.push_back(status); }
  std::vector<engine::JobOptions> started;
  int cancels = 0;
  std::string clipboard;
  std::vector<bool> shown;
  std::vector<int> ended;
};

struct FocusCounter : OptionsFormListener {
  void ControlChanged(FormControl) override {}
  void LayoutRefreshRequested() override {}
  void FocusSyncRequested() override { ++focus; }
  int focus = 0;
};

class MainCommandsTest : public testing::ContextTest {
 protected:
  MainCommandsTest() {
    ui2_.echo_messages = false;
    context_ = std::make_unique<engine::JobContext>(
        engine::ProgramLocation{Home(), "quillmere", Home() + "/quillmere"}, ui2_, clock_);
    context_->StartDir = dir_.path() + "/";
    form_ = std::make_unique<OptionsForm>(*context_);
    form_->SetListener(&focus_);
    logs_ = std::make_unique<LogList>(*context_, *form_);
    commands_ = std::make_unique<MainCommands>(*context_, *form_, *logs_, progress_, host_);
  }

  // Runs the job the host was given on a context of its own, then reports the end.
  void RunStartedJob() {
    ASSERT_FALSE(host_.started.empty());
    engine::HeadlessUi job_ui;
    job_ui.echo_messages = false;
    engine::JobContext job(context_->program, job_ui, clock_);
    job.StartDir = context_->StartDir;
    job.options = host_.started.back();
    job.log.LogActivity = job.options.LogToFile;
    job.log.FileNameBase = job.options.ProfileName;
    const engine::JobOutcome outcome = engine::RunJob(job, OptionsToCommandLine(job));
    progress_.Append(job_ui.progress_text);
    commands_->JobFinished(outcome, job.state.MailFailed);
  }

  InterleavingUi ui2_;
  FocusCounter focus_;
  RecordingHost host_;
  ProgressWindowModel progress_;
  std::unique_ptr<OptionsForm> form_;
  std::unique_ptr<LogList> logs_;
  std::unique_ptr<MainCommands> commands_;
};

TEST_F(MainCommandsTest, SyncRunsAJobOnACopyOfTheOptions) {
  WriteFile(dir_ / "src/a.txt", "alpha");
  testing::MakeDirs(dir_ / "dst");
  context_->options.SourceDir = dir_ / "src/";
  context_->options.DestDir = dir_ / "dst/";
  context_->options.LogToFile = true;
  progress_.Append("old job\r\n");
  logs_->Refresh();
  ASSERT_TRUE(logs_->Names().empty());

  commands_->SyncClicked();
  EXPECT_EQ(progress_.Text(), "");
  EXPECT_FALSE(commands_->SyncVisible());
  EXPECT_TRUE(commands_->BusyIndicatorVisible());
  EXPECT_EQ(ui2_.status_text, kSynchronisingStatus);
  ASSERT_EQ(host_.started.size(), 1u);

  // Changes in the window during the job belong to the next job.
  context_->options.SourceDir = "/elsewhere/";
  commands_->SyncClicked();  // Sync is hidden: nothing starts
  EXPECT_EQ(host_.started.size(), 1u);

  RunStartedJob();
  EXPECT_EQ(ReadFile(dir_ / "dst/a.txt"), "alpha");
  EXPECT_TRUE(commands_->SyncVisible());
  EXPECT_FALSE(commands_->BusyIndicatorVisible());
  EXPECT_GE(focus_.focus, 1);
  EXPECT_NE(progress_.Text().find("JOB END"), std::string::npos);
  // The log the job created is listed without a Refresh.
  EXPECT_EQ(logs_->Names().size(), 1u);
  EXPECT_TRUE(host_.ended.empty());
}

TEST_F(MainCommandsTest, ExitAfterEndsTheProcessWithTheJobsStatus) {
  struct Case {
    engine::JobOutcome outcome;
    bool mail_failed;
    int status;
  };
  const Case cases[] = {{engine::JobOutcome::kSucceeded, false, 0},
                        {engine::JobOutcome::kFailed, false, 1},
                        {engine::JobOutcome::kSucceeded, true, 1}};
  for (const Case& c : cases) {
    host_.ended.clear();
    context_->options.ExitAfter = true;
    commands_->SyncClicked();
    context_->options.ExitAfter = false;  // unticked during the job: the job's copy decides
    commands_->JobFinished(c.outcome, c.mail_failed);
    EXPECT_EQ(host_.ended, std::vector<int>{c.status});
    // The test's process lives on: let the model forget the job.
    context_->options.ExitAfter = false;
    commands_->SyncClicked();
    commands_->JobFinished(engine::JobOutcome::kSucceeded, false);
  }
}

TEST_F(MainCommandsTest, StopAsksAndCancelsOnlyARunningJob) {
  commands_->StopClicked();
  EXPECT_TRUE(ui2_.messages.empty());
  commands_->SyncClicked();
  ui2_.QueueAnswer(engine::kResultNo);
  commands_->StopClicked();
  EXPECT_EQ(host_.cancels, 0);
  ui2_.QueueAnswer(engine::kResultYes);
  commands_->StopClicked();
  EXPECT_EQ(host_.cancels, 1);
  EXPECT_EQ(ui2_.messages, std::vector<std::string>(2, "Stop the running job?"));
  EXPECT_EQ(ui2_.message_flags, std::vector<int>(2, 36));
}

// The question stays open while the job goes on; a job that ends meanwhile must not have its
// cancel flag set on the way out, where the next job would find it.
TEST_F(MainCommandsTest, AJobThatEndsWhileStopIsAskedIsNotCancelled) {
  commands_->SyncClicked();
  ui2_.while_open = [this] { commands_->JobFinished(engine::JobOutcome::kSucceeded, false); };
  ui2_.QueueAnswer(engine::kResultYes);
  commands_->StopClicked();
  EXPECT_EQ(host_.cancels, 0);
}

TEST_F(MainCommandsTest, CmdLinePutsTheFullCommandOnTheClipboard) {
  context_->options.SourceDir = "/s/";
  context_->options.DestDir = "/d/";
  context_->options.SubDirs = true;
  commands_->CmdLineClicked();
  EXPECT_EQ(host_.clipboard, "\"" + Home() + "/quillmere\"" + R"( /SRC:"/s/" /DST:"/d/" /A /D)");
  EXPECT_EQ(ui2_.messages,
            std::vector<std::string>{"The command line to run this synchronization job has been "
                                     "added to the clipboard."});
  EXPECT_EQ(ui2_.message_flags, std::vector<int>{0});
  EXPECT_EQ(focus_.focus, 1);
}

TEST_F(MainCommandsTest, WindowsNotYetThereSayIt) {
  commands_->ConfigEmailClicked();
  EXPECT_EQ(ui2_.status_text, NotAvailableNote(PendingWindow::kMailSettings));
  commands_->HelpClicked();
  EXPECT_EQ(ui2_.status_text, NotAvailableNote(PendingWindow::kHelp));
  EXPECT_EQ(focus_.focus, 2);
  EXPECT_TRUE(ui2_.messages.empty());

  int opened = 0;
  commands_->connections.open_mail_settings = [&] { ++opened; };
  commands_->connections.show_help = [&] { opened += 10; };
  ui2_.status_text.clear();
  commands_->ConfigEmailClicked();
  commands_->HelpClicked();
  EXPECT_EQ(opened, 11);
  EXPECT_EQ(ui2_.status_text, "");
}

TEST_F(MainCommandsTest, ProgressShowsTheWindowPlacedOnlyWhenNew) {
  commands_->ProgressClicked();
  commands_->ProgressClicked();
  EXPECT_EQ(host_.shown, (std::vector<bool>{true, false}));
  EXPECT_TRUE(progress_.Visible());
  progress_.CloseBox();
  commands_->ProgressClicked();
  EXPECT_EQ(host_.shown.back(), true);
}

TEST_F(MainCommandsTest, ExitEndsTheProcessEvenDuringAJob) {
  commands_->SyncClicked();
  commands_->ExitClicked();
  EXPECT_EQ(host_.ended, std::vector<int>{0});
}

}  // namespace
}  // namespace quillmere::app
