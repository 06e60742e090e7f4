/*
 * Checks TaskWindowModel, the logic behind the scheduled-task window, on top of a TaskScheduler
 * and a private crontab. AddNew turns a profile name into a task named "quillmere_" plus the name
 * without spaces, run with /P:<profile> at the time of the press, and warns when the profile could
 * not run unattended. Entries lists only the model's own tasks. Selection, Refresh,
 * RefreshTaskList, Delete, ShowTaskInfo, ReadProperties and ApplyProperties act on that list and
 * on the crontab, and RunNow starts the selected task's command. TaskRunTest goes further,
 * starting the real executable and checking that a profile's files are really synchronised.
 */
#include "schedule/task_window_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/local_calendar.h"
#include "platform/user_account.h"
#include "schedule/crontab_block.h"
#include "schedule/private_crontab.h"
#include "schedule/task_flags.h"
#include "test_support/fixed_clock.h"

namespace quillmere::schedule {
namespace {

using testing::Local;

using testing::Exists;
using testing::FixedClock;
using testing::PrivateCrontab;
using testing::ReadFile;
using testing::WriteFile;

/// Waits up to a minute for `done`, checking every 50 ms.
template <typename Condition>
bool WaitFor(Condition done) {
  // 1200 checks 50 ms apart make the one-minute bound; the check after the loop catches a
  // condition that became true during the last sleep.
  for (int i = 0; i < 1200; ++i) {
    if (done()) return true;
    ::usleep(50000);
  }
  return done();
}

class TaskWindowModelTest : public ::testing::Test {
 protected:
  // The model starts tasks with the built executable and the test's program directory in
  // QUILLMERE_HOME, under the current user; TaskRunTest passes in the real time instead of the
  // fixed one.
  explicit TaskWindowModelTest(platform::TimePoint now = Local(2026, 12, 13, 9, 30))
      : clock_(now),
        scheduler_(crontab_.Settings(), clock_),
        model_(scheduler_, TaskProgram{QUILLMERE_EXECUTABLE,
                                       {{"QUILLMERE_HOME", crontab_.home()}},
                                       platform::CurrentUserName()}) {}

  /// Stores a task the way another program (or a hand edit) could: any name, any command.
  void AddForeignTask(const std::string& name, const std::string& program,
                      const std::string& parameters) {
    ScheduledTask task = scheduler_.Create(name);
    task.SetApplicationName(program);
    task.SetParameters(parameters);
    // All foreign tasks fire at 04:00 every day from 13 December.
    task.AddTrigger() = DailyTrigger{{2026, 12, 13}, 4, 0};
    ASSERT_FALSE(task.Save().failed());
  }

  /// Saves profile `name` syncing `source` into `destination` unattended.
  void SaveProfile(const std::string& name, const std::string& source,
                   const std::string& destination) {
    // The profile is a single line of switches ending in "\r\n" in the file "<name>.profile" in
    // the program directory; /A is the switch that lets it run without a window.
    WriteFile(crontab_.home() + "/" + name + ".profile",
              "/SRC:\"" + source + "\" /DST:\"" + destination + "\" /D /L /S /X /A\r\n");
  }

  /// Selects the list entry `entry`.
  void SelectEntry(const std::string& entry) {
    const std::vector<std::string>& entries = model_.Entries();
    const auto found = std::find(entries.begin(), entries.end(), entry);
    ASSERT_NE(found, entries.end()) << entry;
    // Select takes a position in Entries, not a name.
    model_.Select(static_cast<int>(found - entries.begin()));
  }

