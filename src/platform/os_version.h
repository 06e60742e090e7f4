#pragma once

#include <cstdint>

namespace quillmere::platform {

/// The fields of a version record that the classification reads.
struct OsVersionRecord {
  std::uint32_t platform_id = 0;  ///< 0 Win32s, 1 Windows 95 family, 2 NT family, other: others
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
};

/// The low 16 bits of a build number as a signed 16-bit value.
std::int16_t BuildNumberLow(std::uint32_t build_number);

/// The operating-system class code of `record` (-1 to 10).
std::int16_t GetOSVersionCode(const OsVersionRecord& record);

/// The version record of the running system. On Linux the platform identifier is one of its
/// own (3), which classifies as code 10.
OsVersionRecord QueryOsVersion();

/// The platform identifier this layer reports for Linux.
inline constexpr std::uint32_t kLinuxPlatformId = 3;

}  // namespace quillmere::platform
