#pragma once

#include <string>

#include "schedule/task_record.h"

namespace quillmere::schedule {

/// How the marker line of a task begins. A task is stored as two crontab lines: this marker,
/// a comment carrying the task's name, flags, creator and comment, and right after it the
/// cron line that starts the task (commented out while the task is disabled):
///   # quillmere-task name=quillmere_Nightly flags=0x2001 creator=Quillmere comment=
///   5 14 * * * QUILLMERE_TASK=quillmere_Nightly QUILLMERE_TASK_BEGIN=2026-12-13 ...
inline constexpr char kTaskMarkerPrefix[] = "# quillmere-task ";

/// True when `line` (without its line end) is a task marker line.
bool IsTaskMarker(const std::string& line);

/// The two lines, each ending in "\n", that store `task`. False when it cannot be stored: no
/// name or program, not exactly one storable trigger, a text with a line end, or a variable
/// name the shell would not take (or one of the task variables).
bool RenderTaskBlock(const TaskRecord& task, std::string* lines);

/// Reads a task back from its `marker` line and the `cron` line after it (both without their
/// line ends). False when the lines are not a task block as RenderTaskBlock writes it, or the
/// two disagree about the task's name.
bool ParseTaskBlock(const std::string& marker, const std::string& cron, TaskRecord* task);

}  // namespace quillmere::schedule
