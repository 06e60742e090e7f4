#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// The help lines of the switch list, in order, with the empty lines that separate groups.
const std::vector<std::string>& SwitchHelpLines();

/// The tokens of `command_line` that are no switch of the program, in order: a misspelt switch
/// ("/DSR:x"), or a piece of a value with a space that was not quoted. The parser passes over
/// them without a word, so the program entry names them.
std::vector<std::string> UnknownSwitches(CommandLine& parser, const std::string& command_line);

/// The job options rendered as switches; the text begins with a space. A clean-method switch
/// stands for cleaning by that method, so "/C" appears only for the plain delete.
std::string OptionsToCommandLine(const engine::JobContext& context);

/// The quoted full path of the executable followed by OptionsToCommandLine.
std::string RunCommandLine(const engine::JobContext& context);

}  // namespace quillmere::app
