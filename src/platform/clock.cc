#include "platform/clock.h"

#include <clocale>
#include <ctime>
#include <time.h>

namespace quillmere::platform {
namespace {

std::string FormatLocal(TimePoint time, const char* format) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, length);
}

}  // namespace

TimePoint SystemClock::Now() const { return static_cast<TimePoint>(std::time(nullptr)); }

const Clock& RealClock() {
  static const SystemClock clock;
  return clock;
}

std::string FormatLocalDateTime(TimePoint time) { return FormatLocal(time, "%x %X"); }

std::string FormatLocalDate(TimePoint time) { return FormatLocal(time, "%Y-%m-%d"); }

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

std::string FormatUtc(TimePoint time, const char* format) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  if (gmtime_r(&t, &utc) == nullptr) return {};
  char buffer[128];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, &utc);
  return std::string(buffer, length);
}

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
