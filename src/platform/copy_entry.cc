#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/directory.h"
#include "platform/working_name.h"

namespace quillmere::platform {
namespace {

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
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      done += w;
    }
  }
}

/// Copies the data: in the kernel (a reflink where the file system can) when possible.
OsError CopyData(int in, int out, std::int64_t size) {
  std::int64_t copied = 0;
  while (copied < size) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr,
                                        static_cast<std::size_t>(size - copied), 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                          errno == EOPNOTSUPP || errno == EPERM)) {
        return CopyByReading(in, out);
      }
      return LastError();
    }
    if (n == 0) break;  // the file shrank while we copied; take what is there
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

OsError CopyLink(const Directory& source, const std::string& name, const FileStatus& status,
                 const Directory& target, const std::string& partial) {
  std::string link(static_cast<std::size_t>(status.size > 0 ? status.size : 255) + 1, '\0');
  const ssize_t n = ::readlinkat(source.fd(), name.c_str(), link.data(), link.size());
  if (n < 0) return LastError();
  link.resize(static_cast<std::size_t>(n));
  if (::symlinkat(link.c_str(), target.fd(), partial.c_str()) != 0) return LastError();
  const struct timespec times[2] = {{0, UTIME_OMIT}, {status.modified_seconds, 0}};
  if (::utimensat(target.fd(), partial.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    return LastError();
  }
  return {};
}

OsError CopyFile(const Directory& source, const std::string& name, const Directory& target,
                 const std::string& partial, bool compress) {
  // O_NONBLOCK: a FIFO put in the file's place since it was listed must not hang the job.
  FileDescriptor in(::openat(source.fd(), name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!in.valid()) return LastError();
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return LastError();
  // O_NONBLOCK changes nothing for a regular file, so it can stay set.
  if (!S_ISREG(st.st_mode)) return ErrorFromErrno(EINVAL);

  FileDescriptor out(::openat(target.fd(), partial.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.valid()) return LastError();
  // Compression must be set before data is written for the file system to apply it.
  if (compress || HasCompression(in.get())) SetCompression(out.get(), true);
  if (OsError error = CopyData(in.get(), out.get(), st.st_size); error.failed()) return error;
  if (::fchmod(out.get(), st.st_mode & 07777) != 0) return LastError();
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::futimens(out.get(), times) != 0) return LastError();
  return out.Close();
}

}  // namespace

OsError CopyEntry(const Directory& source, const std::string& name, const FileStatus& status,
                  const Directory& target, const std::string& target_name, bool compress) {
  if (status.kind != EntryKind::kFile && status.kind != EntryKind::kSymlink) {
    return ErrorFromErrno(EINVAL);
  }
  const std::string partial = NewWorkingName();
  OsError error = status.kind == EntryKind::kSymlink
                      ? CopyLink(source, name, status, target, partial)
                      : CopyFile(source, name, target, partial, compress);
  if (!error.failed()) error = target.Rename(partial, target_name);
  if (error.failed()) target.RemoveFile(partial);
  return error;
}

}  // namespace quillmere::platform
