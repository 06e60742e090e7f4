#pragma once

#include <string>
#include <vector>

#include "platform/os_error.h"

namespace quillmere::platform {

/// The full path of the running executable.
OsError ExecutablePath(std::string* path);

/// The process's current directory.
OsError CurrentDirectory(std::string* path);

/// The value of environment variable `name`; empty when it is not set.
std::string GetEnvironment(const std::string& name);

/// The user's directory for temporary files: $TMPDIR when set, otherwise /tmp.
std::string UserTempDirectory();

/// The id of this process.
long ProcessId();

/// Starts `argv` detached from this process (own session, not waited for), in `directory`
/// when it is not empty. A program named without a "/" is looked up in PATH first. Fails with
/// the error of the lookup, fork(), chdir() or exec() when the program cannot be started
/// there; then nothing runs. Safe in a process with several threads: the child only makes
/// system calls between fork() and exec().
OsError LaunchDetached(const std::vector<std::string>& argv, const std::string& directory);

/// Ends the process at once with `status`, after flushing standard output and error.
[[noreturn]] void EndProcess(int status);

/// True when standard error is a terminal.
bool StandardErrorIsTerminal();

/// Writes `text` to standard error as it is.
OsError WriteStandardError(const std::string& text);

/// Writes `text` to standard output as it is.
OsError WriteStandardOutput(const std::string& text);

}  // namespace quillmere::platform
