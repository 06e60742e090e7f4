#include "schedule/crontab_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "schedule/private_crontab.h"
#include "schedule/task_scheduler.h"

namespace quillmere::schedule {
namespace {

using testing::PrivateCrontab;

ScheduledTask DailyTask(const TaskScheduler& scheduler, const std::string& name) {
  ScheduledTask task = scheduler.Create(name);
  task.SetApplicationName("/usr/bin/true");
  task.AddTrigger() = DailyTrigger{{2026, 12, 13}, 3, 0};
  return task;
}

TEST(CrontabAccessTest, NoCrontabReadsAsEmptyAndTheFirstTaskMakesOne) {
  PrivateCrontab crontab;
  std::string text = "left over";
  ASSERT_FALSE(ReadCrontab(crontab.Settings().crontab, &text).failed());
  EXPECT_EQ(text, "");
  const TaskScheduler scheduler(crontab.Settings(), platform::RealClock());
  ASSERT_FALSE(DailyTask(scheduler, "quillmere_First").Save().failed());
  EXPECT_TRUE(crontab.List().starts_with("# quillmere-task name=quillmere_First "))
      << crontab.List();
}

// A crontab that cannot be read must never be taken for an empty one and overwritten: here the
// spool entry is a FIFO, so `crontab -l` hangs until it is killed at the time-out.
TEST(CrontabAccessTest, UnreadableCrontabIsNeverWrittenBack) {
  PrivateCrontab crontab;
  ASSERT_EQ(::mkfifo(crontab.SpoolFile().c_str(), 0600), 0);
  const TaskScheduler scheduler(crontab.Settings(1000), platform::RealClock());

  EXPECT_EQ(DailyTask(scheduler, "quillmere_New").Save().number, ETIMEDOUT);
  EXPECT_EQ(scheduler.Remove("quillmere_Old").number, ETIMEDOUT);
  std::optional<ScheduledTask> task;
  EXPECT_EQ(scheduler.Item("quillmere_Old", &task).number, ETIMEDOUT);

  struct stat status {};
  ASSERT_EQ(::lstat(crontab.SpoolFile().c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the crontab was replaced";
}

TEST(CrontabAccessTest, CommandThatFailsSaysWhy) {
  PrivateCrontab crontab;
  CrontabAccess access = crontab.Settings().crontab;
  access.command = "/nonexistent/crontab";
  std::string text;
  const platform::OsError missing = ReadCrontab(access, &text);
  EXPECT_EQ(missing.number, ENOENT);
  EXPECT_EQ(missing.text, "/nonexistent/crontab: No such file or directory");

  // The real crontab (and the stand-in) refuse a text without a final line end.
  const platform::OsError refused = InstallCrontab(crontab.Settings().crontab, "0 1 * * * x");
  EXPECT_EQ(refused.number, EIO);
  EXPECT_EQ(refused.text, "new crontab file is missing newline before EOF, can't install.");
}

// Two processes adding tasks at the same moment: each change is a read, a change and an
// install, and without the lock one process would install a text read before the other's
// install, losing that task.
TEST(CrontabAccessTest, TwoProcessesAddingAtOnceLoseNoTask) {
  PrivateCrontab crontab;
  crontab.Install("MAILTO=\"\"\n");
  constexpr int kTasksEach = 8;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      const TaskScheduler scheduler(crontab.Settings(), platform::RealClock());
      int failures = 0;
      for (int i = 0; i < kTasksEach; ++i) {
        const std::string name = "quillmere_p" + std::to_string(p) + "_" + std::to_string(i);
        failures += DailyTask(scheduler, name).Save().failed() ? 1 : 0;
      }
      ::_exit(failures);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saves failed: " << status;
  }
  TaskScheduler scheduler(crontab.Settings(), platform::RealClock());
  ASSERT_FALSE(scheduler.Refresh().failed());
  std::set<std::string> names;
  for (const ScheduledTask& task : scheduler.Tasks()) names.insert(task.Name());
  EXPECT_EQ(names.size(), 2u * kTasksEach);
  EXPECT_TRUE(crontab.List().starts_with("MAILTO=\"\"\n"));
}

TEST(CrontabAccessTest, DefaultAccessTakesTheCommandFromTheEnvironment) {
  testing::TempDir runtime;
  {
    const testing::ScopedEnv command("QUILLMERE_CRONTAB", "/opt/test/crontab");
    const testing::ScopedEnv directory("XDG_RUNTIME_DIR", runtime.path());
    const CrontabAccess access = DefaultCrontabAccess();
    EXPECT_EQ(access.command, "/opt/test/crontab");
    EXPECT_EQ(access.lock_path, runtime / "quillmere-crontab.lock");
  }
  const testing::ScopedEnv command("QUILLMERE_CRONTAB", "");
  const testing::ScopedEnv directory("XDG_RUNTIME_DIR", runtime / "missing");
  const testing::ScopedEnv temporary("TMPDIR", runtime.path());
  const CrontabAccess access = DefaultCrontabAccess();
  EXPECT_EQ(access.command, "crontab");
  EXPECT_EQ(access.lock_path,
            runtime / ("quillmere-crontab-" + std::to_string(platform::CurrentUserId()) + ".lock"));
}

}  // namespace
}  // namespace quillmere::schedule
