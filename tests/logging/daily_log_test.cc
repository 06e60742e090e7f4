/*
 * Checks the daily log files kept under LOGS, named by a base, the executable's name and the local
 * date. The fixture fixes the time zone to UTC and sets a clock one minute before midnight. Every
 * message the log would show goes to a callback that collects it in shown_, so the order of
 * messages can be compared.
 */
#include "logging/daily_log.h"

#include <gtest/gtest.h>

#include "test_support/context_fixture.h"

namespace quillmere::logging {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

class DailyLogTest : public ::testing::Test {
 protected:
  DailyLogTest() { testing::MakeDirs(dir_ / "LOGS"); }

  Log MakeLog(const std::string& exe = "quillmere") {
    // The callback receives each message the log would show the user.
    return Log(dir_.path(), exe, clock_,
               [this](const std::string& text) { shown_.push_back(text); });
  }

  testing::TempDir dir_;
  // A fixed zone makes the dated file names and the date-time prefixes predictable.
  testing::ScopedTimeZone tz_{"UTC0"};
  testing::FixedClock clock_{1706745540};  // 2024-01-31 23:59:00 UTC
  std::vector<std::string> shown_;
};

TEST_F(DailyLogTest, FileNames) {
  Log log = MakeLog();
  // The base and the executable's name are joined by a point, and the date follows the name with
  // no separator.
  EXPECT_EQ(log.LogFileName(clock_.now), dir_ / "LOGS/LOG.quillmere2024-01-31.txt");
  EXPECT_EQ(log.FileNameBase, "LOG");
  log.FileNameBase = "nightly";
  EXPECT_EQ(log.LogFileName(clock_.now), dir_ / "LOGS/nightly.quillmere2024-01-31.txt");
  Log other = MakeLog("qm");
  EXPECT_EQ(other.LogFileName(clock_.now), dir_ / "LOGS/LOG.qm2024-01-31.txt");
}

TEST_F(DailyLogTest, WritesNothingWhenInactive) {
  Log log = MakeLog();
  // LogActivity is off by default, so not even a file is created.
  log.WriteLog("x");
  EXPECT_FALSE(Exists(log.LogFileName(clock_.now)));
}

TEST_F(DailyLogTest, AJobAcrossMidnightContinuesInTheNextDaysFile) {
  Log log = MakeLog();
  log.LogActivity = true;
  log.WriteLog("before");
  // 120 seconds past one minute before midnight is the next day, so the second line goes to the
  // next day's file. A line break inside the text is kept as written.
  clock_.now += 120;
  log.WriteLog("after\r\nsecond line");
  EXPECT_EQ(ReadFile(dir_ / "LOGS/LOG.quillmere2024-01-31.txt"),
            platform::FormatLocalDateTime(clock_.now - 120) + " - before\r\n");
  EXPECT_EQ(ReadFile(dir_ / "LOGS/LOG.quillmere2024-02-01.txt"),
            platform::FormatLocalDateTime(clock_.now) + " - after\r\nsecond line\r\n");
}

TEST_F(DailyLogTest, ContentsOfAMissingDay) {
  Log log = MakeLog();
  // A missing file reads as the empty-log text, and an existing one is returned unchanged.
  EXPECT_EQ(log.LogContents(clock_.now), "Log file is empty.");
  WriteFile(log.LogFileName(clock_.now), "a line\r\n");
  EXPECT_EQ(log.LogContents(clock_.now), "a line\r\n");
}

TEST_F(DailyLogTest, PurgeKeepsOtherBasesAndExecutables) {
  for (const char* name : {"LOG.quillmere2024-01-31.txt", "LOG.quillmere2024-02-01.txt",
                           "nightly.quillmere2024-01-31.txt", "LOG.other2024-01-31.txt"}) {
    WriteFile(dir_ / (std::string("LOGS/") + name), "x");
  }
  Log log = MakeLog();
  // Only files with this log's base and executable are removed, on any day. One message follows.
  log.Purge();
  EXPECT_FALSE(Exists(dir_ / "LOGS/LOG.quillmere2024-01-31.txt"));
  EXPECT_FALSE(Exists(dir_ / "LOGS/LOG.quillmere2024-02-01.txt"));
  EXPECT_TRUE(Exists(dir_ / "LOGS/nightly.quillmere2024-01-31.txt"));
  EXPECT_TRUE(Exists(dir_ / "LOGS/LOG.other2024-01-31.txt"));
  EXPECT_EQ(shown_, std::vector<std::string>{"All log files deleted."});
}

TEST_F(DailyLogTest, MessagesFollowSilent) {
  Log log = MakeLog();
  log.ViewLog();
  log.Delete();
  log.Silent = true;
  log.ViewLog();
  log.Delete();
  // Once Silent is set, ViewLog and Delete show nothing. Only the messages from the first two
  // calls remain.
  EXPECT_EQ(shown_, (std::vector<std::string>{"Today's log file is empty", "Log file deleted."}));
}

}  // namespace
}  // namespace quillmere::logging
