/*
 * Converts between TimePoint and local broken-down time with the reentrant C calls, and formats
 * local times through strftime.
 */
#include "platform/local_calendar.h"

#include <ctime>

namespace quillmere::platform {

bool ToLocalDateTime(TimePoint time, LocalDateTime* local) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  if (localtime_r(&t, &parts) == nullptr) return false;
  *local = LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                         parts.tm_hour,        parts.tm_min,     parts.tm_sec};
  return true;
}

bool FromLocalDateTime(const LocalDateTime& local, TimePoint* time) {
  std::tm parts{};
  parts.tm_year = local.year - 1900;
  parts.tm_mon = local.month - 1;
  parts.tm_mday = local.day;
  parts.tm_hour = local.hour;
  parts.tm_min = local.minute;
  parts.tm_sec = local.second;
  // -1 lets mktime find out whether daylight-saving time applies; mktime also normalises fields
  // out of range.
  parts.tm_isdst = -1;
  const std::time_t t = std::mktime(&parts);
  // mktime() answers -1 both for failure and for the second before the epoch.
  if (t == static_cast<std::time_t>(-1) && parts.tm_year != 69) return false;
  *time = static_cast<TimePoint>(t);
  return true;
}

std::string FormatLocalTime(TimePoint time, const char* format) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  if (localtime_r(&t, &parts) == nullptr) return {};
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
  // strftime returns 0 for an empty result and for one over 127 bytes, so both give an empty
  // string.
  return std::string(buffer, length);
}

}  // namespace quillmere::platform
