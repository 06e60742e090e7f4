#pragma once

#include <string>
#include <vector>

namespace quillmere::app {

/// Exit status of a job that reported an error or whose report could not be mailed, and of a
/// start refused before anything was touched.
inline constexpr int kExitFailed = 1;

/// Exit status of an interactive start in a build without windows.
inline constexpr int kExitNoWindow = 2;

/// The program entry: reads the command line (`args` without the program name), runs /? or
/// an unattended job, and returns the process's exit status. A missing /P: profile, and an
/// unattended text that lost switches to an unclosed quote or cleans a destination it never
/// named, are refused on standard error with kExitFailed before any job line.
int RunProgram(const std::string& invoked_as, const std::vector<std::string>& args);

}  // namespace quillmere::app
