#include "platform/clock.h"

#include <clocale>
#include <ctime>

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

void AdoptUserLocale() {
  std::setlocale(LC_ALL, "");
  // Numbers are read and written the same way whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace quillmere::platform
