#pragma once

#include <string>
#include <vector>

namespace quillmere::app {

/// Exit status of an interactive start in a build without windows.
inline constexpr int kExitNoWindow = 2;

/// The program entry: reads the command line (`args` without the program name), runs /? or
/// an unattended job, and returns the process's exit status.
int RunProgram(const std::string& invoked_as, const std::vector<std::string>& args);

}  // namespace quillmere::app
