/*
 * Answers time-zone questions by asking the platform about the clock's current time on every call,
 * so nothing is cached, and renders the UTC offset as text.
 */
#include "mail/time_zone_record.h"

#include <cstdlib>

#include "base/text.h"

namespace quillmere::mail {
namespace {

// Pads with zeros and keeps the last two characters, so 5 gives "05".
std::string TwoDigits(std::int32_t value) {
  const std::string text = "00" + std::to_string(value);
  return text.substr(text.size() - 2);
}

}  // namespace

std::int32_t TimeZoneRecord::Bias() const {
  return platform::LocalTimeZone(clock_.Now()).bias_minutes;
}

bool TimeZoneRecord::DayLightSavings() const {
  return platform::LocalTimeZone(clock_.Now()).daylight;
}

platform::TimePoint TimeZoneRecord::GMTTime() const { return clock_.Now(); }

std::string TimeZoneRecord::GMTTimeString() const {
  return platform::FormatUtc(GMTTime(), "%d-%b-%Y %H:%M:%S") + " GMT";
}

std::string TimeZoneRecord::TimeZoneName() const {
  return base::TrimAtNull(platform::LocalTimeZone(clock_.Now()).name);
}

std::string TimeZoneRecord::GMTOffset() const { return FormatGmtOffset(Bias()); }

// Bias -330 (east of Greenwich) has magnitude 330, giving 330 / 60 = 5 hours and 330 % 60 = 30
// minutes, so "+05:30"; bias 60 gives "-01:00".
std::string FormatGmtOffset(std::int32_t bias) {
  const std::int32_t size = std::abs(bias);
  return (bias <= 0 ? "+" : "-") + TwoDigits(size / 60) + ":" + TwoDigits(size % 60);
}

}  // namespace quillmere::mail
