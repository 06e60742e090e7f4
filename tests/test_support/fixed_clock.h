#pragma once

#include "platform/clock.h"

namespace quillmere::testing {

/// A clock that stands still until a test moves it.
class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(platform::TimePoint start = 0) : now(start) {}
  platform::TimePoint Now() const override { return now; }
  void Set(platform::TimePoint time) { now = time; }

  platform::TimePoint now;
};

}  // namespace quillmere::testing
