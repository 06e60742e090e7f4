#include "logging/system_event_log.h"

#include <ctime>
#include <utility>

#include "platform/path_text.h"
#include "platform/registry.h"
#include "platform/syslog_socket.h"

namespace quillmere::logging {

namespace {
constexpr int kUserFacility = 1;
}  // namespace

int SeverityOfEventType(std::int32_t event_type) {
  switch (event_type) {
    case 1: return 3;
    case 2: return 4;
    case 4: return 6;
    default: return 5;
  }
}

std::string FormatSystemLogMessage(const std::string& message, std::int32_t event_type,
                                   std::int16_t event_id, platform::TimePoint time, long pid) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  // The month name of the syslog header is always English, whatever the user's locale.
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::snprintf(stamp, sizeof stamp, "%s %2d %02d:%02d:%02d", kMonths[local.tm_mon], local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  const int priority = kUserFacility * 8 + SeverityOfEventType(event_type);
  return "<" + std::to_string(priority) + ">" + stamp + " " + kEventSourceName + "[" +
         std::to_string(pid) + "]: ID=" + std::to_string(event_id) + " " + message;
}

SystemEventLog::SystemEventLog(const platform::RegistryStore& registry, std::string program_dir,
                               std::string socket_path, const platform::Clock& clock)
    : registry_(registry),
      program_dir_(std::move(program_dir)),
      socket_path_(std::move(socket_path)),
      clock_(clock) {}

void SystemEventLog::InstallEventLogSource() {
  if (EventSourceInstalled_) return;
  EventSourceInstalled_ = true;
  platform::CreateRegistryKey(registry_, kEventSourceKey);
  platform::SetKeyValue(registry_, kEventSourceKey, "TypesSupported", std::int32_t{7},
                        platform::kRegNumber);
  platform::SetKeyValue(registry_, kEventSourceKey, "EventMessageFile",
                        program_dir_ + platform::kPathSeparator + "evmsg.dll", platform::kRegString);
}

void SystemEventLog::Write(const std::string& message, std::int32_t event_type,
                           std::int16_t event_id) {
  InstallEventLogSource();
  platform::SendToSystemLog(socket_path_, FormatSystemLogMessage(message, event_type, event_id,
                                                                 clock_.Now(), platform::ProcessId()));
}

}  // namespace quillmere::logging
