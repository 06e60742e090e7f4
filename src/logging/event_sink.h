#pragma once

#include <cstdint>
#include <string>

namespace quillmere::logging {

/// Where job lines go when the system log is in use.
class EventSink {
 public:
  virtual ~EventSink() = default;
  /// Records `message` with the event type (0 success, 1 error, 2 warning, 4 information) and ID.
  virtual void Write(const std::string& message, std::int32_t event_type,
                     std::int16_t event_id) = 0;
};

}  // namespace quillmere::logging
