/*
 * Checks the GMT offset text built from a bias in minutes, and that a TimeZoneRecord taken at a
 * fixed clock reports date text, bias, daylight flag and zone name from the process time zone.
 */
#include "mail/time_zone_record.h"

#include <gtest/gtest.h>

#include <clocale>

#include "test_support/context_fixture.h"

namespace quillmere::mail {
namespace {

TEST(TimeZoneRecordTest, GmtOffsetTable) {
  struct Case {
    std::int32_t bias;
    std::string text;
  };
  const Case cases[] = {
      {300, "-05:00"}, {-330, "+05:30"}, {0, "+00:00"}, {-345, "+05:45"}, {60, "-01:00"}};
  // The bias counts minutes west of GMT, so the sign flips: 300 gives -05:00 and -330 gives
  // +05:30.
  for (const Case& c : cases) EXPECT_EQ(FormatGmtOffset(c.bias), c.text) << c.bias;
}

TEST(TimeZoneRecordTest, DateTextAndZoneFollowTheSystem) {
  const testing::ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
  const testing::ScopedLocale names(LC_TIME, "C");
  testing::FixedClock winter(1204726029);  // 2008-03-05 14:07:09 UTC
  const TimeZoneRecord record(winter);
  EXPECT_EQ(record.GMTTimeString(), "05-Mar-2008 14:07:09 GMT");
  EXPECT_EQ(record.Bias(), 300);
  EXPECT_FALSE(record.DayLightSavings());
  EXPECT_EQ(record.TimeZoneName(), "EST");
  EXPECT_EQ(record.GMTOffset(), "-05:00");

  testing::FixedClock summer(1215000000);  // 2008-07-02
  const TimeZoneRecord summer_record(summer);
  // Daylight time moves the bias 60 minutes toward zero, from 300 to 240.
  EXPECT_EQ(summer_record.Bias(), 240);
  EXPECT_TRUE(summer_record.DayLightSavings());
  EXPECT_EQ(summer_record.TimeZoneName(), "EDT");
}

}  // namespace
}  // namespace quillmere::mail
