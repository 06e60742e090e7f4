#include "platform/resource_limits.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file_descriptor.h"

namespace quillmere::platform {
namespace {

// The most descriptors the kernel grants one process; 0 when it cannot be read.
rlim_t KernelDescriptorCeiling() {
  const FileDescriptor fd(::open("/proc/sys/fs/nr_open", O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return 0;
  char buffer[32] = {};
  if (::read(fd.get(), buffer, sizeof buffer - 1) <= 0) return 0;
  return static_cast<rlim_t>(std::strtoull(buffer, nullptr, 10));
}

// The limit before RaiseOpenFileLimit changed it; only read after that.
rlimit starting_limit{};
bool limit_raised = false;

}  // namespace

void RestoreStartingOpenFileLimit() {
  if (limit_raised) ::setrlimit(RLIMIT_NOFILE, &starting_limit);
}

OsError RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return LastError();
  if (limit.rlim_cur == limit.rlim_max) return {};
  rlimit raised = limit;
  // An unlimited hard limit is not a number of descriptors: setrlimit refuses anything above
  // the kernel's ceiling.
  if (raised.rlim_max == RLIM_INFINITY) {
    const rlim_t ceiling = KernelDescriptorCeiling();
    if (ceiling <= limit.rlim_cur) return {};
    raised.rlim_cur = ceiling;
  } else {
    raised.rlim_cur = limit.rlim_max;
  }
  if (::setrlimit(RLIMIT_NOFILE, &raised) != 0) return LastError();
  starting_limit = limit;
  limit_raised = true;
  return {};
}

}  // namespace quillmere::platform
