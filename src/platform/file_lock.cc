/*
 * Advisory flock locks on files named by path: Acquire opens and checks the file, blocks for the
 * lock and only then gives the descriptor to the FileLock, while FileIsLocked probes a path
 * without waiting.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillmere::platform {

OsError FileLock::Acquire(const std::string& path, LockKind kind, FileLock* lock) {
  // Any lock the object already holds is dropped first, so a failed Acquire leaves it holding
  // nothing.
  lock->Release();
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return LastError();
  // A lock file in a shared directory could have been put there by someone else.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) return ErrorFromErrno(EPERM);
  const int operation = kind == LockKind::kShared ? LOCK_SH : LOCK_EX;
  while (::flock(fd.get(), operation) != 0) {
    if (errno != EINTR) return LastError();
  }
  lock->fd_ = std::move(fd);
  return {};
}

OsError FileLock::ReplaceContent(const std::string& content) const {
  if (!fd_.valid()) return ErrorFromErrno(EBADF);
  // Truncating first keeps no tail of a longer old content; writing by offset makes the
  // descriptor's position irrelevant.
  if (::ftruncate(fd_.get(), 0) != 0) return LastError();
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n =
        ::pwrite(fd_.get(), content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return LastError();
    done += static_cast<std::size_t>(n);
  }
  return {};
}

bool FileIsLocked(const std::string& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.valid()) return false;
  // A granted probe lock lasts only until fd closes on return, so the check never leaves the file
  // locked.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return false;  // closing releases it
  return errno == EWOULDBLOCK;
}

}  // namespace quillmere::platform
