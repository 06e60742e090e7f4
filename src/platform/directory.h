#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace quillmere::platform {

/// An open directory. Every operation names an entry relative to it and never follows a
/// symbolic link in that entry, so a directory swapped for a link during a job cannot redirect
/// a copy, an overwrite or a delete outside the tree being worked on.
class Directory {
 public:
  Directory() = default;

  /// Opens `path` into `directory` (a link in the path itself is followed: it is what the user
  /// named). On failure `directory` is left invalid.
  static OsError Open(const std::string& path, Directory* directory);

  /// Opens the subdirectory `name` into `child`; fails (ELOOP or ENOTDIR) when it is a link or
  /// no directory.
  OsError OpenChild(const std::string& name, Directory* child) const;

  /// Opens the directory above this one into `parent` (the real parent, whatever path led here).
  OsError OpenParent(Directory* parent) const;

  /// True when the directory is open.
  bool valid() const { return fd_.valid(); }
  /// The descriptor, for the platform layer's own calls relative to this directory.
  int fd() const { return fd_.get(); }

  /// The names of this directory, without "." and "..", in the order the file system gives.
  OsError List(std::vector<DirEntry>* entries) const;

  /// The status of entry `name`, not following a link; `status` is kMissing on failure.
  OsError Stat(const std::string& name, FileStatus* status) const;

  /// The status of this directory itself.
  OsError StatSelf(FileStatus* status) const;

  /// The kind of a listed entry, asking the file system when the listing did not say;
  /// kMissing when it cannot be examined.
  EntryKind KindOf(const DirEntry& entry) const;

  /// Sets the permission bits of this directory itself, through its own handle, so a directory
  /// swapped for a link since it was opened cannot redirect the change.
  OsError SetOwnMode(std::uint32_t mode) const;

  /// Takes this process's exclusive advisory lock on the directory without waiting; fails with
  /// EWOULDBLOCK when another open handle holds it. The lock goes with the handle.
  OsError TryLock() const;

  /// Writes every changed file of this directory's file system to the device.
  OsError SyncFileSystem() const;

  /// Sets the access and modification times of entry `name`, not following a link.
  OsError SetTimes(const std::string& name, const FileTimes& times) const;

  /// Creates the subdirectory `name` with `mode` (less the umask).
  OsError MakeChild(const std::string& name, std::uint32_t mode = 0777) const;
  /// Removes file or link `name` (never what a link points to).
  OsError RemoveFile(const std::string& name) const;
  /// Removes the empty subdirectory `name`.
  OsError RemoveChildDirectory(const std::string& name) const;
  /// Renames entry `from` to `to` in this directory, replacing what `to` named.
  OsError Rename(const std::string& from, const std::string& to) const;
  /// Sets the permission bits of `name`; a link is left alone (never followed).
  OsError SetMode(const std::string& name, std::uint32_t mode) const;
  /// Adds `bits` to the permission bits of `name` (a link is left alone).
  OsError AddModeBits(const std::string& name, std::uint32_t bits) const;

  /// Opens regular file `name` into `fd` for writing in place (no truncation, no link
  /// followed). Fails with EINVAL for anything that is not a regular file.
  OsError OpenFileForOverwrite(const std::string& name, FileDescriptor* fd) const;

  /// Creates or empties regular file `name` (not following a link).
  OsError Truncate(const std::string& name) const;

 private:
  explicit Directory(int fd) : fd_(fd) {}
  FileDescriptor fd_;
};

}  // namespace quillmere::platform
