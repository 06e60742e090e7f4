#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/os_error.h"
#include "schedule/crontab_access.h"
#include "schedule/task_record.h"

namespace quillmere::schedule {

/// Where the scheduler finds the crontab and the records runs leave behind.
struct SchedulerSettings {
  CrontabAccess crontab;      ///< the user's crontab and its lock
  std::string run_directory;  ///< where runs of tasks record themselves (TaskRunDirectory)
};

class TaskScheduler;

/// One task: a copy of what the crontab held when it was fetched (or a new task), changed
/// locally and stored by Save.
class ScheduledTask {
 public:
  /// The name by which TaskScheduler::Item and Remove find the task.
  const std::string& Name() const { return record_.name; }

  /// The program the task starts, an absolute path.
  const std::string& ApplicationName() const { return record_.application; }
  void SetApplicationName(const std::string& path) { record_.application = path; }

  /// The program's command-line text, such as /P:"Nightly Backup".
  const std::string& Parameters() const { return record_.parameters; }
  void SetParameters(const std::string& text) { record_.parameters = text; }

  /// Free texts.
  const std::string& Comment() const { return record_.comment; }
  void SetComment(const std::string& text) { record_.comment = text; }
  const std::string& Creator() const { return record_.creator; }
  void SetCreator(const std::string& text) { record_.creator = text; }

  /// The flag bits (task_flags.h); kTaskDisabled keeps cron from starting the task.
  std::uint32_t Flags() const { return record_.flags; }
  void SetFlags(std::uint32_t flags) { record_.flags = flags; }

  /// Variables the program is started with besides the task's own.
  const std::vector<EnvironmentSetting>& Environment() const { return record_.environment; }
  void SetEnvironment(std::vector<EnvironmentSetting> settings) {
    record_.environment = std::move(settings);
  }

  /// The triggers; a task is stored with exactly one.
  const std::vector<DailyTrigger>& Triggers() const { return record_.triggers; }
  std::vector<DailyTrigger>& Triggers() { return record_.triggers; }
  /// Adds a daily trigger (every day at midnight from 1970 on until it is set) and returns it.
  DailyTrigger& AddTrigger();

  /// When the task last started, as its run recorded itself; 0 when it never ran.
  platform::TimePoint MostRecentRunTime() const;

  /// When cron will next run it; 0 when it will not (disabled, or no trigger).
  platform::TimePoint NextRunTime() const;

  /// "Running" while a run of it holds its run lock, else "Disabled" or "Ready".
  std::string Status() const;

  /// The task runs as `account` with no password: a crontab belongs to one user, so this is
  /// the user running the program (or empty, meaning the same); another account fails with
  /// EPERM.
  platform::OsError SetAccountInformation(const std::string& account, const std::string& password);

  /// Stores the task in the crontab, in place of the task of the same name or after
  /// everything else. Fails with EINVAL when it cannot be stored (see RenderTaskBlock), or
  /// with the crontab's own error; the crontab is then as it was.
  platform::OsError Save() const;

  /// Starts the task's command now, detached, as cron would start it (through /bin/sh, with
  /// its variables, in the home directory) but whatever day it is.
  platform::OsError Run() const;

  /// What the task holds.
  const TaskRecord& Record() const { return record_; }

 private:
  friend class TaskScheduler;
  ScheduledTask(const TaskScheduler& scheduler, TaskRecord record)
      : scheduler_(&scheduler), record_(std::move(record)) {}

  const TaskScheduler* scheduler_;
  TaskRecord record_;
};

/// The tasks of the user's crontab. One object serves the whole process; every task it hands
/// out refers back to it, so it must outlive them.
class TaskScheduler {
 public:
  TaskScheduler(SchedulerSettings settings, const platform::Clock& clock);
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  /// Reads the crontab again, so that Tasks() reflects it as it is now. On failure the tasks
  /// of the last successful read stay.
  platform::OsError Refresh();

  /// The tasks as of the last Refresh, in the crontab's order; none before the first.
  std::vector<ScheduledTask> Tasks() const;

  /// Fetches the current state of the first task named exactly `name`; ENOENT when there is
  /// none, or the crontab's error when it cannot be read.
  platform::OsError Item(const std::string& name, std::optional<ScheduledTask>* task) const;

  /// A new, unsaved task named `name`.
  ScheduledTask Create(const std::string& name) const;

  /// Removes the first task named exactly `name` from the crontab; ENOENT when there is none.
  platform::OsError Remove(const std::string& name) const;

  const SchedulerSettings& settings() const { return settings_; }
  const platform::Clock& clock() const { return clock_; }

 private:
  SchedulerSettings settings_;
  const platform::Clock& clock_;
  std::vector<TaskRecord> tasks_;
};

/// The settings for the user running the program, whose program directory is
/// `program_directory`: the default crontab access and the run records of that directory.
SchedulerSettings DefaultSchedulerSettings(const std::string& program_directory);

}  // namespace quillmere::schedule
