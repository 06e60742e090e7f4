#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/file_lock.h"
#include "platform/os_error.h"

namespace quillmere::schedule {

/// Where runs of tasks record themselves: the "TASKS" directory of the program directory, one
/// file per task holding the time its last run started, locked while a run goes on.
std::string TaskRunDirectory(const std::string& program_directory);

/// The record file of task `name` in `run_directory`; empty when the name cannot name a file
/// there (empty, "." or "..", or holding "/").
std::string TaskRunFile(const std::string& run_directory, const std::string& name);

/// Records that a run of task `name` starts at `now` and holds that task's run lock in `run`
/// for as long as it lives (shared: two runs at once both count). Fails when the record cannot
/// be written or the name is unusable; the run itself may go on all the same.
platform::OsError RecordTaskRun(const std::string& run_directory, const std::string& name,
                                platform::TimePoint now, platform::FileLock* run);

/// When the last run of task `name` started, as it recorded itself; 0 when it never did.
platform::TimePoint LastTaskRun(const std::string& run_directory, const std::string& name);

/// True while a run of task `name` holds its run lock.
bool TaskIsRunning(const std::string& run_directory, const std::string& name);

/// What start-up is to do when cron (or Run Now!) started the program for a task.
struct ScheduledStart {
  std::string task_name;   ///< the task it was started for; empty for an ordinary start
  bool skip = false;       ///< the task's interval skips today: end at once, doing nothing
  platform::FileLock run;  ///< the task's run lock, held while this lives
};

/// For start-up, before anything else is done: reads the task variables that a task's command
/// is started with. When they name a task whose trigger does not fire today (local date of
/// `now`), the start is to be skipped; otherwise the run is recorded in the program
/// directory's run records, and its lock is held by the result. Never fails: a run that cannot
/// be recorded still runs.
ScheduledStart BeginScheduledRun(const std::string& program_directory, platform::TimePoint now);

}  // namespace quillmere::schedule
