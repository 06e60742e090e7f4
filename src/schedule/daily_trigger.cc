/*
 * Checks, describes and evaluates daily triggers that fire at a fixed local time every `interval`
 * days, counted from a begin date. Day arithmetic uses day numbers from civil_date. Dates and
 * times become moments only through the local calendar conversions.
 */
#include "schedule/daily_trigger.h"

#include <cstdio>

#include "platform/local_calendar.h"

namespace quillmere::schedule {
namespace {

/// Noon of `date`, a moment that exists on every local day whatever daylight saving does.
bool NoonOf(const CivilDate& date, platform::TimePoint* time) {
  return platform::FromLocalDateTime(platform::LocalDateTime{date.year, date.month, date.day, 12},
                                     time);
}

}  // namespace

bool IsStorable(const DailyTrigger& trigger) {
  return trigger.type == kTriggerDaily && trigger.start_hour >= 0 && trigger.start_hour <= 23 &&
         trigger.start_minute >= 0 && trigger.start_minute <= 59 && trigger.interval >= 1 &&
         trigger.interval <= kMaximumInterval;
}

std::string TriggerText(const DailyTrigger& trigger) {
  char time_of_day[16];
  std::snprintf(time_of_day, sizeof time_of_day, "%02d:%02d", trigger.start_hour,
                trigger.start_minute);
  const std::string every =
      trigger.interval == 1 ? "every day" : "every " + std::to_string(trigger.interval) + " days";
  platform::TimePoint noon = 0;
  // If noon of the begin date cannot be converted, the description falls back to the ISO form.
  const std::string begin = NoonOf(trigger.begin, &noon)
                                ? platform::FormatLocalTime(noon, "%d-%b-%Y")
                                : FormatIsoDate(trigger.begin);
  return std::string("At ") + time_of_day + " " + every + ", starting " + begin;
}

bool FiresOn(const DailyTrigger& trigger, const CivilDate& day) {
  // Guards the modulo below against an interval of zero or less.
  if (trigger.interval < 1) return false;
  const std::int64_t since_begin = DayNumber(day) - DayNumber(trigger.begin);
  // With begin 2026-12-13 and interval 3, 2026-12-16 is 3 days on and fires, while 2026-12-15 is 2
  // days on and does not.
  return since_begin >= 0 && since_begin % trigger.interval == 0;
}

platform::TimePoint NextFiring(const DailyTrigger& trigger, platform::TimePoint now) {
  // A result of 0 means no firing could be found.
  if (!IsStorable(trigger)) return 0;
  platform::LocalDateTime local;
  if (!platform::ToLocalDateTime(now, &local)) return 0;
  const std::int64_t begin = DayNumber(trigger.begin);
  std::int64_t day = DayNumber(CivilDate{local.year, local.month, local.day});
  // Before the begin date the search starts at the begin date. Four days after begin with interval
  // 3, the next line adds (3 - 1) % 3 = 2, giving begin + 6.
  if (day < begin) day = begin;
  // Round up to the next day the interval lands on.
  day += (trigger.interval - (day - begin) % trigger.interval) % trigger.interval;
  // When that day is today, its time may have passed already; then the next firing day holds.
  for (int attempt = 0; attempt < 2; ++attempt, day += trigger.interval) {
    const CivilDate date = DateOfDayNumber(day);
    platform::TimePoint firing = 0;
    if (!platform::FromLocalDateTime(
            platform::LocalDateTime{date.year, date.month, date.day, trigger.start_hour,
                                    trigger.start_minute, 0},
            &firing)) {
      // If the firing day's local time cannot be converted, no firing is returned.
      return 0;
    }
    // Only a moment strictly after `now` counts, so a task due exactly now moves to its next
    // firing day.
    if (firing > now) return firing;
  }
  // Reached only when neither candidate day gave a moment after `now`.
  return 0;
}

}  // namespace quillmere::schedule
