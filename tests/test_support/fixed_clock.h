#pragma once

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/local_calendar.h"

namespace quillmere::testing {

/// A clock that stands still until a test moves it.
class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(platform::TimePoint start = 0) : now(start) {}
  platform::TimePoint Now() const override { return now; }
  void Set(platform::TimePoint time) { now = time; }

  platform::TimePoint now;
};

/// The moment of a local date and time, for clocks and expectations.
inline platform::TimePoint Local(int year, int month, int day, int hour, int minute,
                                 int second = 0) {
  platform::TimePoint time = 0;
  EXPECT_TRUE(platform::FromLocalDateTime({year, month, day, hour, minute, second}, &time));
  return time;
}

}  // namespace quillmere::testing
