#pragma once

#include <string>
#include <vector>

#include "platform/os_error.h"

namespace quillmere::platform {

/// The full path of the running executable; empty when it cannot be found.
std::string ExecutablePath();

/// The process's current directory; empty when it cannot be read.
std::string CurrentDirectory();

/// The value of environment variable `name`; empty when it is not set.
std::string GetEnvironment(const std::string& name);

/// The user's directory for temporary files: $TMPDIR when set, otherwise /tmp.
std::string UserTempDirectory();

/// Starts `argv` detached from this process (own session, not waited for), in `directory`
/// when it is not empty. Fails with the error of fork(), chdir() or exec() when the program
/// cannot be started there; then nothing runs.
OsError LaunchDetached(const std::vector<std::string>& argv, const std::string& directory);

/// Ends the process at once with `status`, after flushing standard output and error.
[[noreturn]] void EndProcess(int status);

/// True when standard error is a terminal.
bool StandardErrorIsTerminal();

/// Writes `text` to standard error as it is.
void WriteStandardError(const std::string& text);

/// Writes `text` to standard output as it is.
void WriteStandardOutput(const std::string& text);

}  // namespace quillmere::platform
