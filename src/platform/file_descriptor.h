#pragma once

#include <unistd.h>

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
  OsError Close() {
    if (fd_ < 0) return {};
    const int rc = ::close(std::exchange(fd_, -1));
    return rc == 0 ? OsError{} : LastError();
  }

 private:
  int fd_ = -1;
};

}  // namespace quillmere::platform
