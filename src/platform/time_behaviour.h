#pragma once

#include <cstdint>

#include "platform/directory.h"

namespace quillmere::platform {

/// How a file system keeps the modification times it is given.
struct TimeBehaviour {
  /// Times closer than this many seconds may be stored as the same time (2 on FAT).
  std::int64_t resolution_seconds = 1;
  /// False where renaming a file gives it a new modification time (some user-space file
  /// systems), so a renamed copy must be given its time again.
  bool kept_by_rename = true;
};

/// Finds out how the file system of `dir` keeps modification times, with a short-lived working
/// file in `dir`. The ordinary behaviour (one second, kept) when it cannot find out.
TimeBehaviour ProbeTimeBehaviour(const Directory& dir);

}  // namespace quillmere::platform
