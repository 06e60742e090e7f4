#pragma once

namespace quillmere::schedule {

/// Variables a task's crontab line sets for the program it starts: the task's name (so the run
/// can record itself), and the trigger's begin date ("YYYY-MM-DD") and day interval (so that a
/// line that cron starts every day runs the job only on the days that are due).
inline constexpr char kTaskNameVariable[] = "QUILLMERE_TASK";
inline constexpr char kTaskBeginVariable[] = "QUILLMERE_TASK_BEGIN";
inline constexpr char kTaskIntervalVariable[] = "QUILLMERE_TASK_INTERVAL";

}  // namespace quillmere::schedule
