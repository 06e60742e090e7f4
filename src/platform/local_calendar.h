#pragma once

#include <string>

#include "platform/clock.h"

namespace quillmere::platform {

/// A date and time of day on the local clock.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// `time` as the local clock reads it; false when it cannot be broken down.
bool ToLocalDateTime(TimePoint time, LocalDateTime* local);

/// The moment at which the local clock reads `local` (days, hours and minutes beyond their range
/// carry over; daylight-saving time is found out). False when it cannot be represented.
bool FromLocalDateTime(const LocalDateTime& local, TimePoint* time);

/// `time` in local time formatted by the strftime `format`, with the user's locale for names
/// (so "%b" is the month abbreviation of the user's language).
std::string FormatLocalTime(TimePoint time, const char* format);

}  // namespace quillmere::platform
