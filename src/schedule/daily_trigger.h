#pragma once

#include <string>

#include "platform/clock.h"
#include "schedule/civil_date.h"

namespace quillmere::schedule {

/// The kinds of trigger; only the daily one can be stored in a crontab here.
inline constexpr int kTriggerDaily = 1;

/// When a task runs: every `interval` days at `start_hour`:`start_minute` local time, from
/// `begin` on. A crontab runs the task's line every day at that time; on the days in between
/// the program, told the begin date and the interval by the line, ends without doing anything.
struct DailyTrigger {
  CivilDate begin;       ///< the first day it fires
  int start_hour = 0;    ///< 0 to 23
  int start_minute = 0;  ///< 0 to 59
  int type = kTriggerDaily;
  int interval = 1;  ///< days from one run to the next, at least 1

  bool operator==(const DailyTrigger&) const = default;
};

/// The largest day interval a trigger accepts.
inline constexpr int kMaximumInterval = 32767;

/// True when the trigger can be stored: a daily one with a time of day and interval in range.
bool IsStorable(const DailyTrigger& trigger);

/// A one-line description, as "At 14:05 every day, starting 13-Dec-2026" or "At 07:30 every 3
/// days, starting 02-Jan-2027" (the month abbreviation of the user's language).
std::string TriggerText(const DailyTrigger& trigger);

/// True when the trigger fires on `day`: not before its begin date, and a whole number of
/// intervals after it.
bool FiresOn(const DailyTrigger& trigger, const CivilDate& day);

/// The first moment after `now` at which the trigger fires (local time); 0 when there is none
/// (the trigger cannot be stored, or the time cannot be represented).
platform::TimePoint NextFiring(const DailyTrigger& trigger, platform::TimePoint now);

}  // namespace quillmere::schedule
