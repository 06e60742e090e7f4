/*
 * Turns a task's flag bits into the readable list shown in the task information. A fixed table
 * maps each named bit to its text with a trailing " - ", and the texts of the set bits are
 * appended in table order.
 */
#include "schedule/task_flags.h"

namespace quillmere::schedule {

std::string TaskFlagsText(std::uint32_t flags) {
  static constexpr struct {
    std::uint32_t bit;
    const char* text;
  } kNames[] = {
      {kTaskDeleteWhenDone, "Delete when done - "},
      {kTaskDisabled, "Disabled - "},
      {kTaskDontStartOnBatteries, "Don't start if on batteries - "},
      {kTaskHidden, "Hidden - "},
      {kTaskInteractive, "Interactive - "},
      {kTaskKillOnBatteries, "Kill if going on batteries - "},
      {kTaskKillOnIdleEnd, "Kill on idle end - "},
      {kTaskRestartOnIdleResume, "Restart on idle resume - "},
      {kTaskRunOnlyIfDocked, "Run only if docked - "},
      {kTaskRunOnlyIfLoggedOn, "Run only if logged on - "},
      {kTaskStartOnlyIfIdle, "Start only if idle - "},
      {kTaskSystemRequired, "System required - "},
  };
  std::string text;
  for (const auto& name : kNames) {
    if ((flags & name.bit) != 0) text += name.text;
  }
  // Cuts the last three characters, the final " - ", so "Hidden - " becomes "Hidden". With no
  // named bit set, the text stays empty.
  if (text.size() >= 4) text.resize(text.size() - 3);
  return text;
}

}  // namespace quillmere::schedule
