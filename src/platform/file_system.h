#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os_error.h"

namespace quillmere::platform {

/// What a directory entry is. Symbolic links are never followed, so a link is its own kind.
enum class EntryKind { kMissing, kFile, kDirectory, kSymlink, kSpecial };

/// A point in time with nanoseconds, as the file system stores it.
struct FileTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;

  bool operator==(const FileTime&) const = default;
};

/// The access and modification times of a file.
struct FileTimes {
  FileTime accessed;
  FileTime modified;
};

/// The attributes of one entry, read without following a final symbolic link.
struct FileStatus {
  EntryKind kind = EntryKind::kMissing;
  std::uint32_t mode = 0;                 ///< permission bits (mode & 07777)
  std::int64_t size = 0;                  ///< length in bytes
  std::int64_t modified_seconds = 0;      ///< whole seconds of the modification time, UTC
  std::uint64_t links = 0;                ///< number of hard links
  std::uint64_t device = 0;               ///< the file system it lives on
  std::uint64_t inode = 0;                ///< its number on that file system
  std::int64_t modified_nanoseconds = 0;  ///< the part of the modification time below a second
  FileTime accessed;                      ///< the access time
  FileTime changed;  ///< the status change time: any write to the file moves it
  /// Whether the file system says if the file is compressed, and what it says. Only a status
  /// read from a directory (Directory::Stat) can know it.
  bool compression_known = false;
  bool compressed = false;

  /// True when both describe the same entry (the same file system and number).
  bool SameEntryAs(const FileStatus& other) const {
    return kind != EntryKind::kMissing && device == other.device && inode == other.inode;
  }
};

/// A name found in a directory listing, with its kind when the file system tells it cheaply
/// (kMissing when the file system does not say; callers then ask with a status call).
struct DirEntry {
  std::string name;
  EntryKind kind = EntryKind::kMissing;
};

/// Reads the status of `path` (a missing entry gives ENOENT); `status` is kMissing on failure.
OsError GetFileStatus(const std::string& path, FileStatus* status);

/// True when `path` names a directory that this process can enter.
bool CanEnterDirectory(const std::string& path);

/// True when `path` names a directory in which this process can create files.
bool CanWriteDirectory(const std::string& path);

/// Lists the names in directory `path`, without "." and "..".
OsError ListDirectory(const std::string& path, std::vector<DirEntry>* entries);

/// Creates one directory level with the default permissions (less the umask).
OsError MakeDirectory(const std::string& path);

/// Removes a file or a symbolic link (never what a link points to).
OsError RemoveFile(const std::string& path);

/// Reads the whole regular file `path` into `content`. Refuses anything but a regular file
/// (EISDIR for a directory, EINVAL for the rest).
OsError ReadFileBytes(const std::string& path, std::string* content);

/// Creates or truncates `path` and writes `content` into it.
OsError WriteFileBytes(const std::string& path, const std::string& content);

/// Appends `content` to `path`, creating the file when missing.
OsError AppendFileBytes(const std::string& path, const std::string& content);

/// Creates a new empty file named `prefix` + hexadecimal number + ".tmp" in `directory`,
/// exclusively (never an existing name), readable by its owner only. Fills `path`.
OsError CreateUniqueFile(const std::string& directory, const std::string& prefix,
                         std::string* path);

/// Switches the file system's transparent compression flag on or off for `path`; fails when
/// the file system or the file refuses it.
OsError SetCompressionFlag(const std::string& path, bool on);

/// True when a simple wildcard `pattern` ("*" and "?") matches `name`.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace quillmere::platform
