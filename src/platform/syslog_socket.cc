/*
 * Builds a Unix-domain datagram address from a path and sends one message to it. The path comes
 * from an environment variable, with a fixed default when it is unset or empty.
 */
#include "platform/syslog_socket.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/process.h"

namespace quillmere::platform {

std::string SystemLogSocketPath() {
  const std::string path = GetEnvironment("QUILLMERE_SYSLOG_SOCKET");
  return path.empty() ? "/dev/log" : path;
}

OsError SendToSystemLog(const std::string& socket_path, const std::string& message) {
  sockaddr_un address{};
  // The path and its terminating NUL must both fit in sun_path, hence >= and not >; the memcpy
  // below copies that NUL as well.
  if (socket_path.size() >= sizeof address.sun_path) return ErrorFromErrno(ENAMETOOLONG);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  const FileDescriptor fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return LastError();
  const ssize_t sent = ::sendto(fd.get(), message.data(), message.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (sent < 0) return LastError();
  // A count shorter than the message means the socket did not take it whole, which is reported as
  // EMSGSIZE.
  return static_cast<std::size_t>(sent) == message.size() ? OsError{} : ErrorFromErrno(EMSGSIZE);
}

}  // namespace quillmere::platform
