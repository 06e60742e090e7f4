#pragma once

#include "platform/os_error.h"

namespace quillmere::platform {

/// Raises this process's soft limit on open descriptors to its hard limit (to the kernel's
/// per-process ceiling when the hard limit is unlimited), so a walk that keeps one descriptor
/// open per directory level reaches deep trees. Returns the error of a refused change.
OsError RaiseOpenFileLimit();

/// Puts back the soft limit the process started with, for a program about to be started in its
/// place (programs built around select() misbehave with more than 1,024 descriptors). Safe to
/// call between fork() and exec().
void RestoreStartingOpenFileLimit();

}  // namespace quillmere::platform
