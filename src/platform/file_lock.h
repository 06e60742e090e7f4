#pragma once

#include <string>

#include "platform/file_descriptor.h"
#include "platform/os_error.h"

namespace quillmere::platform {

/// Whether other holders may share a lock.
enum class LockKind { kShared, kExclusive };

/// An advisory whole-file lock, held until Release(), until the object goes or until the process
/// ends. Two FileLock objects conflict even inside one process.
class FileLock {
 public:
  FileLock() = default;

  /// Opens `path` (creating it readable and writable by its owner only, never through a
  /// symbolic link) and waits until the lock of `kind` is granted. Fails when the file cannot be
  /// opened or is not a regular file owned by this user; then nothing is held.
  static OsError Acquire(const std::string& path, LockKind kind, FileLock* lock);

  /// True while the lock is held.
  bool held() const { return fd_.valid(); }

  /// Replaces the locked file's content by `content`.
  OsError ReplaceContent(const std::string& content) const;

  /// Gives the lock up.
  void Release() { fd_.Close(); }

 private:
  FileDescriptor fd_;
};

/// True when someone holds a lock on `path` that keeps an exclusive lock from being granted
/// now; false when `path` is missing, cannot be opened or is free.
bool FileIsLocked(const std::string& path);

}  // namespace quillmere::platform
