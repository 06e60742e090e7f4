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

/// What the change check compares and the copy takes over from the source: read from the open
/// file, or (for a first attempt) the status the caller read when it examined the directory.
struct SourceState {
  std::uint32_t mode = 0;  ///< the whole st_mode, type included
  std::int64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  struct timespec accessed {};
  struct timespec modified {};
  struct timespec changed {};
  /// Whether the file system says the file is compressed; when it does not say, it is asked.
  bool compression_known = false;
  bool compressed = false;
};

SourceState StateOf(const struct stat& st) {
  return SourceState{st.st_mode, st.st_size, st.st_dev, st.st_ino, st.st_atim,
                     st.st_mtim, st.st_ctim, false,     false};
}

SourceState StateOf(const FileStatus& status) {
  return SourceState{S_IFREG | status.mode,
                     status.size,
                     status.device,
                     status.inode,
                     {status.accessed.seconds, status.accessed.nanoseconds},
                     {status.modified_seconds, status.modified_nanoseconds},
                     {status.changed.seconds, status.changed.nanoseconds},
                     status.compression_known,
                     status.compressed};
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

/// Any write to a file changes its change time, so the same file with equal size, modification
/// and change times before and after the copy means the copy holds one consistent version of it.
bool Unchanged(const SourceState& before, const struct stat& after) {
  return before.device == after.st_dev && before.inode == after.st_ino &&
         before.mode == after.st_mode && before.size == after.st_size &&
         SameTime(before.modified, after.st_mtim) && SameTime(before.changed, after.st_ctim);
}

FileTimes TimesOf(const SourceState& state) {
  return FileTimes{{state.accessed.tv_sec, state.accessed.tv_nsec},
                   {state.modified.tv_sec, state.modified.tv_nsec}};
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
OsError CopyFileOnce(int in, const SourceState& before, const Directory& target, bool compress,
                     int attempt, WorkingCopy* copy) {
  FileDescriptor out(::openat(target.fd(), copy->working_name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.valid()) return LastError();
  // Compression must be set before data is written for the file system to apply it.
  const bool source_compressed = before.compression_known ? before.compressed : HasCompression(in);
  if (compress || source_compressed) SetCompression(out.get(), true);
  if (attempt > 0 && ::lseek(in, 0, SEEK_SET) != 0) return LastError();
  OsError error = CopyData(in, out.get(), before.size);
  struct stat after {};
  if (::fstat(in, &after) != 0) return LastError();
  // A failure of a file that is no longer the one examined is that change, not its own.
  if (!Unchanged(before, after)) return ChangedDuringCopyError();
  if (error.failed()) return error;
  if (::fchmod(out.get(), before.mode & 07777) != 0) {
    if (!PermissionsUnsupported(errno)) return LastError();
    copy->mode_kept = false;
  }
  copy->times = TimesOf(before);
  const struct timespec times[2] = {before.accessed, before.modified};
  if (::futimens(out.get(), times) != 0) return LastError();
  return out.Close();
}

OsError CopyFile(const Directory& source, const std::string& name, const FileStatus& status,
                 const Directory& target, bool compress, WorkingCopy* copy) {
  // O_NONBLOCK: a FIFO put in the file's place since it was listed must not hang the job.
  FileDescriptor in(::openat(source.fd(), name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!in.valid()) return LastError();
  OsError error;
  // The first attempt trusts the examined status: the check after the copy compares it with
  // the open file, so a file replaced or changed since then is copied again from a fresh
  // status, with every attempt a file read at once would have had.
  const bool trusted = status.kind == EntryKind::kFile;
  const int attempts = kCopyAttempts + (trusted ? 1 : 0);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    SourceState before = StateOf(status);
    if (attempt > 0 || !trusted) {
      struct stat st {};
      if (::fstat(in.get(), &st) != 0) return LastError();
      before = StateOf(st);
    }
    // O_NONBLOCK changes nothing for a regular file, so it can stay set.
    if (!S_ISREG(before.mode)) return ErrorFromErrno(EINVAL);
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
                            : CopyFile(source, name, status, target, compress, copy);
  if (error.failed()) target.RemoveFile(copy->working_name);
  return error;
}

}  // namespace quillmere::platform
