#include "platform/os_error.h"

#include <cerrno>
#include <cstring>

namespace quillmere::platform {

OsError ErrorFromErrno(int number) {
  if (number == 0) return {};
  char buffer[256];
  // The GNU strerror_r may return a static text instead of filling the buffer.
  const char* text = strerror_r(number, buffer, sizeof buffer);
  return OsError{number, text};
}

OsError LastError() { return ErrorFromErrno(errno); }

}  // namespace quillmere::platform
