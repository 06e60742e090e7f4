#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "schedule/daily_trigger.h"

namespace quillmere::schedule {

/// One variable set for the task's command only, as "NAME=value" before it on its line.
struct EnvironmentSetting {
  std::string name;
  std::string value;

  bool operator==(const EnvironmentSetting&) const = default;
};

/// Everything a crontab holds about one task.
struct TaskRecord {
  std::string name;         ///< "quillmere_" and the profile name without spaces, for our own
  std::string application;  ///< the program to start, an absolute path
  std::string parameters;   ///< its command-line text, such as /P:"Nightly Backup"
  std::string comment;      ///< free text
  std::string creator;      ///< free text
  std::uint32_t flags = 0;  ///< the task flag bits (task_flags.h)
  std::vector<EnvironmentSetting> environment;  ///< variables the command is started with
  std::vector<DailyTrigger> triggers;           ///< when it runs; one when stored

  bool operator==(const TaskRecord&) const = default;
};

}  // namespace quillmere::schedule
