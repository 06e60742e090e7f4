#include "platform/syslog_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_descriptor.h"
#include "platform/process.h"

namespace quillmere::platform {

std::string SystemLogSocketPath() {
  const std::string path = GetEnvironment("QUILLMERE_SYSLOG_SOCKET");
  return path.empty() ? "/dev/log" : path;
}

bool SendToSystemLog(const std::string& socket_path, const std::string& message) {
  sockaddr_un address{};
  if (socket_path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  FileDescriptor fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return false;
  return ::sendto(fd.get(), message.data(), message.size(), MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
         static_cast<ssize_t>(message.size());
}

long ProcessId() { return static_cast<long>(::getpid()); }

}  // namespace quillmere::platform
