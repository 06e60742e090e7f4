#pragma once

#include <cstdint>
#include <string>

#include "logging/event_sink.h"
#include "platform/clock.h"
#include "platform/registry_store.h"

namespace quillmere::logging {

/// The source name the system log shows.
inline constexpr const char* kEventSourceName = "Quillmere";

/// The registry key of the event source.
inline constexpr const char* kEventSourceKey =
    "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Quillmere";

/// The syslog severity of an event type: error 3 (err), warning 4, information 6 (info),
/// success and anything else 5 (notice).
int SeverityOfEventType(std::int32_t event_type);

/// The datagram for one event: "<PRI>Mmm dd hh:mm:ss Quillmere[pid]: ID=<id> <message>", user
/// facility, so a reader can select by source, severity and ID.
std::string FormatSystemLogMessage(const std::string& message, std::int32_t event_type,
                                   std::int16_t event_id, platform::TimePoint time, long pid);

/// Sends job lines to the system log through the local syslog socket. The event source is
/// registered in the registry store once per process. Without a socket nothing happens.
class SystemEventLog : public EventSink {
 public:
  SystemEventLog(const platform::RegistryStore& registry, std::string program_dir,
                 std::string socket_path, const platform::Clock& clock);

  void Write(const std::string& message, std::int32_t event_type, std::int16_t event_id) override;

  /// Registers the event source the first time it is called; later calls do nothing.
  void InstallEventLogSource();

 private:
  const platform::RegistryStore& registry_;
  std::string program_dir_;
  std::string socket_path_;
  const platform::Clock& clock_;
  bool EventSourceInstalled = false;
};

}  // namespace quillmere::logging
