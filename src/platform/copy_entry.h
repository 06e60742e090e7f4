#pragma once

#include <string>

#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace quillmere::platform {

/// What a copy under a working name left behind for its caller.
struct WorkingCopy {
  std::string working_name;  ///< the hidden name the copy was written under
  FileTimes times;           ///< the times the copy was given (the source's)
  bool mode_kept = true;     ///< false when the file system refused the permission bits
};

/// The error of a file that kept changing while it was copied.
OsError ChangedDuringCopyError();

/// Copies entry `name` of `source` (a regular file or a symbolic link) to a new hidden working
/// name in `target`, with its permission bits and modification time, and starts writing it to
/// the device. The real name is left alone: the caller renames the copy over it once the data
/// has reached the disk, so a failed or interrupted copy leaves the old file as it was. A file
/// that changes while it is copied is copied again, a few times, before the copy fails with
/// ChangedDuringCopyError(). A file system that refuses permission bits (FAT) is no failure.
/// `compress` switches the file system's compression on for the copy. Special files are
/// refused (EINVAL).
OsError CopyToWorkingName(const Directory& source, const std::string& name,
                          const FileStatus& status, const Directory& target, bool compress,
                          WorkingCopy* copy);

}  // namespace quillmere::platform
