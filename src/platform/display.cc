#include "platform/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/file_descriptor.h"
#include "platform/process.h"

namespace quillmere::platform {
namespace {

// Connects to the local stream socket `path`, or to the abstract socket of that name when
// `abstract` (where an X server also listens, and the only place inside some sandboxes).
bool SocketAnswers(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (path.empty() || path.size() + offset >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return false;
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

// The display number of a local X display (":0", ":1.0", "unix:2"); empty for a remote one.
std::string LocalDisplayNumber(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return {};
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return {};
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
  return number;
}

bool XServerAnswers(const std::string& display) {
  const std::string number = LocalDisplayNumber(display);
  // A remote display (forwarded over a network) is taken on trust: reaching it is Qt's job.
  if (number.empty()) return display.find(':') != std::string::npos;
  const std::string path = "/tmp/.X11-unix/X" + number;
  return SocketAnswers(path, false) || SocketAnswers(path, true);
}

bool WaylandAnswers(const std::string& name) {
  if (name.front() == '/') return SocketAnswers(name, false);
  const std::string runtime = GetEnvironment("XDG_RUNTIME_DIR");
  return !runtime.empty() && SocketAnswers(runtime + "/" + name, false);
}

}  // namespace

bool DisplayAvailable() {
  const std::string platform = GetEnvironment("QT_QPA_PLATFORM");
  if (platform == "offscreen" || platform == "minimal") return true;
  const std::string wayland = GetEnvironment("WAYLAND_DISPLAY");
  if (!wayland.empty() && WaylandAnswers(wayland)) return true;
  const std::string x_display = GetEnvironment("DISPLAY");
  return !x_display.empty() && XServerAnswers(x_display);
}

}  // namespace quillmere::platform
