/*
 * Drives TaskScheduler through a private crontab (the real program in its own mount namespace, or
 * a file-backed script). Save writes a task's block into the user's crontab, Refresh and Tasks
 * read the blocks back, Item and Remove find a task by its exact name, and other tools' lines must
 * stay byte for byte. Run times and status combine the block's trigger, the fixed clock and the
 * run records. Errors come back as OsError numbers: ENOENT for a name not found, EINVAL for a task
 * that cannot be stored, EPERM for another account.
 */
#include "schedule/task_scheduler.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/local_calendar.h"
#include "schedule/private_crontab.h"
#include "schedule/task_flags.h"
#include "schedule/task_runs.h"
#include "test_support/fixed_clock.h"

namespace quillmere::schedule {
namespace {

using testing::Local;

using testing::FixedClock;
using testing::PrivateCrontab;

// Whatever other tools and the user keep in the crontab: comments, environment lines, blank
// lines, odd spacing, cron's own "%" escapes, and a comment that looks like our marker.
const std::string kForeign =
    "# backups of the mail spool, do not remove\n"
    "MAILTO=\"me@example.org\"\n"
    "PATH=/usr/local/bin:/usr/bin:/bin\n"
    "\n"
    "*/5 * * * *\t/usr/bin/backup --quiet > /dev/null 2>&1   \n"
    "@reboot echo \"started\" | logger\n"
    "# quillmere-task name=quillmere_Fake but no cron line of ours follows\n"
    "30 2 * * 1-5 date +\\%Y-\\%m-\\%d >> /tmp/dates   # trailing  comment\n";

// Each test gets a new private crontab and a clock fixed at 09:30 on 13 December 2026, the begin
// date Add uses.
class TaskSchedulerTest : public ::testing::Test {
 protected:
  // crontab_ is declared, and so built, before scheduler_, which takes its settings.
  TaskSchedulerTest()
      : clock_(Local(2026, 12, 13, 9, 30)), scheduler_(crontab_.Settings(), clock_) {}

  /// Stores a daily task `name` that runs /usr/bin/true at `hour`:`minute`.
  void Add(const std::string& name, int hour = 14, int minute = 5) {
    // Nothing reaches the crontab until Save; Create only builds the task in memory.
    ScheduledTask task = scheduler_.Create(name);
    task.SetApplicationName("/usr/bin/true");
    task.SetParameters("/P:" + name);
    task.SetFlags(kNewTaskFlags);
    task.AddTrigger() = DailyTrigger{{2026, 12, 13}, hour, minute};
    const platform::OsError error = task.Save();
    ASSERT_FALSE(error.failed()) << error.text;
  }

  std::vector<std::string> Names() {
    // Refresh re-reads the crontab first, so the names follow the order of the blocks in the
    // crontab's text.
    EXPECT_FALSE(scheduler_.Refresh().failed());
    std::vector<std::string> names;
    for (const ScheduledTask& task : scheduler_.Tasks()) names.push_back(task.Name());
    return names;
  }

