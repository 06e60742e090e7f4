/*
 * Backs the task window. TaskWindowModel holds the program's own tasks as listed names plus a
 * selected index, and turns actions into TaskScheduler calls. Refresh rebuilds the list and clears
 * the selection. ShowTaskInfo, Delete and RunNow fetch the selected task afresh. AddNew replaces a
 * profile's task with a new daily one, and ReadProperties and ApplyProperties edit a named task's
 * first trigger, comment and disabled flag.
 */
#include "schedule/task_window_model.h"

#include <cerrno>

#include "base/program_version.h"
#include "platform/local_calendar.h"
#include "platform/process.h"
#include "platform/user_account.h"
#include "schedule/task_flags.h"
#include "schedule/task_names.h"
#include "schedule/task_parameters.h"

namespace quillmere::schedule {

std::string FormatTaskTime(platform::TimePoint time) {
  // Zero is the "no time" value of MostRecentRunTime and NextRunTime.
  if (time == 0) return "Never";
  return platform::FormatLocalTime(time, "%H:%M:%S %d-%b-%Y");
}

TaskProgram RunningTaskProgram(const std::string& executable_path) {
  TaskProgram program{executable_path, {}, platform::CurrentUserName()};
  // When set, the variable is copied into the task's environment so that runs started from the
  // crontab line get it too.
  if (const std::string home = platform::GetEnvironment("QUILLMERE_HOME"); !home.empty()) {
    program.environment.push_back(EnvironmentSetting{"QUILLMERE_HOME", home});
  }
  return program;
}

void KillScheduledTaskByName(const TaskScheduler& scheduler, const std::string& profile_name) {
  // Any error, including ENOENT when the profile has no task, is ignored.
  scheduler.Remove(TaskNameForProfile(profile_name));
}

TaskWindowModel::TaskWindowModel(TaskScheduler& scheduler, TaskProgram program)
    : scheduler_(scheduler), program_(std::move(program)) {}

void TaskWindowModel::Select(int index) {
  // Any out-of-range index, -1 included, clears the selection.
  selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

std::string TaskWindowModel::SelectedTaskName() const {
  // Entries hold names without the prefix, so it is put back. Index -1 gives the empty name, which
  // every action treats as nothing selected.
  return selected_ < 0 ? std::string() : kTaskPrefix + entries_[selected_];
}

void TaskWindowModel::Refresh() {
  entries_.clear();
  selected_ = -1;
  // A crontab that cannot be read now leaves the tasks of the last reading.
  scheduler_.Refresh();
  for (const ScheduledTask& task : scheduler_.Tasks()) {
    if (IsOwnTaskName(task.Name())) entries_.push_back(ListedName(task.Name()));
  }
}

void TaskWindowModel::RefreshTaskList() {
  const int position = selected_;
  Refresh();
  // Restores the index, not the task. If entries moved, another task is selected, and an index
  // past the new end clears the selection.
  Select(position);
}

void TaskWindowModel::ShowTaskInfo() {
  const std::string name = SelectedTaskName();
  std::optional<ScheduledTask> task;
  // With nothing selected or the task gone, info_ keeps what it showed before.
  if (name.empty() || scheduler_.Item(name, &task).failed()) return;
  info_.program_file = task->ApplicationName();
  info_.options = task->Parameters();
  info_.comments = task->Comment();
  info_.flags = TaskFlagsText(task->Flags());
  info_.last_runtime = FormatTaskTime(task->MostRecentRunTime());
  info_.next_runtime = FormatTaskTime(task->NextRunTime());
  info_.creator = task->Creator();
  info_.status = task->Status();
  info_.schedule.clear();
  for (const DailyTrigger& trigger : task->Triggers())
    info_.schedule += TriggerText(trigger) + "\n";
}

AddNewResult TaskWindowModel::AddNew(const std::string& profile_box_text,
                                     const std::optional<std::string>& profile_switches) {
  AddNewResult result;
  // An empty box stands for the profile "default"; the result carries the name actually used.
  result.profile_box_text = profile_box_text.empty() ? "default" : profile_box_text;
  const std::string& profile = result.profile_box_text;
  result.task_name = TaskNameForProfile(profile);

  scheduler_.Refresh();
  for (const ScheduledTask& task : scheduler_.Tasks()) {
    // Removes every task of that name, one per match, since Remove deletes only the first one it
    // finds; errors are ignored.
    if (task.Name() == result.task_name) scheduler_.Remove(task.Name());
  }

  ScheduledTask task = scheduler_.Create(result.task_name);
  task.SetApplicationName(program_.executable_path);
  // The task name loses the spaces, the parameters must not: they name the profile file.
  task.SetParameters(ProfileParameters(profile));
  task.SetCreator(base::kProductName);
  task.SetFlags(kNewTaskFlags);
  task.SetEnvironment(program_.environment);
  DailyTrigger& trigger = task.AddTrigger();
  platform::LocalDateTime now;
  // If the local time cannot be worked out, the trigger keeps its defaults: midnight daily from
  // 1970.
  if (platform::ToLocalDateTime(scheduler_.clock().Now(), &now)) {
    trigger.begin = CivilDate{now.year, now.month, now.day};
    trigger.start_hour = now.hour;
    trigger.start_minute = now.minute;
  }
  trigger.type = kTriggerDaily;
  trigger.interval = 1;
  // The result is not checked. The call fails, with EPERM, only when program_.account names
  // another user.
  task.SetAccountInformation(program_.account, "");
  result.error = task.Save();

  // A scheduled run has no window to press Sync in: without /A the profile does nothing.
  if (!profile_switches) {
    result.warning = "WARNING: There is no saved profile \"" + profile +
                     "\". The task will not run anything until a profile of that name is saved.";
  } else if (!HasSwitch(*profile_switches, "A")) {
    result.warning = "WARNING: Profile \"" + profile +
                     "\" does not start its job by itself (it lacks /A, AutoSync), so its "
                     "scheduled runs will do nothing. Tick AutoSync and save the profile again.";
  }
  return result;
}

void TaskWindowModel::Delete() {
  const std::string name = SelectedTaskName();
  if (!name.empty()) scheduler_.Remove(name);
  // Runs after the list is rebuilt, so the info shows the task now at the old position, or stays
  // unchanged if none is there.
  RefreshTaskList();
  ShowTaskInfo();
}

platform::OsError TaskWindowModel::RunNow() const {
  const std::string name = SelectedTaskName();
  if (name.empty()) return platform::ErrorFromErrno(ENOENT);
  std::optional<ScheduledTask> task;
  if (const platform::OsError error = scheduler_.Item(name, &task); error.failed()) return error;
  return task->Run();
}

bool TaskWindowModel::ReadProperties(const std::string& task_name,
                                     TaskProperties* properties) const {
  std::optional<ScheduledTask> task;
  if (scheduler_.Item(task_name, &task).failed()) return false;
  *properties = TaskProperties{};
  if (!task->Triggers().empty()) {
    const DailyTrigger& trigger = task->Triggers().front();
    properties->start_hour = trigger.start_hour;
    properties->start_minute = trigger.start_minute;
    properties->interval = trigger.interval;
  }
  properties->comment = task->Comment();
  properties->disabled = (task->Flags() & kTaskDisabled) != 0;
  return true;
}

platform::OsError TaskWindowModel::ApplyProperties(const std::string& task_name,
                                                   const TaskProperties& properties) const {
  std::optional<ScheduledTask> task;
  if (const platform::OsError error = scheduler_.Item(task_name, &task); error.failed()) {
    return error;
  }
  // Without a trigger there is nowhere to put the time, so nothing is saved.
  if (task->Triggers().empty()) return platform::ErrorFromErrno(EINVAL);
  DailyTrigger& trigger = task->Triggers().front();
  trigger.start_hour = properties.start_hour;
  trigger.start_minute = properties.start_minute;
  trigger.interval = properties.interval;
  task->SetComment(properties.comment);
  // Only kTaskDisabled changes; every other flag bit is kept.
  task->SetFlags(properties.disabled ? task->Flags() | kTaskDisabled
                                     : task->Flags() & ~kTaskDisabled);
  return task->Save();
}

}  // namespace quillmere::schedule
