#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/clock.h"
#include "platform/file_descriptor.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace quillmere::platform {
namespace {

std::string PercentEncode(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

/// Creates `path` and its missing parents with `mode`; fails unless `path` ends as a directory.
OsError MakeDirectoryChain(const std::string& path, mode_t mode) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == kPathSeparator) {
      const std::string prefix = path.substr(0, i);
      if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return LastError();
    }
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return LastError();
  return S_ISDIR(st.st_mode) ? OsError{} : ErrorFromErrno(ENOTDIR);
}

/// files/ and info/ under `trash`, created owner-only when missing.
OsError PrepareTrash(const std::string& trash) {
  const OsError error = MakeDirectoryChain(trash + "/files", 0700);
  return error.failed() ? error : MakeDirectoryChain(trash + "/info", 0700);
}

/// The device of `path`, or of its nearest existing ancestor when it does not exist yet: the
/// file system a directory made there would live on. False when not even "/" can be read.
bool DeviceOfNearest(const std::string& path, dev_t* device) {
  std::string current = path;
  for (;;) {
    struct stat st {};
    if (::stat(current.c_str(), &st) == 0) {
      *device = st.st_dev;
      return true;
    }
    const std::size_t slash = current.rfind(kPathSeparator);
    if (slash == std::string::npos || current == "/") return false;
    current = slash == 0 ? "/" : current.substr(0, slash);
  }
}

/// The mount point above `path`: the highest ancestor on the same device.
std::string TopDirectory(const std::string& path, dev_t device) {
  std::string current = path;
  while (current.size() > 1) {
    const std::size_t slash = current.rfind(kPathSeparator);
    const std::string parent = slash == 0 ? "/" : current.substr(0, slash);
    struct stat st {};
    if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
    current = parent;
  }
  return current;
}

/// Finds or makes the trash for a file on another file system than the home trash.
OsError VolumeTrash(const std::string& topdir, std::string* trash) {
  const std::string uid = std::to_string(::getuid());
  const std::string shared = (topdir == "/" ? "" : topdir) + "/.Trash";
  struct stat st {};
  // The shared trash counts only when it is a real, sticky directory (not a planted link).
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    *trash = shared + "/" + uid;
    if (!PrepareTrash(*trash).failed()) return {};
  }
  *trash = (topdir == "/" ? "" : topdir) + "/.Trash-" + uid;
  if (::mkdir(trash->c_str(), 0700) != 0 && errno != EEXIST) return LastError();
  if (::lstat(trash->c_str(), &st) != 0) return LastError();
  if (!S_ISDIR(st.st_mode)) return ErrorFromErrno(ENOTDIR);
  // Someone else's directory under that name is no trash of ours.
  if (st.st_uid != ::getuid()) return ErrorFromErrno(EACCES);
  return PrepareTrash(*trash);
}

/// Writes all of `text` to `fd`, then closes it; the first failure.
OsError WriteAndClose(FileDescriptor fd, const std::string& text) {
  const OsError error = WriteAll(fd.get(), text);
  const OsError closed = fd.Close();
  return error.failed() ? error : closed;
}

std::string DeletionDate() { return FormatLocal(RealClock().Now(), "%Y-%m-%dT%H:%M:%S"); }

}  // namespace

std::string HomeTrashDirectory() {
  std::string data = GetEnvironment("XDG_DATA_HOME");
  if (data.empty()) data = GetEnvironment("HOME") + "/.local/share";
  return data + "/Trash";
}

OsError MoveToTrash(const Directory& directory, const std::string& directory_path,
                    const std::string& name) {
  FileStatus status;
  OsError error = directory.Stat(name, &status);
  if (error.failed()) return error;
  if (status.kind == EntryKind::kDirectory) return ErrorFromErrno(EISDIR);
  FileStatus where;
  if (error = directory.StatSelf(&where); error.failed()) return error;

  char* resolved = ::realpath(directory_path.c_str(), nullptr);
  if (resolved == nullptr) return LastError();
  const std::string absolute_dir = resolved;
  std::free(resolved);
  const std::string original = WithTrailingSeparator(absolute_dir) + name;

  // A file on the home trash's file system goes there and nowhere else; a file elsewhere goes to
  // its own file system's trash, since a rename cannot cross file systems.
  std::string trash = HomeTrashDirectory();
  std::string recorded = original;
  dev_t home_device = 0;
  if (DeviceOfNearest(trash, &home_device) && home_device == where.device) {
    error = PrepareTrash(trash);
  } else {
    const std::string topdir = TopDirectory(absolute_dir, static_cast<dev_t>(where.device));
    error = VolumeTrash(topdir, &trash);
    // Inside a volume's trash the path is recorded relative to its top directory.
    if (topdir != "/") recorded = original.substr(topdir.size() + 1);
  }
  if (error.failed()) return error;

  const std::string files = trash + "/files";
  const FileDescriptor files_dir(::open(files.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!files_dir.valid()) return LastError();

  // Claim a free name by creating its .trashinfo exclusively; then move the entry there.
  const std::string info =
      "[Trash Info]\nPath=" + PercentEncode(recorded) + "\nDeletionDate=" + DeletionDate() + "\n";
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string trashed = attempt == 1 ? name : name + "." + std::to_string(attempt);
    struct stat taken {};
    if (::fstatat(files_dir.get(), trashed.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    const std::string info_path = trash + "/info/" + trashed + ".trashinfo";
    FileDescriptor record(::open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!record.valid()) {
      if (errno == EEXIST) continue;
      return LastError();
    }
    error = WriteAndClose(std::move(record), info);
    if (!error.failed() &&
        ::renameat(directory.fd(), name.c_str(), files_dir.get(), trashed.c_str()) != 0) {
      error = LastError();
    }
    // A record without its file would show a ghost in the trash. Should its removal fail too,
    // the move's failure is still the one the user must learn.
    if (error.failed()) ::unlink(info_path.c_str());
    return error;
  }
  return ErrorFromErrno(EEXIST);
}

}  // namespace quillmere::platform
