/*
 * Retrying wrappers over the POSIX write, sync and link-reading calls that turn each outcome into
 * an OsError, plus the close of an owned descriptor.
 */
#include "platform/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace quillmere::platform {

OsError FileDescriptor::Close() {
  if (fd_ < 0) return {};
  // The member becomes -1 before close() runs, so a later Close() or the destructor never closes
  // the same number twice.
  return ResultOf(::close(std::exchange(fd_, -1)));
}

OsError WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing fails instead of repeating, so the loop cannot spin on a
    // descriptor that accepts no bytes.
    if (n <= 0) return n < 0 ? LastError() : ErrorFromErrno(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

OsError WriteAllAt(int fd, std::string_view bytes, std::int64_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? LastError() : ErrorFromErrno(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return {};
}

OsError FlushData(int fd) {
  for (;;) {
    if (::fdatasync(fd) == 0) return {};
    if (errno != EINTR) return LastError();
  }
}

OsError ReadLinkAt(int directory_fd, const std::string& name, std::string* target) {
  // A result that fills the buffer may have been cut short: try again with twice the room.
  for (std::size_t room = 256;; room *= 2) {
    target->resize(room);
    const ssize_t n = ::readlinkat(directory_fd, name.c_str(), target->data(), room);
    if (n < 0) {
      target->clear();
      return LastError();
    }
    // readlinkat gives no full length, so only a count below the room proves the target fit: a
    // 300-byte target fills 256 and fits 512.
    if (static_cast<std::size_t>(n) < room) {
      target->resize(static_cast<std::size_t>(n));
      return {};
    }
  }
}

}  // namespace quillmere::platform
