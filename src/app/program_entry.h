#pragma once

#include <string>
#include <vector>

#include "app/desktop_program.h"

namespace quillmere::app {

/// Exit status of a job that reported an error or whose report could not be mailed, and of a
/// start refused before anything was touched.
inline constexpr int kExitFailed = 1;

/// Exit status of an interactive start that cannot open a window: no display, or a build
/// without windows.
inline constexpr int kExitNoWindow = 2;

/// The program entry: reads the command line (`args` without the program name), runs /?, an
/// unattended job or the windows (`desktop`, when built and a display answers), and returns
/// the process's exit status. Without windows, a text with /A runs unattended as if /S /X were
/// given (so a scheduled profile runs from cron). A missing /P: profile, and an unattended
/// text that lost switches to an unclosed quote or cleans a destination it never named, are
/// refused on standard error with kExitFailed before any job line.
int RunProgram(const std::string& invoked_as, const std::vector<std::string>& args,
               DesktopProgram* desktop = nullptr);

}  // namespace quillmere::app
