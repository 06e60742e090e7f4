/*
 * Keeps one record file per task in the TASKS directory. A run writes its start time there while
 * holding a shared lock on the file; LastTaskRun reads the time back and TaskIsRunning tests the
 * lock. BeginScheduledRun uses the task variables from the crontab line to decide whether today is
 * due before recording the run.
 */
#include "schedule/task_runs.h"

#include <cerrno>
#include <cstdlib>

#include "platform/file_system.h"
#include "platform/local_calendar.h"
#include "platform/process.h"
#include "schedule/daily_trigger.h"
#include "schedule/task_variables.h"

namespace quillmere::schedule {

std::string TaskRunDirectory(const std::string& program_directory) {
  return program_directory + "/TASKS";
}

std::string TaskRunFile(const std::string& run_directory, const std::string& name) {
  // These names would make the path leave run_directory or be cut short at the NUL, so they get no
  // file.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return {};
  }
  return run_directory + "/" + name + ".run";
}

platform::OsError RecordTaskRun(const std::string& run_directory, const std::string& name,
                                platform::TimePoint now, platform::FileLock* run) {
  const std::string path = TaskRunFile(run_directory, name);
  if (path.empty()) return platform::ErrorFromErrno(EINVAL);
  // An existing directory is fine; any other failure to create it stops the record.
  if (const platform::OsError error = platform::MakeDirectory(run_directory);
      error.failed() && error.number != EEXIST) {
    return error;
  }
  if (const platform::OsError error =
          platform::FileLock::Acquire(path, platform::LockKind::kShared, run);
      error.failed()) {
    return error;
  }
  // Writes decimal seconds and a newline, the form LastTaskRun parses, once the lock is held.
  return run->ReplaceContent(std::to_string(now) + "\n");
}

platform::TimePoint LastTaskRun(const std::string& run_directory, const std::string& name) {
  const std::string path = TaskRunFile(run_directory, name);
  std::string content;
  if (path.empty() || platform::ReadFileBytes(path, &content).failed()) return 0;
  char* end = nullptr;
  const long long seconds = std::strtoll(content.c_str(), &end, 10);
  // Unreadable, non-numeric or non-positive content counts as no run, returned as 0.
  return end != content.c_str() && seconds > 0 ? static_cast<platform::TimePoint>(seconds) : 0;
}

bool TaskIsRunning(const std::string& run_directory, const std::string& name) {
  const std::string path = TaskRunFile(run_directory, name);
  return !path.empty() && platform::FileIsLocked(path);
}

ScheduledStart BeginScheduledRun(const std::string& program_directory, platform::TimePoint now) {
  ScheduledStart start;
  start.task_name = platform::GetEnvironment(kTaskNameVariable);
  if (start.task_name.empty()) return start;
  // Cron starts the line every day; the trigger's begin date and interval say whether today
  // is one of its days. Run Now! sets neither and always runs.
  DailyTrigger trigger;
  const std::string interval = platform::GetEnvironment(kTaskIntervalVariable);
  platform::LocalDateTime today;
  if (ParseIsoDate(platform::GetEnvironment(kTaskBeginVariable), &trigger.begin) &&
      !interval.empty() && platform::ToLocalDateTime(now, &today)) {
    // atoi gives 0 for text that is not a number, and 0 fails the check, so the run goes ahead.
    // With interval 3, a begin date two days ago skips today, while one three days ago runs.
    trigger.interval = std::atoi(interval.c_str());
    if (trigger.interval >= 1 && !FiresOn(trigger, CivilDate{today.year, today.month, today.day})) {
      start.skip = true;
      return start;
    }
  }
  // The error is dropped so that a run which cannot be recorded still runs.
  RecordTaskRun(TaskRunDirectory(program_directory), start.task_name, now, &start.run);
  return start;
}

}  // namespace quillmere::schedule
