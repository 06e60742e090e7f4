#pragma once

#include <cstdint>
#include <string>

namespace quillmere::schedule {

/// Task flag bits. Only kTaskDisabled changes what cron does (the task's line is commented
/// out); the others are kept and shown as the user set them.
inline constexpr std::uint32_t kTaskInteractive = 0x1;
inline constexpr std::uint32_t kTaskDeleteWhenDone = 0x2;
inline constexpr std::uint32_t kTaskDisabled = 0x4;
inline constexpr std::uint32_t kTaskStartOnlyIfIdle = 0x10;
inline constexpr std::uint32_t kTaskKillOnIdleEnd = 0x20;
inline constexpr std::uint32_t kTaskDontStartOnBatteries = 0x40;
inline constexpr std::uint32_t kTaskKillOnBatteries = 0x80;
inline constexpr std::uint32_t kTaskRunOnlyIfDocked = 0x100;
inline constexpr std::uint32_t kTaskHidden = 0x200;
inline constexpr std::uint32_t kTaskRestartOnIdleResume = 0x800;
inline constexpr std::uint32_t kTaskSystemRequired = 0x1000;
inline constexpr std::uint32_t kTaskRunOnlyIfLoggedOn = 0x2000;

/// The flags a task made by Add New gets: interactive, run only if logged on.
inline constexpr std::uint32_t kNewTaskFlags = kTaskInteractive | kTaskRunOnlyIfLoggedOn;

/// The names of the bits set in `flags`, in a fixed order, joined by " - "; empty when none of
/// the named bits is set (other bits have no name).
std::string TaskFlagsText(std::uint32_t flags);

}  // namespace quillmere::schedule
