/*
 * Checks the codes GetOSVersionCode gives version records, read as platform id, major, minor and
 * build, and how BuildNumberLow reads a build.
 */
#include "platform/os_version.h"

#include <gtest/gtest.h>

namespace quillmere::platform {
namespace {

TEST(OsVersionTest, ClassificationTable) {
  struct Case {
    OsVersionRecord record;
    std::int16_t code;
  };
  // The build can decide the code for one platform, major and minor: {1,4,0,950} gives 0 but build
  // 1111 gives 1, and build 5 with minor 10 gives 0.
  const Case cases[] = {
      {{0, 3, 1, 0}, -1},
      {{1, 4, 0, 950}, 0},
      {{1, 4, 0, 1111}, 1},
      {{1, 4, 10, 1998}, 2},
      {{1, 4, 10, 2222}, 3},
      {{1, 4, 90, 3000}, 4},
      {{1, 4, 10, 5}, 0},
      {{2, 4, 0, 1381}, 6},
      {{2, 5, 0, 2195}, 7},
      {{2, 5, 1, 2600}, 8},
      {{2, 5, 2, 3790}, 9},
      {{2, 5, 7, 1}, 7},
      {{2, 3, 51, 1057}, 5},
      {{2, 6, 1, 7601}, 5},
      {{3, 6, 1, 0}, 10},
      {{1, 4, 0, 0x10000 + 950}, 0},   // only the low word of the build counts
      {{1, 4, 10, 0x8000 + 2222}, 0},  // a low word with bit 15 set is negative
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetOSVersionCode(c.record), c.code) << c.record.platform_id << " " << c.record.major
                                                  << "." << c.record.minor << " " << c.record.build;
  }
  // BuildNumberLow keeps the low 16 bits as a signed value: 0x12345 gives 0x2345 and 0x8000 gives
  // -32768.
  EXPECT_EQ(BuildNumberLow(0x8000), -32768);
  EXPECT_EQ(BuildNumberLow(0x12345), 0x2345);
}

TEST(OsVersionTest, LinuxClassifiesAsTen) { EXPECT_EQ(GetOSVersionCode(QueryOsVersion()), 10); }

}  // namespace
}  // namespace quillmere::platform
