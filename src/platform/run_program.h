#pragma once

#include <string>
#include <vector>

#include "platform/os_error.h"

namespace quillmere::platform {

/// What a program started by RunProgram did and wrote.
struct ProgramResult {
  int exit_status = -1;      ///< its exit status; -1 when it did not exit by itself
  int signal_number = 0;     ///< the signal that ended it; 0 when it exited
  std::string output;        ///< everything it wrote to standard output
  std::string error_output;  ///< everything it wrote to standard error
};

/// Runs `argv` (the program looked up in PATH, no shell in between) with `input` as its whole
/// standard input, captures its standard output and error and waits for it to end. A program
/// still running after `timeout_milliseconds` is killed with everything it started (its own
/// process group) and the call fails with ETIMEDOUT; it also fails with the error of exec()
/// when the program cannot be started, and with EFBIG when it writes more than 64 MiB.
/// `result` keeps whatever was captured in every case; a program that ran and ended is a
/// success whatever its exit status.
OsError RunProgram(const std::vector<std::string>& argv, const std::string& input,
                   int timeout_milliseconds, ProgramResult* result);

}  // namespace quillmere::platform
