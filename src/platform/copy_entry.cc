#include "platform/copy_entry.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/working_name.h"

namespace quillmere::platform {
namespace {

/// How often a file that changes under the copy is copied again before the copy gives up.
constexpr int kCopyAttempts = 4;

/// Plain read/write copy, for file systems where copy_file_range is not offered.
OsError CopyByReading(int in, int out) {
  static thread_local char buffer[1 << 17];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (OsError error = WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)));
        error.failed()) {
      return error;
    }
  }
}

/// Copies the data: in the kernel (a reflink where the file system can) when possible.
OsError CopyData(int in, int out, std::int64_t size) {
  std::int64_t copied = 0;
  while (copied < size) {
    const ssize_t n =
        ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(size - copied), 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                          errno == EOPNOTSUPP || errno == EPERM)) {
        return CopyByReading(in, out);
      }
      return LastError();
    }
    if (n == 0) break;  // the file shrank while we copied; the change check sees it
    copied += n;
  }
  // An empty or special-size file (procfs-like) may still hold data its size did not show.
  return size == 0 ? CopyByReading(in, out) : OsError{};
}

void SetCompression(int fd, bool on) {
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return;
  const int wanted = on ? (flags | FS_COMPR_FL) : (flags & ~FS_COMPR_FL);
  if (wanted != flags) ::ioctl(fd, FS_IOC_SETFLAGS, &wanted);
}

bool HasCompression(int fd) {
  int flags = 0;
  return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_COMPR_FL) != 0;
}

/// True when a failed permission change only means the file system has no Unix permissions.
bool PermissionsUnsupported(int number) {
  return number == EPERM || number == ENOSYS || number == EOPNOTSUPP;
}

/// Any write to a file changes its change time, so equal size, modification and change times
/// before and after the copy mean the copy holds one consistent version of the file.
bool Unchanged(const struct stat& before, const struct stat& after) {
  return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
         before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
         before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

FileTimes TimesOf(const struct stat& st) {
  return FileTimes{{st.st_atim.tv_sec, st.st_atim.tv_nsec},
                   {st.st_mtim.tv_sec, st.st_mtim.tv_nsec}};
}

OsError CopyLink(const Directory& source, const std::string& name, const FileStatus& status,
                 const Directory& target, WorkingCopy* copy) {
  std::string link;
  if (OsError error = ReadLinkAt(source.fd(), name, &link); error.failed()) return error;
  // A link whose length differs from the listed one was replaced since it was listed. Some file
  // systems record no length (0) for their links.
  if (status.size > 0 && static_cast<std::int64_t>(link.size()) != status.size) {
    return ChangedDuringCopyError();
  }
  if (::symlinkat(link.c_str(), target.fd(), copy->working_name.c_str()) != 0) return LastError();
  copy->times = FileTimes{{0, UTIME_OMIT}, {status.modified_seconds, 0}};
  return target.SetTimes(copy->working_name, copy->times);
}

/// One attempt at copying a regular file's data under the working name; `attempt` 0 is the
/// first, which reads from where the file was opened.
OsError CopyFileOnce(int in, const struct stat& before, const Directory& target, bool compress,
                     int attempt, WorkingCopy* copy) {
  FileDescriptor out(::openat(target.fd(), copy->working_name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.valid()) return LastError();
  // Compression must be set before data is written for the file system to apply it.
  if (compress || HasCompression(in)) SetCompression(out.get(), true);
  if (attempt > 0 && ::lseek(in, 0, SEEK_SET) != 0) return LastError();
  if (OsError error = CopyData(in, out.get(), before.st_size); error.failed()) return error;
  struct stat after {};
  if (::fstat(in, &after) != 0) return LastError();
  if (!Unchanged(before, after)) return ChangedDuringCopyError();
  if (::fchmod(out.get(), before.st_mode & 07777) != 0) {
    if (!PermissionsUnsupported(errno)) return LastError();
    copy->mode_kept = false;
  }
  copy->times = TimesOf(before);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  if (::futimens(out.get(), times) != 0) return LastError();
  return out.Close();
}

OsError CopyFile(const Directory& source, const std::string& name, const Directory& target,
                 bool compress, WorkingCopy* copy) {
  // O_NONBLOCK: a FIFO put in the file's place since it was listed must not hang the job.
  FileDescriptor in(::openat(source.fd(), name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!in.valid()) return LastError();
  OsError error;
  for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
    struct stat before {};
    if (::fstat(in.get(), &before) != 0) return LastError();
    // O_NONBLOCK changes nothing for a regular file, so it can stay set.
    if (!S_ISREG(before.st_mode)) return ErrorFromErrno(EINVAL);
    error = CopyFileOnce(in.get(), before, target, compress, attempt, copy);
    if (!error.failed()) return error;
    target.RemoveFile(copy->working_name);
    if (error != ChangedDuringCopyError()) return error;
  }
  return error;
}

}  // namespace

OsError ChangedDuringCopyError() {
  return OsError{EBUSY, "the file changed while it was being copied"};
}

OsError CopyToWorkingName(const Directory& source, const std::string& name,
                          const FileStatus& status, const Directory& target, bool compress,
                          WorkingCopy* copy) {
  if (status.kind != EntryKind::kFile && status.kind != EntryKind::kSymlink) {
    return ErrorFromErrno(EINVAL);
  }
  copy->working_name = NewWorkingName();
  copy->mode_kept = true;
  const OsError error = status.kind == EntryKind::kSymlink
                            ? CopyLink(source, name, status, target, copy)
                            : CopyFile(source, name, target, compress, copy);
  if (error.failed()) target.RemoveFile(copy->working_name);
  return error;
}

}  // namespace quillmere::platform
