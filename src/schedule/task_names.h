#pragma once

#include <string>

namespace quillmere::schedule {

/// The prefix that marks the program's own tasks (compared exactly, letter case included).
inline constexpr char kTaskPrefix[] = "quillmere_";

/// The task of profile `profile_name`: the prefix and the name with every space removed
/// ("Nightly Backup" gives "quillmere_NightlyBackup").
std::string TaskNameForProfile(const std::string& profile_name);

/// The parameters that run profile `profile_name` under the name it was saved with: "/P:" and
/// the name, between double quotes when it holds a space (/P:"Nightly Backup").
std::string ProfileParameters(const std::string& profile_name);

/// True when `task_name` begins with the prefix exactly.
bool IsOwnTaskName(const std::string& task_name);

/// The name the task list shows: `task_name` without the prefix.
std::string ListedName(const std::string& task_name);

}  // namespace quillmere::schedule
