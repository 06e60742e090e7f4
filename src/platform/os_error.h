#pragma once

#include <string>

namespace quillmere::platform {

/// An operating-system failure: the error number (0 = none) and the platform's text for it.
struct OsError {
  int number = 0;
  std::string text;

  bool failed() const { return number != 0; }
  bool operator==(const OsError&) const = default;
};

/// The error for `errno` value `number`, with the platform's description.
OsError ErrorFromErrno(int number);

/// The error for the current value of `errno`.
OsError LastError();

}  // namespace quillmere::platform
