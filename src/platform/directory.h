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

  /// Opens `path` (a link in the path itself is followed: it is what the user named).
  static Directory Open(const std::string& path, OsError* error);

  /// Opens the subdirectory `name`; fails (ELOOP or ENOTDIR) when it is a link or no directory.
  Directory OpenChild(const std::string& name, OsError* error) const;

  /// Opens the directory above this one (the real parent, whatever path led here).
  Directory OpenParent() const;

  /// A second handle on the same directory, for work that outlives this one.
  Directory Duplicate() const;

  bool valid() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }

  /// The names of this directory, without "." and "..", in the order the file system gives.
  bool List(std::vector<DirEntry>* entries, OsError* error) const;

  /// The status of entry `name`, not following a link.
  bool Stat(const std::string& name, FileStatus* status, OsError* error = nullptr) const;

  /// The status of this directory itself.
  bool StatSelf(FileStatus* status, OsError* error = nullptr) const;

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

  OsError MakeChild(const std::string& name, std::uint32_t mode = 0777) const;
  OsError RemoveFile(const std::string& name) const;
  OsError RemoveChildDirectory(const std::string& name) const;
  OsError Rename(const std::string& from, const std::string& to) const;
  /// Sets the permission bits of `name`; a link is left alone (never followed).
  OsError SetMode(const std::string& name, std::uint32_t mode) const;
  /// Adds `bits` to the permission bits of `name` (a link is left alone).
  OsError AddModeBits(const std::string& name, std::uint32_t bits) const;

  /// Opens regular file `name` for writing in place (no truncation, no link followed). Fails
  /// with EINVAL for anything that is not a regular file, without opening it for reading.
  FileDescriptor OpenFileForOverwrite(const std::string& name, OsError* error) const;

  /// Creates or empties regular file `name` (not following a link).
  OsError Truncate(const std::string& name) const;

 private:
  explicit Directory(int fd) : fd_(fd) {}
  FileDescriptor fd_;
};

}  // namespace quillmere::platform
