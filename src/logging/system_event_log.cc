/*
 * Turns job lines into syslog messages sent to a socket path, and on the first write records an
 * event source under a registry key. The priority is the user facility times 8 plus a severity
 * taken from the event type.
 */
#include "logging/system_event_log.h"

#include <utility>

#include "platform/path_text.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/syslog_socket.h"

namespace quillmere::logging {

namespace {
constexpr int kUserFacility = 1;
}  // namespace

int SeverityOfEventType(std::int32_t event_type) {
  switch (event_type) {
    case 1:
      // Error 1 maps to 3, warning 2 to 4 and information 4 to 6; success and any other value give
      // 5.
      return 3;
    case 2:
      return 4;
    case 4:
      return 6;
    default:
      return 5;
  }
}

std::string FormatSystemLogMessage(const std::string& message, std::int32_t event_type,
                                   std::int16_t event_id, platform::TimePoint time, long pid) {
  // For a warning the priority is 1 × 8 + 4 = 12, written as "<12>".
  const int priority = kUserFacility * 8 + SeverityOfEventType(event_type);
  return "<" + std::to_string(priority) + ">" + platform::SyslogTimestamp(time) + " " +
         kEventSourceName + "[" + std::to_string(pid) + "]: ID=" + std::to_string(event_id) + " " +
         message;
}

SystemEventLog::SystemEventLog(const platform::RegistryStore& registry, std::string program_dir,
                               std::string socket_path, const platform::Clock& clock)
    : registry_(registry),
      program_dir_(std::move(program_dir)),
      socket_path_(std::move(socket_path)),
      clock_(clock) {}

void SystemEventLog::InstallEventLogSource() {
  // Set before the writes, so later lines skip the install even when the registry calls failed.
  if (EventSourceInstalled) return;
  EventSourceInstalled = true;
  platform::CreateRegistryKey(registry_, kEventSourceKey);
  platform::SetKeyValue(registry_, kEventSourceKey, "TypesSupported", std::int32_t{7},
                        platform::kRegNumber);
  platform::SetKeyValue(registry_, kEventSourceKey, "EventMessageFile",
                        program_dir_ + platform::kPathSeparator + "evmsg.dll",
                        platform::kRegString);
}

void SystemEventLog::Write(const std::string& message, std::int32_t event_type,
                           std::int16_t event_id) {
  // Every write passes through the install check, so the first line logged installs the source.
  InstallEventLogSource();
  platform::SendToSystemLog(
      socket_path_,
      FormatSystemLogMessage(message, event_type, event_id, clock_.Now(), platform::ProcessId()));
}

}  // namespace quillmere::logging
