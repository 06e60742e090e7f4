/*
 * Measures how the file system under a directory stores modification times. It sets a fresh
 * working file's time to a fixed odd second, reads it back, then renames the file and reads the
 * time again. The file is removed on every path that created it.
 */
#include "platform/time_behaviour.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/working_name.h"

namespace quillmere::platform {
namespace {

/// An odd whole second: a file system with a coarser resolution cannot store it as it is.
constexpr std::int64_t kProbeSeconds = 1000000001;

}  // namespace

TimeBehaviour ProbeTimeBehaviour(const Directory& dir) {
  TimeBehaviour behaviour;
  const std::string name = NewWorkingName();
  FileDescriptor fd(
      ::openat(dir.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return behaviour;
  const struct timespec times[2] = {{kProbeSeconds, 0}, {kProbeSeconds, 0}};
  struct stat st {};
  if (::futimens(fd.get(), times) == 0 && ::fstat(fd.get(), &st) == 0) {
    const std::int64_t stored = st.st_mtim.tv_sec;
    if (stored != kProbeSeconds)
      behaviour.resolution_seconds = std::llabs(stored - kProbeSeconds) + 1;
    fd.Close();
    const std::string renamed = NewWorkingName();
    if (!dir.Rename(name, renamed).failed()) {
      FileStatus after;
      if (!dir.Stat(renamed, &after).failed())
        behaviour.kept_by_rename = after.modified_seconds == stored;
      dir.RemoveFile(renamed);
      return behaviour;
    }
  }
  dir.RemoveFile(name);
  return behaviour;
}

}  // namespace quillmere::platform
