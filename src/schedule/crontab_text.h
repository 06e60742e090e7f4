#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schedule/task_record.h"

namespace quillmere::schedule {

/// A user's crontab as a sequence of entries: every line that is not part of one of our task
/// blocks is kept byte for byte, whatever it holds; each task block is read as a task.
class CrontabText {
 public:
  /// Reads the text `crontab -l` printed.
  static CrontabText Parse(const std::string& text);

  /// The tasks, in the order in which they stand.
  std::vector<TaskRecord> Tasks() const;

  /// Removes the first task named exactly `name`; false when there is none.
  bool RemoveTask(const std::string& name);

  /// Puts `task` in place of the first task of the same name, or after everything else when
  /// there is none. False (nothing changed) when the task cannot be stored.
  bool StoreTask(const TaskRecord& task);

  /// The text to install. Each kept line is as it was read; a last line that had no line end
  /// gets one, since a crontab without it is refused.
  std::string Render() const;

 private:
  struct Entry {
    std::string text;                ///< the lines as read or written, with their line ends
    std::optional<TaskRecord> task;  ///< set for a task block
  };
  std::vector<Entry> entries_;
};

}  // namespace quillmere::schedule
