/*
 * Converts between proleptic Gregorian dates and signed day counts from 1970-01-01, and writes and
 * reads the YYYY-MM-DD form. ParseIsoDate checks the shape and digits itself. It then sends the
 * date through both conversions and rejects any day the month lacks.
 */
#include "schedule/civil_date.h"

#include <cstdio>

namespace quillmere::schedule {

// Day arithmetic after Howard Hinnant's civil-calendar algorithms: eras of 400 years, each
// starting on the 1st of March so that the leap day comes last.
std::int64_t DayNumber(const CivilDate& date) {
  // January and February count as the last months of the previous year, so each computed year
  // starts in March.
  const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
  // Integer division truncates toward zero, so negative years are shifted first to round down:
  // year -1 gives -400 / 400 = -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t month_from_march = (date.month + 9) % 12;
  // The 153/5 formula gives the days before each month counted from March: March (0) gives 0,
  // April (1) gives (153 + 2) / 5 = 31.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era holds 146097 days, and 719468 moves the origin to 1970-01-01: that date gives era 4 and
  // day of era 135080, and 4 * 146097 + 135080 = 719468.
  return era * 146097 + day_of_era - 719468;
}

CivilDate DateOfDayNumber(std::int64_t day_number) {
  const std::int64_t shifted = day_number + 719468;
  const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const std::int64_t day_of_era = shifted - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const int month =
      static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // Adds back the year taken away for January and February.
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return CivilDate{year, month, day};
}

std::string FormatIsoDate(const CivilDate& date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

bool ParseIsoDate(const std::string& text, CivilDate* date) {
  // Length and dash positions are checked first, so the digit loops below only read inside the
  // text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int fields[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = starts[i]; k < starts[i] + lengths[i]; ++k) {
      if (text[k] < '0' || text[k] > '9') return false;
      fields[i] = fields[i] * 10 + (text[k] - '0');
    }
  }
  const CivilDate candidate{fields[0], fields[1], fields[2]};
  if (candidate.month < 1 || candidate.month > 12 || candidate.day < 1) return false;
  // A day beyond the month's end comes back as a day of the next month.
  if (DateOfDayNumber(DayNumber(candidate)) != candidate) return false;
  *date = candidate;
  return true;
}

}  // namespace quillmere::schedule
