/*
 * Wraps an open directory descriptor and works relative to it, so each name is looked up in that
 * directory rather than through a path that could change. Results come back through
 * out-parameters, with the OS error of the underlying call as the return value. Stat, SetTimes,
 * SetMode and AddModeBits never follow a symbolic link, and the overwrite open accepts only a
 * regular file.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_status_posix.h"

namespace quillmere::platform {

OsError Directory::Open(const std::string& path, Directory* directory) {
  *directory = Directory(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return directory->valid() ? OsError{} : LastError();
}

// With O_NOFOLLOW, a child that is a symbolic link fails to open rather than leading elsewhere.
OsError Directory::OpenChild(const std::string& name, Directory* child) const {
  *child =
      Directory(::openat(fd_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return child->valid() ? OsError{} : LastError();
}

// Opens ".." of this directory as it stands now, whatever path was used to reach it.
OsError Directory::OpenParent(Directory* parent) const {
  *parent = Directory(::openat(fd_.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return parent->valid() ? OsError{} : LastError();
}

OsError Directory::List(std::vector<DirEntry>* entries) const {
  entries->clear();
  // fdopendir takes over the descriptor it is given, so it gets a duplicate of ours.
  const int copy = ::openat(fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return LastError();
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    const OsError error = LastError();
    ::close(copy);
    return error;
  }
  // readdir returns null both at the end and on failure, so errno is cleared first; the errno left
  // after the loop tells the two apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    // Skips "." and "..".
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    entries->push_back(DirEntry{name, KindFromDirentType(entry->d_type)});
  }
  // Kept before closedir, which may overwrite errno.
  const int read_errno = errno;
  ::closedir(dir);
  return ErrorFromErrno(read_errno);
}

OsError Directory::Stat(const std::string& name, FileStatus* status) const {
  // The extended call costs the same and also says whether the file is compressed, which spares
  // the copy a question per file.
  struct statx sx {};
  if (::statx(fd_.get(), name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT,
              STATX_BASIC_STATS, &sx) != 0) {
    // Only a kernel without statx (ENOSYS) falls back to fstatat; any other failure clears the
    // status and returns the error.
    if (errno != ENOSYS) {
      *status = FileStatus{};
      return LastError();
    }
    struct stat st {};
    if (::fstatat(fd_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      *status = FileStatus{};
      return LastError();
    }
    *status = StatusFromStat(st);
    return {};
  }
  *status = StatusFromStatx(sx);
  return {};
}

OsError Directory::StatSelf(FileStatus* status) const {
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) {
    *status = FileStatus{};
    return LastError();
  }
  *status = StatusFromStat(st);
  return {};
}

// Uses the listed kind unless it is kMissing, then asks Stat; a failed Stat yields the kind of an
// empty status.
EntryKind Directory::KindOf(const DirEntry& entry) const {
  if (entry.kind != EntryKind::kMissing) return entry.kind;
  FileStatus status;
  Stat(entry.name, &status);
  return status.kind;
}

OsError Directory::SetOwnMode(std::uint32_t mode) const {
  return ResultOf(::fchmod(fd_.get(), mode & 07777));
}

// An exclusive flock that fails at once instead of waiting when another open description holds it.
OsError Directory::TryLock() const { return ResultOf(::flock(fd_.get(), LOCK_EX | LOCK_NB)); }

// Flushes the whole file system holding this directory, not just its entries.
OsError Directory::SyncFileSystem() const { return ResultOf(::syncfs(fd_.get())); }

// With AT_SYMLINK_NOFOLLOW, a link's own times are set, not its target's.
OsError Directory::SetTimes(const std::string& name, const FileTimes& times) const {
  const struct timespec values[2] = {{times.accessed.seconds, times.accessed.nanoseconds},
                                     {times.modified.seconds, times.modified.nanoseconds}};
  return ResultOf(::utimensat(fd_.get(), name.c_str(), values, AT_SYMLINK_NOFOLLOW));
}

OsError Directory::MakeChild(const std::string& name, std::uint32_t mode) const {
  return ResultOf(::mkdirat(fd_.get(), name.c_str(), mode));
}

OsError Directory::RemoveFile(const std::string& name) const {
  return ResultOf(::unlinkat(fd_.get(), name.c_str(), 0));
}

OsError Directory::RemoveChildDirectory(const std::string& name) const {
  return ResultOf(::unlinkat(fd_.get(), name.c_str(), AT_REMOVEDIR));
}

OsError Directory::Rename(const std::string& from, const std::string& to) const {
  return ResultOf(::renameat(fd_.get(), from.c_str(), fd_.get(), to.c_str()));
}

OsError Directory::SetMode(const std::string& name, std::uint32_t mode) const {
  FileStatus status;
  if (OsError error = Stat(name, &status); error.failed()) return error;
  // A symbolic link is reported as success and left untouched.
  if (status.kind == EntryKind::kSymlink) return {};
  // No-follow as well: the entry may have been swapped for a link since it was examined.
  return ResultOf(::fchmodat(fd_.get(), name.c_str(), mode & 07777, AT_SYMLINK_NOFOLLOW));
}

OsError Directory::AddModeBits(const std::string& name, std::uint32_t bits) const {
  FileStatus status;
  if (OsError error = Stat(name, &status); error.failed()) return error;
  // Example: mode 0640 with bits 0200 changes nothing, while bits 0004 set 0644.
  if (status.kind == EntryKind::kSymlink || (status.mode & bits) == bits) return {};
  return ResultOf(
      ::fchmodat(fd_.get(), name.c_str(), (status.mode | bits) & 07777, AT_SYMLINK_NOFOLLOW));
}

OsError Directory::OpenFileForOverwrite(const std::string& name, FileDescriptor* fd) const {
  // O_NONBLOCK keeps a FIFO that slipped in from blocking the open; the type check refuses it.
  *fd = FileDescriptor(
      ::openat(fd_.get(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd->valid()) return LastError();
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0) {
    const OsError error = LastError();
    fd->Close();
    return error;
  }
  // Anything but a regular file is closed here, so the caller never holds it.
  if (!S_ISREG(st.st_mode)) {
    fd->Close();
    return ErrorFromErrno(EINVAL);
  }
  // O_NONBLOCK changes nothing for a regular file, so it can stay set.
  return {};
}

OsError Directory::Truncate(const std::string& name) const {
  FileDescriptor fd;
  if (OsError error = OpenFileForOverwrite(name, &fd); error.failed()) return error;
  // Cuts the file to zero length through the checked descriptor; a failure to close is returned as
  // well.
  if (::ftruncate(fd.get(), 0) != 0) return LastError();
  return fd.Close();
}

}  // namespace quillmere::platform
