#pragma once

#include "platform/os_error.h"

namespace quillmere::platform {

/// Raises this process's soft limit on open descriptors to its hard limit (to the kernel's
/// per-process ceiling when the hard limit is unlimited), so a walk that keeps one descriptor
/// open per directory level reaches deep trees. Returns the error of a refused change.
OsError RaiseOpenFileLimit();

}  // namespace quillmere::platform
