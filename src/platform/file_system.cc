/*
 * Path-based file helpers: status and access checks, listing through Directory, whole-file reads
 * and writes, exclusive temporary files, the compression flag and wildcard matching. Each failing
 * operation returns an OsError and passes output through its pointer; the two write helpers share
 * WriteWithFlags, which opens, writes everything and closes.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/directory.h"
#include "platform/file_descriptor.h"
#include "platform/file_status_posix.h"
#include "platform/path_text.h"

namespace quillmere::platform {
namespace {

OsError WriteWithFlags(const std::string& path, const std::string& content, int flags) {
  FileDescriptor fd(::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
  if (!fd.valid()) return LastError();
  const OsError error = WriteAll(fd.get(), content);
  const OsError closed = fd.Close();
  // The write error wins; otherwise close() decides, since a failed delayed write may only show
  // there.
  return error.failed() ? error : closed;
}

}  // namespace

OsError GetFileStatus(const std::string& path, FileStatus* status) {
  struct stat st {};
  // lstat leaves a final link unfollowed, so a link reports kSymlink; on failure the status is
  // reset to kMissing.
  if (::lstat(path.c_str(), &st) != 0) {
    *status = FileStatus{};
    return LastError();
  }
  *status = StatusFromStat(st);
  return {};
}

bool CanEnterDirectory(const std::string& path) {
  struct stat st {};
  // stat follows links here, so a link to a directory counts; access() checks with the real user
  // and group IDs.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool CanWriteDirectory(const std::string& path) {
  return CanEnterDirectory(path) && ::access(path.c_str(), W_OK) == 0;
}

OsError ListDirectory(const std::string& path, std::vector<DirEntry>* entries) {
  // Cleared first so a failed open leaves an empty list.
  entries->clear();
  Directory directory;
  if (OsError error = Directory::Open(path, &directory); error.failed()) return error;
  return directory.List(entries);
}

OsError MakeDirectory(const std::string& path) { return ResultOf(::mkdir(path.c_str(), 0777)); }

OsError RemoveFile(const std::string& path) { return ResultOf(::unlink(path.c_str())); }

OsError ReadFileBytes(const std::string& path, std::string* content) {
  content->clear();
  // O_NONBLOCK keeps a FIFO from hanging the open; the type check then refuses it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  // A failed open leaves fd invalid with errno from open, so both failures report through
  // LastError.
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return LastError();
  if (!S_ISREG(st.st_mode)) return ErrorFromErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  // The size is only a hint for the buffer; reading goes on until read returns 0, whatever the
  // file holds by then.
  content->reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    content->append(buffer, static_cast<std::size_t>(n));
  }
}

OsError WriteFileBytes(const std::string& path, const std::string& content) {
  return WriteWithFlags(path, content, O_TRUNC);
}

OsError AppendFileBytes(const std::string& path, const std::string& content) {
  return WriteWithFlags(path, content, O_APPEND);
}

OsError CreateUniqueFile(const std::string& directory, const std::string& prefix,
                         std::string* path) {
  // One generator, seeded once per process, serves every call.
  static std::mt19937 generator{std::random_device{}()};
  // Only the first three characters of prefix are kept; the random part is 20 bits in uppercase
  // hex without padding, one to five digits, as in abcF3A2.tmp.
  const std::string base = WithTrailingSeparator(directory) + prefix.substr(0, 3);
  OsError error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(generator() & 0xFFFFF));
    const std::string candidate = base + hex + ".tmp";
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      *path = candidate;
      return {};
    }
    error = LastError();
    // Only a name clash earns another try; any other error ends the loop, and after 100 clashes
    // the last EEXIST is returned with path cleared.
    if (error.number != EEXIST) break;
  }
  path->clear();
  return error;
}

OsError SetCompressionFlag(const std::string& path, bool on) {
  FileDescriptor fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return LastError();
  int flags = 0;
  // The flags are read and rewritten whole so only the compression bit changes; O_NONBLOCK and
  // O_NOFOLLOW keep the open from hanging on a FIFO or going through a link.
  if (::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) return LastError();
  flags = on ? (flags | FS_COMPR_FL) : (flags & ~FS_COMPR_FL);
  return ResultOf(::ioctl(fd.get(), FS_IOC_SETFLAGS, &flags));
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // With only FNM_NOESCAPE, a backslash is an ordinary character and wildcards also match a slash
  // or a leading dot.
  return ::fnmatch(pattern.c_str(), name.c_str(), FNM_NOESCAPE) == 0;
}

}  // namespace quillmere::platform
