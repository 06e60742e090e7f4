#include "platform/clock.h"

#include <time.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <ctime>

namespace quillmere::platform {
namespace {

/// `time` broken down in local time (`local`) or UTC; false for a time the calendar cannot hold.
bool BrokenDown(TimePoint time, bool local, std::tm* parts) {
  const std::time_t t = static_cast<std::time_t>(time);
  return (local ? localtime_r(&t, parts) : gmtime_r(&t, parts)) != nullptr;
}

/// `time` broken down in local time (`local`) or UTC, formatted by strftime `format`.
std::string Format(TimePoint time, bool local, const char* format) {
  std::tm parts{};
  if (!BrokenDown(time, local, &parts)) return {};
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
  return std::string(buffer, length);
}

}  // namespace

TimePoint SystemClock::Now() const { return static_cast<TimePoint>(std::time(nullptr)); }

const Clock& RealClock() {
  static const SystemClock clock;
  return clock;
}

std::string FormatLocalDateTime(TimePoint time) { return Format(time, true, "%x %X"); }

std::string FormatLocalDate(TimePoint time) { return Format(time, true, "%Y-%m-%d"); }

std::string FormatLocal(TimePoint time, const char* format) { return Format(time, true, format); }

std::string SyslogTimestamp(TimePoint time) {
  std::tm local{};
  if (!BrokenDown(time, true, &local)) return {};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%s %2d %02d:%02d:%02d", kMonths[local.tm_mon], local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return stamp;
}

TimeZoneInfo LocalTimeZone(TimePoint time) {
  std::tm local{};
  TimeZoneInfo zone;
  if (!BrokenDown(time, true, &local)) return zone;
  zone.bias_minutes = static_cast<std::int32_t>(-local.tm_gmtoff / 60);
  zone.daylight = local.tm_isdst > 0;
  if (local.tm_zone != nullptr) zone.name = local.tm_zone;
  return zone;
}

std::string FormatUtc(TimePoint time, const char* format) { return Format(time, false, format); }

void SleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec delay{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  // Only an interruption is slept on; any other failure would repeat for ever.
  while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
  }
}

void AdoptUserLocale() {
  std::setlocale(LC_ALL, "");
  // Numbers are read and written the same way whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace quillmere::platform
