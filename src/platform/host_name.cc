/*
 * Gives the host's canonical name, falling back to the plain host name when the resolver fails or
 * offers none.
 */
#include "platform/host_name.h"

#include <netdb.h>
#include <unistd.h>

#include <climits>

namespace quillmere::platform {

OsError CanonicalHostName(std::string* canonical) {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte is held back in a zeroed buffer, so the name stays terminated even if gethostname
  // truncates it.
  if (::gethostname(name, sizeof name - 1) != 0) {
    canonical->clear();
    return LastError();
  }
  addrinfo hints{};
  hints.ai_flags = AI_CANONNAME;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  *canonical = name;
  if (::getaddrinfo(name, nullptr, &hints, &result) == 0) {
    if (result != nullptr && result->ai_canonname != nullptr) *canonical = result->ai_canonname;
    ::freeaddrinfo(result);
  }
  return {};
}

}  // namespace quillmere::platform
