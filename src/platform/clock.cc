#include "platform/clock.h"

#include <clocale>
#include <ctime>
#include <time.h>

namespace quillmere::platform {
namespace {

/// `time` broken down in local time (`local`) or UTC, formatted by strftime `format`.
std::string Format(TimePoint time, bool local, const char* format) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  if ((local ? localtime_r(&t, &parts) : gmtime_r(&t, &parts)) == nullptr) return {};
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

TimeZoneInfo LocalTimeZone(TimePoint time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  TimeZoneInfo zone;
  if (localtime_r(&t, &local) == nullptr) return zone;
  zone.bias_minutes = static_cast<std::int32_t>(-local.tm_gmtoff / 60);
  zone.daylight = local.tm_isdst > 0;
  if (local.tm_zone != nullptr) zone.name = local.tm_zone;
  return zone;
}

std::string FormatUtc(TimePoint time, const char* format) { return Format(time, false, format); }

void SleepMilliseconds(int milliseconds) {
  timespec delay{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&delay, &delay) != 0) {
  }
}

void AdoptUserLocale() {
  std::setlocale(LC_ALL, "");
  // Numbers are read and written the same way whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace quillmere::platform
