#pragma once

#include <cstdint>
#include <string>

namespace quillmere::platform {

/// Seconds since the epoch (UTC).
using TimePoint = std::int64_t;

/// The source of "now"; tests substitute their own to cross midnight without waiting.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

/// The real clock.
class SystemClock : public Clock {
 public:
  TimePoint Now() const override;
};

/// The process-wide real clock.
const Clock& RealClock();

/// `time` in local time, in the locale's general date-and-time form (its date, a space, its time).
std::string FormatLocalDateTime(TimePoint time);

/// `time` in local time as "yyyy-mm-dd".
std::string FormatLocalDate(TimePoint time);

/// Takes the user's locale for dates, times and texts; called once at start-up.
void AdoptUserLocale();

}  // namespace quillmere::platform
