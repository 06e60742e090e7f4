#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/os_error.h"

namespace quillmere::platform {

/// Owns one open file descriptor and closes it when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~FileDescriptor() { Close(); }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

  /// Closes the descriptor; the error of close(), which can report a failed delayed write.
  OsError Close();

 private:
  int fd_ = -1;
};

/// Writes all of `bytes` to `fd` at its current position, going on after interrupted and
/// short writes. A write that takes nothing fails with EIO.
OsError WriteAll(int fd, std::string_view bytes);

/// Writes all of `bytes` to `fd` at `offset`, leaving its position alone.
OsError WriteAllAt(int fd, std::string_view bytes, std::int64_t offset);

/// Writes the data of `fd` through to the device (not necessarily its times).
OsError FlushData(int fd);

/// The target of the symbolic link `name` in the directory open as `directory_fd` (AT_FDCWD
/// for a path), however long it is.
OsError ReadLinkAt(int directory_fd, const std::string& name, std::string* target);

}  // namespace quillmere::platform
