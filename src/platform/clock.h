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

/// `time` in local time formatted by the strftime `format`; empty for a time out of range.
std::string FormatLocal(TimePoint time, const char* format);

/// `time` in local time as a syslog header stamp, "Mmm dd hh:mm:ss", with the English month
/// whatever the user's locale.
std::string SyslogTimestamp(TimePoint time);

/// The local time zone in effect at `time`.
struct TimeZoneInfo {
  std::int32_t bias_minutes = 0;  ///< UTC = local time + bias; positive west of Greenwich
  bool daylight = false;          ///< daylight-saving time is in effect
  std::string name;               ///< the zone's abbreviation, such as "CET" or "EDT"
};
TimeZoneInfo LocalTimeZone(TimePoint time);

/// `time` in UTC formatted by the strftime `format`, with the user's locale for names.
std::string FormatUtc(TimePoint time, const char* format);

/// Suspends the calling thread for `milliseconds` (no time for 0 or less).
void SleepMilliseconds(int milliseconds);

/// Takes the user's locale for dates, times and texts; called once at start-up.
void AdoptUserLocale();

}  // namespace quillmere::platform
