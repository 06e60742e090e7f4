/*
 * Tests the job runner's text helpers and whole jobs run through the context fixture. Each job
 * test writes files under the fixture's temporary directory and sets options. It then calls RunJob
 * and checks the resulting trees, the progress text, the state counters, and any commands, mail or
 * log viewer the job triggers. Post-job commands run detached, so their effects are polled with
 * WaitFor. Two tests build their own JobContext around a UI whose Stop request fires after a set
 * number of files.
 */
#include "engine/job_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/directory.h"
#include "test_support/context_fixture.h"

namespace quillmere::engine {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

TEST(FormatRunTimeTest, Table) {
  struct Case {
    std::int32_t seconds;
    std::string text;
  };
  // Zero seconds reads "< 1 second", and the remaining seconds part does the same, as 120 shows.
  // Units stay plural for a count of 1. Zero days, hours or minutes are left out: 3600 gives "1
  // hours < 1 second". 90061 is 86400 + 3600 + 60 + 1, which gives one of each unit.
  const Case cases[] = {{0, "< 1 second"},
                        {75, "1 minutes 15 seconds"},
                        {120, "2 minutes < 1 second"},
                        {3600, "1 hours < 1 second"},
                        {90061, "1 days 1 hours 1 minutes 1 seconds"}};
  for (const Case& c : cases) EXPECT_EQ(FormatRunTime(c.seconds), c.text) << c.seconds;
}

TEST(SplitDestinationsTest, BlankEntriesAreSkipped) {
  // Entries split on ';' are trimmed, blank ones are dropped, and a space inside an entry is kept.
  EXPECT_EQ(SplitDestinations("/a; ;/b;"), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(SplitDestinations(""), std::vector<std::string>{});
  EXPECT_EQ(SplitDestinations(" /x y "), std::vector<std::string>{"/x y"});
}

class JobRunnerTest : public testing::ContextTest {
 protected:
  // Every job test starts from an existing empty src directory, with a silent job so no message
  // box waits for an answer.
  void SetUp() override {
    testing::MakeDirs(dir_ / "src");
    options().SourceDir = dir_ / "src";
    options().Silent = true;
    options().AutoSync = true;
  }
  // The text passed here is the job's command line, which appears verbatim in the "JOB START"
  // line, such as "(  /options )".
  JobOutcome Run() { return RunJob(*context_, " /options"); }

  /// Waits (bounded) for a file a detached command writes.
  bool WaitFor(const std::string& path) {
    // Polls at most 200 times at 20 ms, about four seconds, because post-job commands are started
    // without being waited for.
    for (int i = 0; i < 200 && !Exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Exists(path);
  }
};

TEST_F(JobRunnerTest, LinesInOrderAcrossDestinations) {
  WriteFile(dir_ / "src/a.txt", "a");
  // A blank entry and a trailing ';' are skipped, so the job has exactly two destinations.
  options().DestDir = dir_ / "one; ;" + dir_ / "two;";
  options().ProfileName = "p";
  EXPECT_EQ(Run(), JobOutcome::kSucceeded);
  EXPECT_EQ(ReadFile(dir_ / "one/a.txt"), "a");
  EXPECT_EQ(ReadFile(dir_ / "two/a.txt"), "a");
  // The job must leave the option string as written, even though it splits it for processing.
  EXPECT_EQ(options().DestDir, dir_ / "one; ;" + dir_ / "two;");
  // The profile name becomes the log file name base.
  EXPECT_EQ(context_->log.FileNameBase, "p");
  const std::string src = options().SourceDir;
  // One PROCESSING line is written per destination, in the order they were listed, between the
  // single start and end lines.
  EXPECT_EQ(ui_.progress_text,
            "JOB START: p (  /options )\r\n"
            "PROCESSING: p ( " +
                src + ">>" + dir_ / "one" +
                " )\r\n"
                "PROCESSING: p ( " +
                src + ">>" + dir_ / "two" +
                " )\r\n"
                "JOB END: p (Job Run Time: < 1 second)\r\n");
  // No temporary log is made when the results are not mailed.
  EXPECT_TRUE(context_->state.TempLogPath.empty());
}

TEST_F(JobRunnerTest, SameDirectoryIsAnErrorExactlyAsWritten) {
  // The trailing slash does not hide that the destination is the source.
  options().DestDir = dir_ / "src/";
  EXPECT_EQ(Run(), JobOutcome::kFailed);
  EXPECT_NE(ui_.progress_text.find("ERROR - same source and destination directory\r\n"),
            std::string::npos);
}

// Root lists every directory, so the job runs as an unprivileged user when the tests run as
// root.
TEST_F(JobRunnerTest, BadSourceIsReported) {
  ::chmod((dir_ / "src").c_str(), 0);
  // The job runs as a separate process, and RunCommand's result of 1 is the exit status expected
  // for a failed job.
  const std::string prefix = testing::UnprivilegedPrefix(dir_.path());
  EXPECT_EQ(
      testing::RunCommand("cd '" + dir_.path() + "' && QUILLMERE_HOME='" + Home() + "' " + prefix +
                          QUILLMERE_EXECUTABLE + " /S /X /A /L /SRC:src /DST:dst 2>/dev/null"),
      1);
  EXPECT_NE(DailyLogs().find("BAD SOURCE (src) Permission denied"), std::string::npos);
}

TEST_F(JobRunnerTest, TwoWayAddsBothPasses) {
  WriteFile(dir_ / "src/a.txt", "a");
  WriteFile(dir_ / "src/b.txt", "b");
  WriteFile(dir_ / "dst/c.txt", "c");
  options().DestDir = dir_ / "dst";
  options().TwoWay = true;
  EXPECT_EQ(Run(), JobOutcome::kSucceeded);
  // Two files copied forward plus c.txt copied back to the source make three changes.
  EXPECT_EQ(context_->state.ChangeCount, 3);
  EXPECT_EQ(ReadFile(dir_ / "src/c.txt"), "c");
}

TEST_F(JobRunnerTest, PostJobCommandFollowsTheLastDestinationsCount) {
  WriteFile(dir_ / "src/a.txt", "a");
  // The same destination twice: by the time the last pass runs, the first has already copied
  // a.txt. The test expects only the failure command to run. The quoted name with a space checks
  // that the command text reaches the shell intact.
  options().DestDir = dir_ / "one;" + dir_ / "one";
  options().SuccessCommand = "touch succeeded";
  options().SuccessDir = dir_.path();
  options().FailCommand = "touch \"failed here\"";
  options().FailDir = dir_.path();
  Run();
  EXPECT_TRUE(WaitFor(dir_ / "failed here"));
  EXPECT_FALSE(Exists(dir_ / "succeeded"));
}

TEST_F(JobRunnerTest, MailBodyHoldsTheJobButNotTheSendingLine) {
  // Records the subject and body instead of sending mail.
  class Capture : public ReportMailer {
   public:
    bool Send(const std::string& s, const std::string& b) override {
      subject = s, body = b;
      return true;
    }
    std::string subject, body;
  } mailer;
  context_->mailer = &mailer;
  options().EmailResults = true;
  options().DestDir = dir_ / "dst";
  Run();
  EXPECT_EQ(mailer.subject, "Synchronization Report");
  EXPECT_TRUE(mailer.body.find("  JOB START: ") != std::string::npos);
  EXPECT_TRUE(mailer.body.find("  JOB END: ") != std::string::npos);
  // "Sending Email..." is shown in the progress text but is not part of the mailed body.
  EXPECT_EQ(mailer.body.find("Sending Email..."), std::string::npos);
  EXPECT_NE(ui_.progress_text.find("Sending Email...\r\n"), std::string::npos);
}

// The viewer opens only for a job that logs to a file and is not silent. The log is empty here, so
// the viewer shows the empty-log text.
TEST_F(JobRunnerTest, LogViewerOnlyForInteractiveLoggedJobs) {
  options().DestDir = dir_ / "dst";
  options().LogToFile = true;
  Run();
  EXPECT_EQ(ui_.log_viewer_text, "");
  options().Silent = false;
  Run();
  EXPECT_EQ(ui_.log_viewer_text, "Log file is empty.");
}

TEST_F(JobRunnerTest, SourceInsideItsDestinationIsNeverCleaned) {
  // The destination is the source's parent (or grandparent), named directly or through a link:
  // the clean phase once took the source for an extra directory and deleted it.
  struct Case {
    std::string source, destination;
  };
  // Each case puts the source one or two levels below the destination, sometimes through a
  // symlink. CleanDest with SubDirs must leave the source tree intact.
  const Case cases[] = {{"data/sub", "data"},
                        {"data/a/b", "data"},
                        {"data/sub", "link-to-data"},
                        {"link-to-sub", "data"}};
  options().SubDirs = true;
  options().CleanDest = true;
  for (const Case& c : cases) {
    // The trees and links are removed and rebuilt so that each case starts from the same files.
    testing::RunCommand("rm -rf '" + (dir_ / "data") + "' '" + (dir_ / "link-to-data") + "' '" +
                        (dir_ / "link-to-sub") + "'");
    WriteFile(dir_ / "data/sub/keep.txt", "k");
    WriteFile(dir_ / "data/sub/sub/deeper.txt", "d");
    WriteFile(dir_ / "data/a/b/keep.txt", "k");
    WriteFile(dir_ / "data/extra.txt", "x");
    ASSERT_EQ(::symlink((dir_ / "data").c_str(), (dir_ / "link-to-data").c_str()), 0);
    ASSERT_EQ(::symlink((dir_ / "data/sub").c_str(), (dir_ / "link-to-sub").c_str()), 0);
    options().SourceDir = dir_ / c.source;
    options().DestDir = dir_ / c.destination;
    Run();
    // A source named through link-to-sub is checked at its real path.
    const std::string source = dir_ / (c.source == "link-to-sub" ? "data/sub" : c.source);
    EXPECT_EQ(ReadFile(source + "/keep.txt"), "k") << c.source << " in " << c.destination;
    if (c.source.ends_with("sub")) {
      EXPECT_EQ(ReadFile(source + "/sub/deeper.txt"), "d") << c.source << " in " << c.destination;
    }
  }
}

TEST_F(JobRunnerTest, DestinationThatIsTheSourceUnderAnotherNameIsRefused) {
  WriteFile(dir_ / "src/a.txt", "a");
  // The alias resolves to src, so the sameness check must compare resolved directories, not the
  // text. With CleanDest set, a.txt must survive.
  ASSERT_EQ(::symlink((dir_ / "src").c_str(), (dir_ / "alias").c_str()), 0);
  options().DestDir = dir_ / "alias";
  options().CleanDest = true;
  EXPECT_EQ(Run(), JobOutcome::kFailed);
  EXPECT_NE(ui_.progress_text.find("ERROR - same source and destination directory"),
            std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "src/a.txt"), "a");
}

TEST_F(JobRunnerTest, DestinationInUseByAnotherJobIsSkipped) {
  WriteFile(dir_ / "src/a.txt", "a");
  testing::MakeDirs(dir_ / "busy");
  testing::MakeDirs(dir_ / "free");
  // Another job's lock: a second open handle, exactly as another process would hold it.
  platform::Directory other_job;
  // A second open handle holding the lock, just as another process would hold it.
  ASSERT_FALSE(platform::Directory::Open(dir_ / "busy", &other_job).failed());
  ASSERT_FALSE(other_job.TryLock().failed());
  // The busy destination is skipped with an error that names it with a trailing slash. The free
  // one is still copied, and the job as a whole fails.
  options().DestDir = (dir_ / "busy") + ";" + (dir_ / "free");
  EXPECT_EQ(Run(), JobOutcome::kFailed);
  EXPECT_NE(ui_.progress_text.find("ERROR - the directory is in use by another job: '" +
                                   (dir_ / "busy/") + "'"),
            std::string::npos);
  EXPECT_FALSE(Exists(dir_ / "busy/a.txt"));
  EXPECT_TRUE(Exists(dir_ / "free/a.txt"));
}

/// The window's Stop pressed once `files` files of the job have been handled: the busy pointer
/// is set after every file (and once as each destination begins).
class StopAfterFilesUi : public HeadlessUi {
 public:
  // One extra busy call is counted for the destination's start. With files = 2, Stop is reported
  // from the third busy call, which comes after a1 and a2.
  explicit StopAfterFilesUi(int files) : limit_(files + 1) { echo_messages = false; }
  void SetBusyPointer(bool busy) override {
    if (busy) ++busy_calls_;
  }
  bool StopRequested() const override { return busy_calls_ >= limit_; }

 private:
  int limit_;
  int busy_calls_ = 0;
};

TEST_F(JobRunnerTest, StoppedJobEndsAtAFileBoundaryAndStillCloses) {
  for (const char* name : {"a1", "a2", "a3", "sub/b1", "sub/b2", "sub/b3"}) {
    // Six files of 200000 bytes each, three at the top level and three in sub.
    WriteFile(dir_ / "src/" + name, std::string(200000, name[1]));
  }
  StopAfterFilesUi stopping(2);
  // A context of its own, so that the stopping UI replaces the fixture's UI.
  JobContext context(ProgramLocation{Home(), "quillmere", Home() + "/quillmere"}, stopping, clock_);
  context.options = options();
  context.options.SubDirs = true;
  context.options.Silent = false;
  context.options.ProfileName = "p";
  context.options.DestDir = (dir_ / "one") + ";" + (dir_ / "two");
  context.options.FailCommand = "touch '" + (dir_ / "failed") + "'";
  EXPECT_EQ(RunJob(context, " /options"), JobOutcome::kFailed);

  std::string listing;
  testing::RunCommand("cd '" + (dir_ / "one") + "' && find . -type f | sort", &listing);
  // No partly written file may remain after the stop.
  EXPECT_EQ(listing, "./a1\n./a2\n") << "only the files before the stop, no working file";
  for (const char* name : {"a1", "a2"}) {
    EXPECT_EQ(ReadFile(dir_ / "one/" + name), ReadFile(dir_ / "src/" + name));
  }
  EXPECT_FALSE(Exists(dir_ / "two")) << "a later destination never starts";
  const std::string& text = stopping.progress_text;
  const std::size_t canceled = text.find("CANCELED\r\n");
  ASSERT_NE(canceled, std::string::npos) << text;
  // CANCELED appears exactly once, the destination-failure line never appears, and the job still
  // ends with its JOB END line.
  EXPECT_EQ(text.find("CANCELED", canceled + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("Destination can not be synchronized"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("JOB END: p (Job Run Time: < 1 second)\r\n")) << text;
  // A stop shows no message box and no beep, yet sets Canceled and still runs the failure command.
  EXPECT_TRUE(stopping.messages.empty());
  EXPECT_EQ(stopping.beeps, 0);
  EXPECT_TRUE(context.state.Canceled);
  EXPECT_TRUE(WaitFor(dir_ / "failed")) << "the closing steps run the failure command";
}

TEST_F(JobRunnerTest, CommandWhoseDirectoryCannotBeEnteredIsNotStarted) {
  options().FailCommand = "touch '" + (dir_ / "ran") + "'";
  // The directory does not exist, so the command is reported as not executed, with the errno
  // number and its text. The command itself must never start.
  options().FailDir = dir_ / "no-such-directory";
  options().DestDir = dir_ / "dst";
  Run();
  EXPECT_NE(
      ui_.progress_text.find("ERROR - Could not execute command:2:No such file or directory  " +
                             options().FailCommand),
      std::string::npos);
  // Waits long enough for a detached command to have written its file, had it been started.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(Exists(dir_ / "ran"));
}

}  // namespace
}  // namespace quillmere::engine
