#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/os_error.h"
#include "schedule/task_record.h"
#include "schedule/task_scheduler.h"

namespace quillmere::schedule {

/// The texts ShowTaskInfo puts into the task window's fields.
struct TaskInfoTexts {
  std::string program_file;  ///< "Program File:" the task's program
  std::string options;       ///< "Options:" its parameters
  std::string comments;      ///< "Comments:"
  std::string flags;         ///< "Flags:" TaskFlagsText of its flags
  std::string last_runtime;  ///< "Last Runtime:" FormatTaskTime of its most recent run
  std::string next_runtime;  ///< "Next Runtime:" FormatTaskTime of its next run
  std::string creator;       ///< "Creator:"
  std::string status;        ///< "Status:"
  std::string schedule;      ///< "Schedule": each trigger's text followed by a line end

  bool operator==(const TaskInfoTexts&) const = default;
};

/// What the running program puts into the tasks it creates.
struct TaskProgram {
  std::string executable_path;  ///< the running executable, an absolute path
  /// Variables the task's runs need to find this program's profiles, for example the
  /// program directory when it was given by $QUILLMERE_HOME.
  std::vector<EnvironmentSetting> environment;
  std::string account;  ///< the user running the program
};

/// The TaskProgram of this process: `executable_path`, the user running it, and the program
/// directory when $QUILLMERE_HOME gives it (cron's runs would not know it otherwise).
TaskProgram RunningTaskProgram(const std::string& executable_path);

/// What Add New did.
struct AddNewResult {
  std::string
      profile_box_text;     ///< what the profile-name box holds now ("default" if it was empty)
  std::string task_name;    ///< the task made, whose properties are shown next
  std::string warning;      ///< a warning for the user about the profile; empty when none
  platform::OsError error;  ///< why the task could not be stored; the window shows nothing
};

/// What the Properties dialog shows and changes.
struct TaskProperties {
  int start_hour = 0;    ///< time of day, 0 to 23
  int start_minute = 0;  ///< 0 to 59
  int interval = 1;      ///< days from one run to the next
  std::string comment;
  bool disabled = false;

  bool operator==(const TaskProperties&) const = default;
};

/// `time` as "HH:MM:SS DD-MMM-YYYY" in local time with the month abbreviation of the user's
/// language; "Never" for 0 (a task that never ran, or will not run).
std::string FormatTaskTime(platform::TimePoint time);

/// Removes the task of profile `profile_name` (spaces removed from the name); a profile that
/// has no task, or a crontab that cannot be changed, leaves everything as it is.
void KillScheduledTaskByName(const TaskScheduler& scheduler, const std::string& profile_name);

/// The task window without its widgets: the list of the program's tasks with its selection,
/// the information fields, and the buttons' operations. Nothing here shows an error: a
/// failure leaves the list or the fields as they were, as the window does.
class TaskWindowModel {
 public:
  TaskWindowModel(TaskScheduler& scheduler, TaskProgram program);

  /// The list's entries: the names of the program's tasks without the prefix.
  const std::vector<std::string>& Entries() const { return entries_; }

  /// The selected position; -1 when nothing is selected.
  int Selected() const { return selected_; }
  /// Selects `index` (nothing when it is outside the list).
  void Select(int index);
  /// The full name of the selected task; empty when nothing is selected.
  std::string SelectedTaskName() const;

  /// "Re&fresh": clears the list (and its selection) and fills it from the crontab.
  void Refresh();
  /// As Refresh, then selects the position that was selected before, when it still exists.
  void RefreshTaskList();

  /// Fills the information fields from the selected task; with nothing selected, or a task
  /// that has gone, they keep what they held.
  void ShowTaskInfo();
  const TaskInfoTexts& Info() const { return info_; }

  /// "&Add New" for the profile named in the main window's profile box (`profile_box_text`),
  /// whose stored switch text is `profile_switches` (nullopt when there is no such profile).
  /// Replaces the profile's task by a new one that runs it every day from now on at the
  /// present time of day. The list is not refreshed.
  AddNewResult AddNew(const std::string& profile_box_text,
                      const std::optional<std::string>& profile_switches);

  /// "&Delete": removes the selected task, then RefreshTaskList and ShowTaskInfo.
  void Delete();

  /// "&Run Now!": starts the selected task's command now, detached. Fails with ENOENT when
  /// nothing is selected or the task has gone.
  platform::OsError RunNow() const;

  /// The Properties dialog's values for task `task_name`; false when it cannot be fetched.
  bool ReadProperties(const std::string& task_name, TaskProperties* properties) const;

  /// Stores the dialog's values in task `task_name` (time of day, interval, comment, disabled
  /// flag; everything else stays). The window then runs RefreshTaskList and ShowTaskInfo.
  platform::OsError ApplyProperties(const std::string& task_name,
                                    const TaskProperties& properties) const;

 private:
  TaskScheduler& scheduler_;
  TaskProgram program_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  TaskInfoTexts info_;
};

}  // namespace quillmere::schedule