  PrivateCrontab crontab_;
  FixedClock clock_;
  TaskScheduler scheduler_;
};

TEST_F(TaskSchedulerTest, ForeignLinesSurviveAddAndDeleteByteForByte) {
  SCOPED_TRACE(crontab_.UsesRealCrontab() ? "real crontab" : "stand-in crontab");
  // The fake marker in kForeign has no cron line of ours after it, so it must be neither read as a
  // task nor dropped.
  crontab_.Install(kForeign);
  ASSERT_EQ(crontab_.List(), kForeign);
  Add("quillmere_One");
  const std::string with_one = crontab_.List();
  // New blocks go after the existing text, so the foreign part stays an unchanged prefix.
  EXPECT_TRUE(with_one.starts_with(kForeign)) << with_one;
  Add("quillmere_Two");
  EXPECT_TRUE(crontab_.List().starts_with(with_one));
  EXPECT_EQ(Names(), (std::vector<std::string>{"quillmere_One", "quillmere_Two"}));

  ASSERT_FALSE(scheduler_.Remove("quillmere_One").failed());
  ASSERT_FALSE(scheduler_.Remove("quillmere_Two").failed());
  // Removing both blocks must give back exactly the text that was installed, blank line, tab and
  // trailing spaces included.
  EXPECT_EQ(crontab_.List(), kForeign);
}

// Foreign lines after our block stay where they are when the block is replaced or removed.
TEST_F(TaskSchedulerTest, TaskAmongForeignLinesIsReplacedInPlaceAndRemovedCleanly) {
  // Each Install replaces the whole crontab, so the second one keeps the block by building on
  // List().
  crontab_.Install("MAILTO=\"\"\n");
  Add("quillmere_Middle");
  // The foreign line now follows the block, and saving the same name again must not move the block
  // below it.
  crontab_.Install(crontab_.List() + "0 4 * * * /usr/bin/after\n");
  Add("quillmere_Middle", 23, 59);  // Save of an existing name replaces it where it stands
  const std::string text = crontab_.List();
  // Checks that the block stayed directly after MAILTO and that its cron line now carries the new
  // time 23:59.
  EXPECT_TRUE(text.starts_with("MAILTO=\"\"\n# quillmere-task name=quillmere_Middle ")) << text;
  EXPECT_NE(text.find("\n59 23 * * * QUILLMERE_TASK=quillmere_Middle "), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n0 4 * * * /usr/bin/after\n")) << text;
  EXPECT_EQ(Names(), std::vector<std::string>{"quillmere_Middle"});
  ASSERT_FALSE(scheduler_.Remove("quillmere_Middle").failed());
  EXPECT_EQ(crontab_.List(), "MAILTO=\"\"\n0 4 * * * /usr/bin/after\n");
}

// A crontab edited in place can lack its final line end; crontab refuses to install such a
// text, so the last line gets its line end and is otherwise kept as it was.
TEST_F(TaskSchedulerTest, MissingFinalLineEndIsAddedAndTheLineKept) {
  // Writing the spool file directly gets past crontab's check for a final line end, as an in-place
  // edit would, and mode 0600 keeps the file readable only by its owner.
  testing::WriteFile(crontab_.SpoolFile(), "MAILTO=\"\"\n0 1 * * * /usr/bin/last-line");
  ::chmod(crontab_.SpoolFile().c_str(), 0600);
  ASSERT_EQ(crontab_.List(), "MAILTO=\"\"\n0 1 * * * /usr/bin/last-line");
  Add("quillmere_One");
  // The last foreign line gets a line end and keeps its place; the new block follows it.
  EXPECT_TRUE(crontab_.List().starts_with(
      "MAILTO=\"\"\n0 1 * * * /usr/bin/last-line\n# quillmere-task name=quillmere_One "));
  ASSERT_FALSE(scheduler_.Remove("quillmere_One").failed());
  // After removal the added line end stays, so the text differs from the written one only by that
  // '\n'.
  EXPECT_EQ(crontab_.List(), "MAILTO=\"\"\n0 1 * * * /usr/bin/last-line\n");
}

TEST_F(TaskSchedulerTest, ItemAndRemoveFindOnlyTheExactName) {
  Add("quillmere_Daily");
  // Differs from the first name only in case, so it is stored as a second task.
  Add("Quillmere_Daily");
  std::optional<ScheduledTask> task;
  ASSERT_FALSE(scheduler_.Item("quillmere_Daily", &task).failed());
  EXPECT_EQ(task->Parameters(), "/P:quillmere_Daily");
  // Lookup is case-sensitive: a name differing only in case is not found and gives ENOENT.
  EXPECT_EQ(scheduler_.Item("QUILLMERE_Daily", &task).number, ENOENT);
  EXPECT_EQ(scheduler_.Remove("quillmere_daily").number, ENOENT);
  ASSERT_FALSE(scheduler_.Remove("quillmere_Daily").failed());
  EXPECT_EQ(Names(), std::vector<std::string>{"Quillmere_Daily"});
}

TEST_F(TaskSchedulerTest, NothingToRemoveLeavesTheCrontabUntouched) {
  crontab_.Install(kForeign);
  const platform::OsError error = scheduler_.Remove("quillmere_None");
  EXPECT_EQ(error.number, ENOENT);
  EXPECT_EQ(crontab_.List(), kForeign);
}

TEST_F(TaskSchedulerTest, TaskThatCannotBeStoredLeavesTheCrontabUntouched) {
  crontab_.Install(kForeign);
  ScheduledTask task = scheduler_.Create("quillmere_NoTrigger");
  task.SetApplicationName("/usr/bin/true");
  // Save refuses a task without a trigger with EINVAL before anything is written.
  EXPECT_EQ(task.Save().number, EINVAL);
  EXPECT_EQ(crontab_.List(), kForeign);
}

TEST_F(TaskSchedulerTest, RunTimesAndStatus) {
  Add("quillmere_Timed", 14, 5);
  std::optional<ScheduledTask> task;
  ASSERT_FALSE(scheduler_.Item("quillmere_Timed", &task).failed());
  // At 09:30 the 14:05 firing of today is still ahead; with no run recorded, the most recent run
  // time is 0 and the status reads "Ready".
  EXPECT_EQ(task->NextRunTime(), Local(2026, 12, 13, 14, 5));
  EXPECT_EQ(task->MostRecentRunTime(), 0);
  EXPECT_EQ(task->Status(), "Ready");

  {
    platform::FileLock run;
    ASSERT_FALSE(
        RecordTaskRun(scheduler_.settings().run_directory, "quillmere_Timed", 1234567, &run)
            .failed());
    // The status and most recent run time come from the run records, so a task read earlier sees a
    // run recorded after it was fetched.
    EXPECT_EQ(task->Status(), "Running");
    EXPECT_EQ(task->MostRecentRunTime(), 1234567);
  }
  EXPECT_EQ(task->Status(), "Ready");
  EXPECT_EQ(task->MostRecentRunTime(), 1234567);

  clock_.Set(Local(2026, 12, 13, 23, 0));
  // The next run time is worked out from the clock at each call: at 23:00 today's firing has
  // passed, so it is tomorrow's.
  EXPECT_EQ(task->NextRunTime(), Local(2026, 12, 14, 14, 5));

  // Disabling goes through Save, which comments out the cron line; Item then reads the state back
  // from the crontab.
  task->SetFlags(task->Flags() | kTaskDisabled);
  ASSERT_FALSE(task->Save().failed());
  ASSERT_FALSE(scheduler_.Item("quillmere_Timed", &task).failed());
  EXPECT_EQ(task->Status(), "Disabled");
  // A disabled task has no next run time, reported as 0, and its cron line begins "#5 14".
  EXPECT_EQ(task->NextRunTime(), 0);
  EXPECT_NE(crontab_.List().find("\n#5 14 * * * QUILLMERE_TASK=quillmere_Timed "),
            std::string::npos);
}

// The only accounts accepted are the current user, whose crontab this is, and an empty name; any
// other gets EPERM.
TEST_F(TaskSchedulerTest, AccountMustBeTheCrontabsOwner) {
  ScheduledTask task = scheduler_.Create("quillmere_Account");
  EXPECT_FALSE(task.SetAccountInformation(platform::CurrentUserName(), "").failed());
  EXPECT_FALSE(task.SetAccountInformation("", "").failed());
  EXPECT_EQ(task.SetAccountInformation("somebody-else", "secret").number, EPERM);
}

}  // namespace
}  // namespace quillmere::schedule