  PrivateCrontab crontab_;
  FixedClock clock_;
  TaskScheduler scheduler_;
  TaskWindowModel model_;
};

// The task name drops the spaces but the parameters keep the profile's real name: a task that
// ran /P:NightlyBackup would look for a profile that does not exist.
TEST_F(TaskWindowModelTest, AddNewNamesTheTaskAndTheProfile) {
  struct Case {
    std::string box;
    std::string box_after;
    std::string task;
    std::string parameters;
  };
  // An empty box becomes "default"; all spaces are dropped from the task name, and the parameters
  // quote the profile name only when it holds a space.
  const Case cases[] = {
      {"Nightly Backup", "Nightly Backup", "quillmere_NightlyBackup", "/P:\"Nightly Backup\""},
      {"", "default", "quillmere_default", "/P:default"},
      {"Daily", "Daily", "quillmere_Daily", "/P:Daily"},
      {"a b  c", "a b  c", "quillmere_abc", "/P:\"a b  c\""},
  };
  for (const Case& c : cases) {
    // The second argument is the profile's saved switches; std::nullopt stands for a profile that
    // was never saved.
    const AddNewResult result = model_.AddNew(c.box, std::string("/A"));
    EXPECT_FALSE(result.error.failed()) << result.error.text;
    EXPECT_EQ(result.profile_box_text, c.box_after) << c.box;
    EXPECT_EQ(result.task_name, c.task) << c.box;
    std::optional<ScheduledTask> task;
    ASSERT_FALSE(scheduler_.Item(c.task, &task).failed()) << c.task;
    EXPECT_EQ(task->Parameters(), c.parameters) << c.box;
    EXPECT_EQ(task->ApplicationName(), QUILLMERE_EXECUTABLE);
    EXPECT_EQ(task->Creator(), "Quillmere");
    EXPECT_EQ(task->Flags(), kNewTaskFlags);
    // The single trigger fires at the time of the press, 09:30 on the fixed clock's day, every
    // day.
    const DailyTrigger at_press{{2026, 12, 13}, 9, 30};
    EXPECT_EQ(task->Triggers(), std::vector<DailyTrigger>{at_press});
    const EnvironmentSetting home{"QUILLMERE_HOME", crontab_.home()};
    EXPECT_EQ(task->Environment(), std::vector<EnvironmentSetting>{home});
  }
}

// A scheduled run has no window to press Sync in: without /A the profile does nothing.
TEST_F(TaskWindowModelTest, AddNewWarnsWhenTheProfileCannotRunByItself) {
  struct Case {
    std::optional<std::string> switches;
    std::string warning_part;
  };
  // A lowercase /a counts as /A, while /A inside a quoted value does not; a profile without saved
  // switches gets its own warning.
  const Case cases[] = {
      {std::string("/SRC:a /DST:b /A"), ""},
      {std::string("/SRC:a /DST:b /a /S"), ""},
      {std::string("/SRC:a /DST:b /S /X"), "lacks /A"},
      {std::string("/SRC:\"x /A\" /DST:b"), "lacks /A"},
      {std::nullopt, "There is no saved profile \"Nightly Backup\""},
  };
  for (const Case& c : cases) {
    const AddNewResult result = model_.AddNew("Nightly Backup", c.switches);
    if (c.warning_part.empty()) {
      EXPECT_EQ(result.warning, "") << c.switches.value_or("(none)");
    } else {
      EXPECT_TRUE(result.warning.starts_with("WARNING: ")) << result.warning;
      EXPECT_NE(result.warning.find(c.warning_part), std::string::npos) << result.warning;
    }
    std::optional<ScheduledTask> task;
    // A warning does not stop AddNew: the task is stored in every case.
    EXPECT_FALSE(scheduler_.Item("quillmere_NightlyBackup", &task).failed());
  }
}

TEST_F(TaskWindowModelTest, AddNewReplacesOnlyTheTaskOfExactlyThatName) {
  crontab_.Install("MAILTO=\"\"\n");
  // These names differ from the model's task only in case; they belong to something else and must
  // survive.
  AddForeignTask("Quillmere_NightlyBackup", "/usr/bin/other", "--upper");
  AddForeignTask("QUILLMERE_NightlyBackup", "/usr/bin/other", "--caps");
  model_.AddNew("Nightly Backup", std::string("/A"));
  clock_.Set(Local(2026, 12, 13, 18, 45));
  // The second press at 18:45 replaces the model's own task, which then fires at 18:45.
  model_.AddNew("Nightly Backup", std::string("/A"));

  ASSERT_FALSE(scheduler_.Refresh().failed());
  std::vector<std::string> names;
  for (const ScheduledTask& task : scheduler_.Tasks()) names.push_back(task.Name());
  // The three names follow their order in the crontab, with the model's task last because it was
  // added last.
  EXPECT_EQ(names, (std::vector<std::string>{"Quillmere_NightlyBackup", "QUILLMERE_NightlyBackup",
                                             "quillmere_NightlyBackup"}));
  std::optional<ScheduledTask> task;
  ASSERT_FALSE(scheduler_.Item("quillmere_NightlyBackup", &task).failed());
  EXPECT_EQ(task->Triggers()[0].start_hour, 18);
  EXPECT_TRUE(crontab_.List().starts_with("MAILTO=\"\"\n"));

  model_.Refresh();
  // Entries shows only the model's own task, without its prefix; the case variants are not its
  // tasks.
  EXPECT_EQ(model_.Entries(), std::vector<std::string>{"NightlyBackup"});
}

TEST_F(TaskWindowModelTest, ListShowsOwnTasksAndRefreshTaskListKeepsThePosition) {
  crontab_.Install("0 1 * * * /usr/bin/foreign\n");
  model_.AddNew("Alpha", std::string("/A"));
  model_.AddNew("Beta", std::string("/A"));
  AddForeignTask("other_Gamma", "/usr/bin/other", "");
  model_.AddNew("Delta", std::string("/A"));
  // AddNew only writes the crontab; the list changes only on Refresh or RefreshTaskList.
  EXPECT_TRUE(model_.Entries().empty()) << "Add New does not refresh the list";

  model_.Refresh();
  EXPECT_EQ(model_.Entries(), (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
  // Refresh fills the list without selecting anything, shown as -1.
  EXPECT_EQ(model_.Selected(), -1);
  model_.Select(2);
  // RefreshTaskList reloads the list but keeps the selected position.
  model_.RefreshTaskList();
  EXPECT_EQ(model_.Selected(), 2);
  EXPECT_EQ(model_.SelectedTaskName(), "quillmere_Delta");
  model_.Refresh();
  EXPECT_EQ(model_.Selected(), -1) << "Re&fresh clears the selection";

  model_.Select(2);
  model_.Delete();  // the selected position no longer exists afterwards
  EXPECT_EQ(model_.Entries(), (std::vector<std::string>{"Alpha", "Beta"}));
  // After deleting the last entry its position is past the end, so nothing is selected.
  EXPECT_EQ(model_.Selected(), -1);
  model_.Select(0);
  model_.Delete();
  EXPECT_EQ(model_.Entries(), std::vector<std::string>{"Beta"});
  // Deleting the first entry keeps position 0 selected, which now holds "Beta".
  EXPECT_EQ(model_.Selected(), 0);
  EXPECT_TRUE(crontab_.List().starts_with("0 1 * * * /usr/bin/foreign\n"));
}

TEST_F(TaskWindowModelTest, ShowTaskInfoFillsTheFields) {
  model_.AddNew("Nightly Backup", std::string("/A"));
  model_.RefreshTaskList();
  model_.ShowTaskInfo();
  EXPECT_EQ(model_.Info(), TaskInfoTexts{}) << "nothing selected: the fields keep their content";

  model_.Select(0);
  // 20 seconds after the press, today's 09:30:00 firing has passed, so the next one is tomorrow's.
  clock_.Set(Local(2026, 12, 13, 9, 30) + 20);
  model_.ShowTaskInfo();
  TaskInfoTexts expected;
  expected.program_file = QUILLMERE_EXECUTABLE;
  expected.options = "/P:\"Nightly Backup\"";
  expected.flags = "Interactive - Run only if logged on";
  expected.last_runtime = "Never";
  // Run times are written HH:MM:SS DD-Mon-YYYY, and a task that has never run reads "Never".
  expected.next_runtime = "09:30:00 14-Dec-2026";
  expected.creator = "Quillmere";
  expected.status = "Ready";
  // The schedule field holds one TriggerText sentence per trigger, each followed by a line end.
  expected.schedule = "At 09:30 every day, starting 13-Dec-2026\n";
  EXPECT_EQ(model_.Info(), expected);

  {
    platform::FileLock run;
    ASSERT_FALSE(RecordTaskRun(scheduler_.settings().run_directory, "quillmere_NightlyBackup",
                               Local(2026, 12, 13, 9, 30) + 7, &run)
                     .failed());
    model_.ShowTaskInfo();
    // A run recorded while the task is selected shows on the next ShowTaskInfo, both as last run
    // time and as status.
    EXPECT_EQ(model_.Info().last_runtime, "09:30:07 13-Dec-2026");
    EXPECT_EQ(model_.Info().status, "Running");
  }

  // The task goes behind the window's back: the fields keep what they showed.
  const TaskInfoTexts shown = model_.Info();
  ASSERT_FALSE(scheduler_.Remove("quillmere_NightlyBackup").failed());
  model_.ShowTaskInfo();
  // Once the selected task is gone from the crontab, ShowTaskInfo changes nothing in the fields.
  EXPECT_EQ(model_.Info(), shown);
}

TEST_F(TaskWindowModelTest, PropertiesChangeTimeIntervalCommentAndDisabledFlag) {
  const AddNewResult added = model_.AddNew("Nightly Backup", std::string("/A"));
  TaskProperties properties;
  ASSERT_TRUE(model_.ReadProperties(added.task_name, &properties));
  // Properties are read as hour, minute, interval, comment and disabled; a new task has its press
  // time, interval 1, no comment and is enabled.
  EXPECT_EQ(properties, (TaskProperties{9, 30, 1, "", false}));

  ASSERT_FALSE(
      model_.ApplyProperties(added.task_name, TaskProperties{2, 15, 3, "every third night", true})
          .failed());
  ASSERT_TRUE(model_.ReadProperties(added.task_name, &properties));
  EXPECT_EQ(properties, (TaskProperties{2, 15, 3, "every third night", true}));
  model_.RefreshTaskList();
  model_.Select(0);
  model_.ShowTaskInfo();
  EXPECT_EQ(model_.Info().flags, "Disabled - Interactive - Run only if logged on");
  EXPECT_EQ(model_.Info().status, "Disabled");
  // A disabled task shows no next run time, as "Never".
  EXPECT_EQ(model_.Info().next_runtime, "Never");
  EXPECT_EQ(model_.Info().schedule, "At 02:15 every 3 days, starting 13-Dec-2026\n");
  EXPECT_EQ(model_.Info().comments, "every third night");

  ASSERT_FALSE(
      model_.ApplyProperties(added.task_name, TaskProperties{2, 15, 3, "", false}).failed());
  model_.ShowTaskInfo();
  EXPECT_EQ(model_.Info().status, "Ready");
  // Begin 13 December, interval 3: at 09:30 on the 13th the 02:15 firing has passed, so the next
  // due day is the 16th.
  EXPECT_EQ(model_.Info().next_runtime, "02:15:00 16-Dec-2026");
  // ReadProperties of a task that is not in the crontab returns false.
  EXPECT_FALSE(model_.ReadProperties("quillmere_Missing", &properties));
}

TEST_F(TaskWindowModelTest, KillScheduledTaskByNameRemovesTheProfilesTask) {
  crontab_.Install("MAILTO=\"\"\n");
  model_.AddNew("Nightly Backup", std::string("/A"));
  model_.AddNew("Other", std::string("/A"));
  const std::string before = crontab_.List();
  // KillScheduledTaskByName takes a profile name; for a profile without a task it leaves the
  // crontab exactly as it was.
  KillScheduledTaskByName(scheduler_, "No Such Profile");
  EXPECT_EQ(crontab_.List(), before);
  KillScheduledTaskByName(scheduler_, "Nightly Backup");
  model_.Refresh();
  EXPECT_EQ(model_.Entries(), std::vector<std::string>{"Other"});
  EXPECT_TRUE(crontab_.List().starts_with("MAILTO=\"\"\n# quillmere-task name=quillmere_Other "));
}

// Cron's runs find the profiles only if they are told where the program directory is.
TEST(RunningTaskProgramTest, CarriesTheProgramDirectoryWhenItWasGiven) {
  {
    const testing::ScopedEnv home("QUILLMERE_HOME", "/srv/quill profiles");
    // The account is the current user, and QUILLMERE_HOME is copied into the task's environment
    // because it is set.
    const TaskProgram program = RunningTaskProgram("/usr/bin/quillmere");
    EXPECT_EQ(program.executable_path, "/usr/bin/quillmere");
    EXPECT_EQ(program.account, platform::CurrentUserName());
    const EnvironmentSetting expected{"QUILLMERE_HOME", "/srv/quill profiles"};
    EXPECT_EQ(program.environment, std::vector<EnvironmentSetting>{expected});
  }
  const testing::ScopedEnv home("QUILLMERE_HOME", "");
  // An empty QUILLMERE_HOME counts as not given, so no environment setting is carried.
  EXPECT_TRUE(RunningTaskProgram("/usr/bin/quillmere").environment.empty());
}

// Runs of the real executable: the clock is the real one, so that the task's begin date is
// today's.
class TaskRunTest : public TaskWindowModelTest {
 protected:
  // The block's begin date is the day of the press, so the started program finds today due and
  // does not skip.
  TaskRunTest() : TaskWindowModelTest(platform::RealClock().Now()) {}

  /// True once the program directory's logs say a job ended.
  bool JobEnded() {
    std::string logs;
    // Reads every log in the program directory's LOGS; "2>/dev/null" keeps a missing directory
    // quiet while the job has not yet written one.
    testing::RunCommand("cat '" + crontab_.home() + "/LOGS'/*.txt 2>/dev/null", &logs);
    return logs.find("JOB END") != std::string::npos;
  }
};

// Run Now! starts the selected task's command, detached, and the profile's job really runs;
// another program's task of a similar name is not started.
TEST_F(TaskRunTest, RunNowSynchronisesTheProfilesTree) {
  const testing::TempDir trees;
  WriteFile(trees / "src/a.txt", "alpha");
  WriteFile(trees / "src/sub/b.txt", "beta");
  SaveProfile("Nightly Backup", trees / "src", trees / "dst");
  AddForeignTask("Quillmere_NightlyBackup", "/usr/bin/touch", trees / "foreign-ran");
  AddForeignTask("quillmere_Touch", "/usr/bin/touch", trees / "other-task-ran");
  model_.AddNew("Nightly Backup", ReadFile(crontab_.home() + "/Nightly Backup.profile"));
  model_.RefreshTaskList();
  // RunNow with nothing selected fails with ENOENT.
  EXPECT_EQ(model_.RunNow().number, ENOENT) << "nothing selected";

  SelectEntry("NightlyBackup");
  const platform::OsError error = model_.RunNow();
  ASSERT_FALSE(error.failed()) << error.text;
  // RunNow starts the job detached, so the test waits for the copied file instead of for the
  // command.
  ASSERT_TRUE(WaitFor([&] { return ReadFile(trees / "dst/sub/b.txt") == "beta"; }));
  EXPECT_EQ(ReadFile(trees / "dst/a.txt"), "alpha");
  EXPECT_TRUE(WaitFor([&] { return JobEnded(); }));
  // Neither the task named like the profile's but for another program nor another task was
  // started.
  EXPECT_FALSE(Exists(trees / "foreign-ran"));
  EXPECT_FALSE(Exists(trees / "other-task-ran"));
}

/// The command part of the crontab line of task `name`, as cron hands it to /bin/sh: after
/// the five time fields, with cron's "\%" escapes undone.
std::string CronCommandOf(const std::string& crontab, const std::string& name) {
  // The marker writes the name percent-escaped, so callers pass the escaped form, e.g. "%25" for
  // '%'.
  const std::string marker = std::string(kTaskMarkerPrefix) + "name=" + name + " ";
  const std::size_t at = crontab.find(marker);
  if (at == std::string::npos) return {};
  // The cron line is the line right after the marker.
  const std::size_t line = crontab.find('\n', at) + 1;
  std::string cron = crontab.substr(line, crontab.find('\n', line) - line);
  std::size_t field_end = 0;
  for (int field = 0; field < 5; ++field) {
    // Each turn skips to the next blank after field_end and then past the blanks, so after five
    // turns field_end is where the command begins, e.g. 11 in "5 14 * * * cmd".
    field_end = cron.find_first_not_of(" \t", cron.find_first_of(" \t", field_end));
  }
  std::string command;
  for (std::size_t i = field_end; i < cron.size(); ++i) {
    // Only a backslash directly before '%' is dropped; every other character goes into the command
    // unchanged.
    if (cron[i] == '\\' && i + 1 < cron.size() && cron[i + 1] == '%') continue;
    command += cron[i];
  }
  return command;
}

// The line in the crontab is what cron will run: started the way cron starts it (/bin/sh -c,
// cron's bare environment, no display), it runs the profile headless, even one whose name
// holds a space, a "%" and a quote.
TEST_F(TaskRunTest, CrontabLineRunsTheProfileAsCronWould) {
  const testing::TempDir trees;
  WriteFile(trees / "src/a.txt", "alpha");
  const std::string profile = "Nightly 50% Backup's";
  SaveProfile(profile, trees / "src", trees / "dst");
  const AddNewResult added = model_.AddNew(profile, std::string("/A"));
  ASSERT_FALSE(added.error.failed()) << added.error.text;
  // The task name drops the spaces but keeps the '%' and the apostrophe.
  EXPECT_EQ(added.task_name, "quillmere_Nightly50%Backup's");

  // In the crontab the same name appears in the marker with its '%' written as %25.
  const std::string command = CronCommandOf(crontab_.List(), "quillmere_Nightly50%25Backup's");
  ASSERT_FALSE(command.empty()) << crontab_.List();
  platform::ProgramResult result;
  // env -i clears the inherited environment, as cron's runs have little of it, and sets HOME to
  // the program directory, a bare PATH and no display; the run is limited to 60 seconds.
  const platform::OsError error = platform::RunProgram(
      {"/usr/bin/env", "-i", "HOME=" + crontab_.home(), "LOGNAME=" + platform::CurrentUserName(),
       "PATH=/usr/bin:/bin", "SHELL=/bin/sh", "/bin/sh", "-c", command},
      "", 60000, &result);
  ASSERT_FALSE(error.failed()) << error.text;
  // The shell's exit status must be 0: cron's quoting and escaping of the line must come back as
  // the same program and arguments.
  EXPECT_EQ(result.exit_status, 0) << command << "\n" << result.error_output;
  EXPECT_EQ(ReadFile(trees / "dst/a.txt"), "alpha");
  EXPECT_TRUE(JobEnded());
}

}  // namespace
}  // namespace quillmere::schedule
