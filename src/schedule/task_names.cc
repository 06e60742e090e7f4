/*
 * Maps profile names to task names and parameters, and task names back to list entries. The exact
 * kTaskPrefix tells the program's own tasks from other crontab tasks.
 */
#include "schedule/task_names.h"

#include <algorithm>

namespace quillmere::schedule {

std::string TaskNameForProfile(const std::string& profile_name) {
  std::string name = profile_name;
  // Profiles differing only in spaces, such as "Nightly Backup" and "NightlyBackup", share one
  // task name.
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return kTaskPrefix + name;
}

std::string ProfileParameters(const std::string& profile_name) {
  if (profile_name.find(' ') == std::string::npos) return "/P:" + profile_name;
  return "/P:\"" + profile_name + "\"";
}

bool IsOwnTaskName(const std::string& task_name) { return task_name.starts_with(kTaskPrefix); }

std::string ListedName(const std::string& task_name) {
  return IsOwnTaskName(task_name) ? task_name.substr(std::string(kTaskPrefix).size()) : task_name;
}

}  // namespace quillmere::schedule
