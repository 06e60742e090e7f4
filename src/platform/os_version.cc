/*
 * Classifies a version record into a small signed code, and builds such a record for the running
 * Linux system from the kernel release string.
 */
#include "platform/os_version.h"

#include <sys/utsname.h>

#include <cstdio>

namespace quillmere::platform {

std::int16_t BuildNumberLow(std::uint32_t build_number) {
  // Example: 0x12345 keeps 0x2345, and 0xFFFF becomes -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(build_number & 0xFFFF));
}

std::int16_t GetOSVersionCode(const OsVersionRecord& record) {
  const std::int16_t build = BuildNumberLow(record.build);
  switch (record.platform_id) {
    case 0:
      return -1;
    case 1:
      if (record.minor == 0 && build == 950) return 0;
      if (record.minor == 0 && build == 1111) return 1;
      if (record.minor == 10 && build == 1998) return 2;
      if (record.minor == 10 && build == 2222) return 3;
      if (record.minor == 90 && build == 3000) return 4;
      // Under identifier 1, any minor and build pair not listed falls back to 0.
      return 0;
    case 2:
      if (record.major == 4) return 6;
      if (record.major == 5) {
        if (record.minor == 1) return 8;
        if (record.minor == 2) return 9;
        return 7;
      }
      return 5;
    default:
      // Every identifier above 2, the Linux one included, gives 10.
      return 10;
  }
}

OsVersionRecord QueryOsVersion() {
  OsVersionRecord record;
  record.platform_id = kLinuxPlatformId;
  struct utsname name {};
  if (::uname(&name) == 0) {
    unsigned major = 0, minor = 0, build = 0;
    // A release such as 6.5.0-generic gives 6, 5 and 0; fields sscanf cannot read stay 0, as do
    // all three when uname fails.
    std::sscanf(name.release, "%u.%u.%u", &major, &minor, &build);
    record.major = major;
    record.minor = minor;
    record.build = build;
  }
  return record;
}

}  // namespace quillmere::platform
