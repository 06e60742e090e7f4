// An unattended job with /E mails its report through a real SMTP server on loopback.
#include <gtest/gtest.h>

#include "mail/mail_settings.h"
#include "platform/registry.h"
#include "test_support/smtp_test_server.h"
#include "test_support/temp_dir.h"

namespace quillmere::testing {
namespace {

// Stores mail settings that send to `port` on loopback, one attempt per recipient.
void SaveLoopbackSettings(const TempDir& dir, int port) {
  mail::MailSettings settings;
  settings.MailServer = "127.0.0.1";
  settings.SMTPPort = port;
  settings.FromAddress = "sync@example.org";
  settings.ToAddress = "admin@example.org";
  settings.Priority = 3;
  settings.TimeOut = 10;
  settings.Retries = 1;
  mail::SaveSettings(platform::RegistryStore(dir / "home/quillmere.registry"), settings);
}

// Runs an unattended /E job from a to b in `dir`; its standard error goes to dir/stderr.
int RunMailingJob(const TempDir& dir) {
  const std::string command = "cd '" + dir.path() + "' && QUILLMERE_HOME='" + (dir / "home") +
                              "' TMPDIR='" + dir.path() + "' " + QUILLMERE_EXECUTABLE +
                              " /S /X /A /E /L /V /SRC:a /DST:b 2>'" + (dir / "stderr") + "'";
  return RunCommand(command);
}

TEST(MailReportRunTest, UnattendedJobMailsItsReport) {
  TempDir dir;
  MakeDirs(dir / "home");
  SmtpTestServer server(dir / "server", {});
  ASSERT_NE(server.port(), 0);
  SaveLoopbackSettings(dir, server.port());
  WriteFile(dir / "a/report.txt", "data");

  EXPECT_EQ(RunMailingJob(dir), 0) << ReadFile(dir / "stderr");

  const std::string message = server.Message(1);
  EXPECT_NE(message.find("Subject: Synchronization Report\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("JOB START: "), std::string::npos);
  EXPECT_NE(message.find("report.txt"), std::string::npos);
  EXPECT_NE(message.find("JOB END: "), std::string::npos);
  EXPECT_EQ(message.find("Sending Email..."), std::string::npos);

  std::string log;
  RunCommand("cat '" + (dir / "home/LOGS") + "'/LOG.quillmere*.txt", &log);
  for (const char* line : {"Sending Email...", "connecting...", "Message sent."}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The temporary report is gone once it was sent.
  std::string leftovers;
  RunCommand("ls '" + dir.path() + "' | grep '^syn' || true", &leftovers);
  EXPECT_EQ(leftovers, "");
}

// A report that could not be mailed left the exit status at 0 and said nothing outside the
// log, so a cron job's failure to report went unnoticed.
TEST(MailReportRunTest, UnsentReportGivesExitStatusOneAndSaysSo) {
  TempDir dir;
  MakeDirs(dir / "home");
  int closed_port = 0;
  {
    // The port of a server that has gone: nothing listens there any more.
    SmtpTestServer server(dir / "server", {});
    closed_port = server.port();
  }
  ASSERT_NE(closed_port, 0);
  SaveLoopbackSettings(dir, closed_port);
  WriteFile(dir / "a/report.txt", "data");

  EXPECT_EQ(RunMailingJob(dir), 1);
  EXPECT_EQ(ReadFile(dir / "stderr"),
            "quillmere: the job's report could not be mailed; see the log\n");
  // The job itself was done.
  EXPECT_EQ(ReadFile(dir / "b/report.txt"), "data");
}

}  // namespace
}  // namespace quillmere::testing
