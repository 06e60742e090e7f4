#include "platform/os_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace quillmere::platform {

OsError ErrorFromErrno(int number) {
  if (number == 0) return {};
  char buffer[256];
  // The GNU strerror_r may return a static text instead of filling the buffer.
  const char* text = strerror_r(number, buffer, sizeof buffer);
  return OsError{number, text};
}

OsError LastError() { return ErrorFromErrno(errno); }

OsError ResultOf(int rc) { return rc == 0 ? OsError{} : LastError(); }

OsError FailureWithText(std::string text) {
  return OsError{0, text.empty() ? std::string("unknown failure") : std::move(text)};
}

std::string NumberAndText(const OsError& error) {
  return std::to_string(error.number) + ":" + error.text;
}

}  // namespace quillmere::platform
