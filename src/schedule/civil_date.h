#pragma once

#include <cstdint>
#include <string>

namespace quillmere::schedule {

/// A day of the proleptic Gregorian calendar, without a time or a zone.
struct CivilDate {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to the month's length

  bool operator==(const CivilDate&) const = default;
};

/// The number of days from 1970-01-01 to `date` (negative before it).
std::int64_t DayNumber(const CivilDate& date);

/// The date `day_number` days after 1970-01-01.
CivilDate DateOfDayNumber(std::int64_t day_number);

/// `date` as "YYYY-MM-DD".
std::string FormatIsoDate(const CivilDate& date);

/// Reads a "YYYY-MM-DD" text; false when it is anything else or names no real day.
bool ParseIsoDate(const std::string& text, CivilDate* date);

}  // namespace quillmere::schedule
