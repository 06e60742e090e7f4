#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace quillmere::mail {

/// The local time zone and the current UTC time, asked of the system afresh by every query.
class TimeZoneRecord {
 public:
  explicit TimeZoneRecord(const platform::Clock& clock) : clock_(clock) {}

  /// Total offset from UTC in minutes (UTC = local time + Bias; positive west of Greenwich).
  std::int32_t Bias() const;
  bool DayLightSavings() const;
  /// The current UTC time.
  platform::TimePoint GMTTime() const;
  /// The current UTC time as "dd-Mon-yyyy hh:mm:ss GMT", the month in the user's locale.
  std::string GMTTimeString() const;
  std::string TimeZoneName() const;
  /// The offset as sign, hours, ":" and minutes, such as "+05:30".
  std::string GMTOffset() const;

 private:
  const platform::Clock& clock_;
};

/// The GMTOffset text for a bias in minutes: "+" for 0 or below, "-" above.
std::string FormatGmtOffset(std::int32_t bias);

}  // namespace quillmere::mail
