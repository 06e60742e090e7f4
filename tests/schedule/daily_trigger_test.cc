/*
 * Checks DailyTrigger arithmetic: NextFiring gives the first firing strictly after a given time,
 * counting days in steps of the interval from the begin date. FiresOn tells whether a calendar day
 * is one of those days. TriggerText gives the sentence shown for a trigger. The CivilDate helpers
 * read and write ISO dates and turn them into day numbers counted from 1970-01-01 and back.
 */
#include "schedule/daily_trigger.h"

#include <gtest/gtest.h>

#include "platform/local_calendar.h"
#include "test_support/fixed_clock.h"

namespace quillmere::schedule {
namespace {

using testing::Local;

TEST(DailyTriggerTest, NextFiringTable) {
  struct Case {
    const char* what;
    DailyTrigger trigger;
    platform::TimePoint now;
    platform::TimePoint next;
  };
  const DailyTrigger at_1405{{2026, 12, 13}, 14, 5};
  const DailyTrigger after_midnight{{2026, 12, 13}, 0, 10};
  // The fourth and fifth values are the trigger type and the interval in days; the three-value
  // triggers above leave them at their defaults.
  const DailyTrigger every_3_days{{2026, 12, 13}, 14, 5, kTriggerDaily, 3};
  // Due days of every_3_days are 13, 16, 19, … December; 13 + 18 = 31, so 31 December is one, and
  // once 14:05 has passed on that day the next is 3 January.
  const Case cases[] = {
      {"later today", at_1405, Local(2026, 12, 13, 9, 0), Local(2026, 12, 13, 14, 5)},
      {"at the very minute: the next day", at_1405, Local(2026, 12, 13, 14, 5),
       Local(2026, 12, 14, 14, 5)},
      {"passed today", at_1405, Local(2026, 12, 13, 14, 6), Local(2026, 12, 14, 14, 5)},
      {"across midnight", after_midnight, Local(2026, 12, 13, 23, 55), Local(2026, 12, 14, 0, 10)},
      {"across the year", at_1405, Local(2026, 12, 31, 20, 0), Local(2027, 1, 1, 14, 5)},
      {"before the begin date", at_1405, Local(2026, 12, 1, 18, 0), Local(2026, 12, 13, 14, 5)},
      {"interval, first day passed", every_3_days, Local(2026, 12, 13, 15, 0),
       Local(2026, 12, 16, 14, 5)},
      {"interval, day in between", every_3_days, Local(2026, 12, 14, 10, 0),
       Local(2026, 12, 16, 14, 5)},
      {"interval, due day not yet", every_3_days, Local(2026, 12, 16, 14, 4),
       Local(2026, 12, 16, 14, 5)},
      {"interval across a month end", every_3_days, Local(2026, 12, 31, 14, 6),
       Local(2027, 1, 3, 14, 5)},
  };
  // A firing at exactly `now` does not count; NextFiring returns the following one.
  for (const Case& c : cases) EXPECT_EQ(NextFiring(c.trigger, c.now), c.next) << c.what;

  DailyTrigger weekly_type = at_1405;
  weekly_type.type = 2;
  // A trigger whose type is not daily has no next firing, reported as 0.
  EXPECT_EQ(NextFiring(weekly_type, Local(2026, 12, 13, 9, 0)), 0);
}

TEST(DailyTriggerTest, FiresOnDaysOfTheInterval) {
  // Begin 30 December and interval 2: the due days fall an even number of days after the begin
  // date, and none fall before it.
  const DailyTrigger trigger{{2026, 12, 30}, 8, 0, kTriggerDaily, 2};
  EXPECT_FALSE(FiresOn(trigger, {2026, 12, 28}));
  EXPECT_TRUE(FiresOn(trigger, {2026, 12, 30}));
  EXPECT_FALSE(FiresOn(trigger, {2026, 12, 31}));
  // 30 December to 1 January is 2 days, so it is a due day even though the year changes.
  EXPECT_TRUE(FiresOn(trigger, {2027, 1, 1}));
  EXPECT_TRUE(FiresOn(trigger, {2028, 3, 2}));  // 428 days later, across 29 February
  EXPECT_FALSE(FiresOn(trigger, {2028, 3, 1}));
}

// The month comes from the C locale here: a test process never adopts the user's locale.
TEST(DailyTriggerTest, TextReadsAsASentence) {
  // An interval of 1 reads "every day", any other reads "every N days"; the date is written
  // DD-Mon-YYYY.
  EXPECT_EQ(TriggerText({{2026, 12, 13}, 14, 5}), "At 14:05 every day, starting 13-Dec-2026");
  EXPECT_EQ(TriggerText({{2027, 1, 2}, 7, 30, kTriggerDaily, 3}),
            "At 07:30 every 3 days, starting 02-Jan-2027");
}

TEST(CivilDateTest, IsoDatesReadBackAndImpossibleDaysAreRefused) {
  // Each valid date must format back to the same text and come back from its day number unchanged.
  for (const std::string text : {"2026-12-13", "2024-02-29", "1970-01-01", "2100-12-31"}) {
    CivilDate date;
    ASSERT_TRUE(ParseIsoDate(text, &date)) << text;
    EXPECT_EQ(FormatIsoDate(date), text);
    EXPECT_EQ(DateOfDayNumber(DayNumber(date)), date) << text;
  }
  // Refused in order: 29 February of a common year, month 13, month 0, an unpadded month, a
  // two-digit year, a trailing space, empty text and letters.
  for (const std::string text : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-10", "26-12-13",
                                 "2026-12-13 ", "", "abcd-ef-gh"}) {
    CivilDate date;
    EXPECT_FALSE(ParseIsoDate(text, &date)) << text;
  }
  // Day numbers count from 1970-01-01 as day 0.
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  // 2000 is a leap year, so 29 February lies between these two days and the difference is 2, not
  // 1.
  EXPECT_EQ(DayNumber({2000, 3, 1}) - DayNumber({2000, 2, 28}), 2);
}

}  // namespace
}  // namespace quillmere::schedule
