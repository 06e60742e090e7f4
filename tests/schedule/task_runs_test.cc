/*
 * Checks the run records of scheduled tasks. BeginScheduledRun reads the task name, begin date and
 * interval from the environment and decides whether a cron start is a due day. On a due day it
 * holds a shared run lock and records the start time; otherwise it skips. TaskIsRunning is true
 * while any run holds that lock, and LastTaskRun gives the latest recorded start, or 0 if there is
 * none. RecordTaskRun refuses names that would place the record outside the run directory.
 */
#include "schedule/task_runs.h"

#include <gtest/gtest.h>

#include "platform/local_calendar.h"
#include "schedule/task_variables.h"
#include "test_support/fixed_clock.h"
#include "test_support/temp_dir.h"

namespace quillmere::schedule {
namespace {

using testing::Local;

using testing::Exists;
using testing::ScopedEnv;
using testing::TempDir;

// Cron starts a task's line every day; the line's begin date and interval decide whether the
// program runs the job or ends at once.
TEST(TaskRunsTest, ScheduledStartRunsOnlyOnDueDays) {
  struct Case {
    const char* what;
    const char* begin;
    const char* interval;
    platform::TimePoint now;
    bool skip;
  };
  // Begin 13 December with interval 3 makes the 13th and 16th due and the 14th not; a day before
  // the begin date is never due.
  const Case cases[] = {
      {"every day", "2026-12-13", "1", Local(2026, 12, 20, 14, 5), false},
      {"first day of three", "2026-12-13", "3", Local(2026, 12, 13, 14, 5), false},
      {"second day of three", "2026-12-13", "3", Local(2026, 12, 14, 14, 5), true},
      {"fourth day: due again", "2026-12-13", "3", Local(2026, 12, 16, 14, 5), false},
      {"before the begin date", "2026-12-13", "1", Local(2026, 12, 12, 14, 5), true},
      {"Run Now! sets neither", "", "", Local(2026, 12, 14, 14, 5), false},
  };
  for (const Case& c : cases) {
    TempDir home;
    // Each case sets the three variables a cron line would carry; an empty begin date and
    // interval, as in the last case, mean the run is not held back.
    const ScopedEnv task(kTaskNameVariable, "quillmere_Nightly");
    const ScopedEnv begin(kTaskBeginVariable, c.begin);
    const ScopedEnv interval(kTaskIntervalVariable, c.interval);
    // A fresh directory per case, so a run recorded by one case cannot show up as LastTaskRun in
    // the next.
    const ScheduledStart start = BeginScheduledRun(home.path(), c.now);
    EXPECT_EQ(start.task_name, "quillmere_Nightly") << c.what;
    EXPECT_EQ(start.skip, c.skip) << c.what;
    EXPECT_EQ(start.run.held(), !c.skip) << c.what;
    // A skipped start records nothing, so LastTaskRun stays 0; a run that goes ahead records `now`
    // itself.
    EXPECT_EQ(LastTaskRun(TaskRunDirectory(home.path()), "quillmere_Nightly"), c.skip ? 0 : c.now)
        << c.what;
  }
}

TEST(TaskRunsTest, OrdinaryStartRecordsNothing) {
  TempDir home;
  const ScopedEnv task(kTaskNameVariable, "");
  // With no task name the start is an ordinary one: no skip, no lock, and not even the TASKS
  // directory gets created.
  const ScheduledStart start = BeginScheduledRun(home.path(), 1000);
  EXPECT_EQ(start.task_name, "");
  EXPECT_FALSE(start.skip);
  EXPECT_FALSE(start.run.held());
  EXPECT_FALSE(Exists(home / "TASKS"));
}

// The run lock is shared: while any run of the task holds it the task reads as running.
TEST(TaskRunsTest, TaskIsRunningWhileARunHoldsItsLock) {
  TempDir home;
  const std::string runs = TaskRunDirectory(home.path());
  EXPECT_FALSE(TaskIsRunning(runs, "quillmere_A"));
  platform::FileLock first, second;
  // Two runs of the same task can hold the lock at once because it is shared, not exclusive.
  ASSERT_FALSE(RecordTaskRun(runs, "quillmere_A", 100, &first).failed());
  ASSERT_FALSE(RecordTaskRun(runs, "quillmere_A", 200, &second).failed());
  EXPECT_TRUE(TaskIsRunning(runs, "quillmere_A"));
  EXPECT_FALSE(TaskIsRunning(runs, "quillmere_B"));
  // The later record, 200, is the one LastTaskRun reports.
  EXPECT_EQ(LastTaskRun(runs, "quillmere_A"), 200);
  first.Release();
  // One holder is enough for the task to read as running; the record stays after both locks are
  // released.
  EXPECT_TRUE(TaskIsRunning(runs, "quillmere_A"));
  second.Release();
  EXPECT_FALSE(TaskIsRunning(runs, "quillmere_A"));
  EXPECT_EQ(LastTaskRun(runs, "quillmere_A"), 200);
}

TEST(TaskRunsTest, NamesThatLeaveTheDirectoryAreRefused) {
  TempDir home;
  const std::string runs = TaskRunDirectory(home.path());
  // Only a single path component that is neither "." nor ".." is accepted; a refused name must
  // also leave the lock not held.
  for (const std::string name : {"", ".", "..", "../escape", "a/b"}) {
    platform::FileLock run;
    EXPECT_TRUE(RecordTaskRun(runs, name, 100, &run).failed()) << name;
    EXPECT_FALSE(run.held());
  }
  // "../escape" would have landed one level above the run directory; no such record may appear
  // there.
  EXPECT_FALSE(Exists(home / "escape.run"));
}

}  // namespace
}  // namespace quillmere::schedule
