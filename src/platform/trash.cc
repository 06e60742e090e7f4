#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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

bool MakeDirectoryChain(const std::string& path, mode_t mode) {
  std::string prefix;
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == kPathSeparator) {
      prefix = path.substr(0, i);
      if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

/// files/ and info/ under `trash`, created owner-only when missing.
bool PrepareTrash(const std::string& trash) {
  return MakeDirectoryChain(trash + "/files", 0700) && MakeDirectoryChain(trash + "/info", 0700);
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

/// The trash for a file on another file system than the home, with the path to record.
bool VolumeTrash(const std::string& topdir, std::string* trash) {
  const std::string uid = std::to_string(::getuid());
  const std::string shared = (topdir == "/" ? "" : topdir) + "/.Trash";
  struct stat st {};
  // The shared trash counts only when it is a real, sticky directory (not a planted link).
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
    *trash = shared + "/" + uid;
    if (PrepareTrash(*trash)) return true;
  }
  *trash = (topdir == "/" ? "" : topdir) + "/.Trash-" + uid;
  if (::mkdir(trash->c_str(), 0700) != 0 && errno != EEXIST) return false;
  if (::lstat(trash->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    return false;
  }
  return PrepareTrash(*trash);
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

}  // namespace

std::string HomeTrashDirectory() {
  std::string data = GetEnvironment("XDG_DATA_HOME");
  if (data.empty()) data = GetEnvironment("HOME") + "/.local/share";
  return data + "/Trash";
}

bool MoveToTrash(const Directory& directory, const std::string& directory_path,
                 const std::string& name) {
  FileStatus status;
  if (!directory.Stat(name, &status) || status.kind == EntryKind::kDirectory) return false;
  FileStatus where;
  if (!directory.StatSelf(&where)) return false;

  char* resolved = ::realpath(directory_path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string absolute_dir = resolved;
  std::free(resolved);
  const std::string original = WithTrailingSeparator(absolute_dir) + name;

  std::string trash = HomeTrashDirectory();
  std::string recorded = original;
  struct stat home {};
  const bool home_ready = PrepareTrash(trash) && ::stat(trash.c_str(), &home) == 0;
  if (!home_ready || home.st_dev != where.device) {
    const std::string topdir = TopDirectory(absolute_dir, static_cast<dev_t>(where.device));
    if (!VolumeTrash(topdir, &trash)) return false;
    // Inside a volume's trash the path is recorded relative to its top directory.
    if (topdir != "/") recorded = original.substr(topdir.size() + 1);
  }

  // Claim a free name by creating its .trashinfo exclusively; then move the entry there.
  const std::string info = "[Trash Info]\nPath=" + PercentEncode(recorded) +
                           "\nDeletionDate=" + DeletionDate() + "\n";
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string trashed = attempt == 1 ? name : name + "." + std::to_string(attempt);
    const std::string info_path = trash + "/info/" + trashed + ".trashinfo";
    struct stat taken {};
    if (::lstat((trash + "/files/" + trashed).c_str(), &taken) == 0) continue;
    const int fd = ::open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
    ::close(fd);
    const std::string files = trash + "/files";
    const int files_fd = ::open(files.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool moved = written && files_fd >= 0 &&
                       ::renameat(directory.fd(), name.c_str(), files_fd, trashed.c_str()) == 0;
    if (files_fd >= 0) ::close(files_fd);
    if (!moved) ::unlink(info_path.c_str());
    return moved;
  }
  return false;
}

}  // namespace quillmere::platform
