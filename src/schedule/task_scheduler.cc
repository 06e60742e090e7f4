/*
 * Presents the user's crontab as tasks. TaskScheduler parses it into TaskRecords and hands out
 * ScheduledTask copies pointing back to it for settings and the clock. Save and Remove go through
 * ChangeCrontab. NextRunTime comes from triggers and the clock, while MostRecentRunTime and Status
 * come from the run records that runs leave in the run directory.
 */
#include "schedule/task_scheduler.h"

#include <cerrno>

#include "platform/process.h"
#include "platform/user_account.h"
#include "schedule/cron_words.h"
#include "schedule/task_flags.h"
#include "schedule/task_parameters.h"
#include "schedule/task_runs.h"
#include "schedule/task_variables.h"

namespace quillmere::schedule {

// emplace_back may reallocate, so this reference, and any reference taken from Triggers() before,
// lasts only until the next trigger is added.
DailyTrigger& ScheduledTask::AddTrigger() { return record_.triggers.emplace_back(); }

platform::TimePoint ScheduledTask::MostRecentRunTime() const {
  return LastTaskRun(scheduler_->settings().run_directory, record_.name);
}

platform::TimePoint ScheduledTask::NextRunTime() const {
  // The disabled task's line is commented out, so its triggers do not count.
  if ((record_.flags & kTaskDisabled) != 0) return 0;
  const platform::TimePoint now = scheduler_->clock().Now();
  platform::TimePoint next = 0;
  for (const DailyTrigger& trigger : record_.triggers) {
    const platform::TimePoint firing = NextFiring(trigger, now);
    // Zero from NextFiring means no firing and must not win the minimum: firings 0 and 1000 give
    // 1000.
    if (firing != 0 && (next == 0 || firing < next)) next = firing;
  }
  return next;
}

std::string ScheduledTask::Status() const {
  // Checked first, so a disabled task that is mid-run shows "Running".
  if (TaskIsRunning(scheduler_->settings().run_directory, record_.name)) return "Running";
  return (record_.flags & kTaskDisabled) != 0 ? "Disabled" : "Ready";
}

platform::OsError ScheduledTask::SetAccountInformation(const std::string& account,
                                                       const std::string& /*password*/) {
  const std::string user = platform::CurrentUserName();
  // The password is never used; cron runs the line as the crontab's owner.
  if (account.empty() || account == user) return {};
  return platform::OsError{EPERM, "a task runs as the user whose crontab holds it (" + user + ")"};
}

platform::OsError ScheduledTask::Save() const {
  return ChangeCrontab(scheduler_->settings().crontab, [this](CrontabText& crontab) {
    // A record StoreTask refuses becomes EINVAL, the error Save documents for a task that cannot
    // be stored.
    return crontab.StoreTask(record_) ? platform::OsError{} : platform::ErrorFromErrno(EINVAL);
  });
}

platform::OsError ScheduledTask::Run() const {
  if (record_.application.empty()) return platform::ErrorFromErrno(EINVAL);
  // The line as cron would start it, without the begin date and interval that make a run
  // skip the days that are not due.
  std::string command = std::string(kTaskNameVariable) + "=" + QuoteShellWord(record_.name);
  for (const EnvironmentSetting& setting : record_.environment) {
    // An invalid name would turn "NAME=value" into a command word for sh, so the whole run is
    // refused.
    if (!IsShellVariableName(setting.name)) return platform::ErrorFromErrno(EINVAL);
    command += " " + setting.name + "=" + QuoteShellWord(setting.value);
  }
  command += " " + QuoteShellWord(record_.application);
  // Each argument is quoted on its own, so /P:"Nightly Backup" reaches the program as the single
  // argument /P:Nightly Backup.
  for (const std::string& argument : SplitParameters(record_.parameters)) {
    command += " " + QuoteShellWord(argument);
  }
  // Cron starts its jobs in the user's home directory.
  return platform::LaunchDetached({"/bin/sh", "-c", command}, platform::GetEnvironment("HOME"));
}

TaskScheduler::TaskScheduler(SchedulerSettings settings, const platform::Clock& clock)
    : settings_(std::move(settings)), clock_(clock) {}

platform::OsError TaskScheduler::Refresh() {
  std::string text;
  if (const platform::OsError error = ReadCrontab(settings_.crontab, &text); error.failed()) {
    return error;
  }
  // Only a failed read keeps the earlier tasks; a successful read replaces them all.
  tasks_ = CrontabText::Parse(text).Tasks();
  return {};
}

std::vector<ScheduledTask> TaskScheduler::Tasks() const {
  std::vector<ScheduledTask> tasks;
  for (const TaskRecord& record : tasks_) tasks.push_back(ScheduledTask(*this, record));
  return tasks;
}

platform::OsError TaskScheduler::Item(const std::string& name,
                                      std::optional<ScheduledTask>* task) const {
  // Reads the crontab afresh instead of using tasks_, so changes since the last Refresh are seen.
  std::string text;
  if (const platform::OsError error = ReadCrontab(settings_.crontab, &text); error.failed()) {
    return error;
  }
  for (TaskRecord& record : CrontabText::Parse(text).Tasks()) {
    if (record.name == name) {
      *task = ScheduledTask(*this, std::move(record));
      return {};
    }
  }
  return platform::ErrorFromErrno(ENOENT);
}

ScheduledTask TaskScheduler::Create(const std::string& name) const {
  TaskRecord record;
  record.name = name;
  return ScheduledTask(*this, std::move(record));
}

platform::OsError TaskScheduler::Remove(const std::string& name) const {
  return ChangeCrontab(settings_.crontab, [&name](CrontabText& crontab) {
    return crontab.RemoveTask(name) ? platform::OsError{} : platform::ErrorFromErrno(ENOENT);
  });
}

SchedulerSettings DefaultSchedulerSettings(const std::string& program_directory) {
  return SchedulerSettings{DefaultCrontabAccess(), TaskRunDirectory(program_directory)};
}

}  // namespace quillmere::schedule
