#pragma once

#include <string>

namespace quillmere::platform {

/// The one result form of the platform layer: every operation that can fail returns an OsError,
/// empty on success, and hands its output through pointer parameters. `number` is the errno
/// value, or 0 for a failure that has none (the resolver's or the TLS library's), which its
/// `text` alone describes.
struct OsError {
  int number = 0;
  std::string text;

  bool failed() const { return number != 0 || !text.empty(); }
  bool operator==(const OsError&) const = default;
};

/// The error for `errno` value `number`, with the platform's description; empty for 0.
OsError ErrorFromErrno(int number);

/// The error for the current value of `errno`.
OsError LastError();

/// The result of a system call that returned `rc`: empty for 0, else the error of `errno`.
OsError ResultOf(int rc);

/// A failure that has no errno value (a name the resolver does not know, a TLS failure),
/// described by `text`.
OsError FailureWithText(std::string text);

/// `error` as the job's lines show it: number, ":", text ("13:Permission denied").
std::string NumberAndText(const OsError& error);

}  // namespace quillmere::platform
