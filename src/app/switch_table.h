#pragma once

#include <string>
#include <vector>

#include "engine/job_context.h"

namespace quillmere::app {

/// The help lines of the switch list, in order, with the empty lines that separate groups.
const std::vector<std::string>& SwitchHelpLines();

/// The job options rendered as switches; the text begins with a space. A clean-method switch
/// stands for cleaning by that method, so "/C" appears only for the plain delete.
std::string OptionsToCommandLine(const engine::JobContext& context);

/// The quoted full path of the executable followed by OptionsToCommandLine.
std::string RunCommandLine(const engine::JobContext& context);

}  // namespace quillmere::app
