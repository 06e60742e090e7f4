#pragma once

#include <string>

#include "app/command_line.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// The message reported when two-way synchronisation and cleaning are both asked for.
inline constexpr const char* kTwoWayCleanConflict =
    "Initialization error: Sync 2-Ways and Clean Destination cannot both be enabled";

/// Fills the job options of `context` from the switch text `text`, with every rule applied
/// after parsing (directory defaults, "." removal from /IE, clean-method and two-way rules,
/// the /CS count). Does not touch ProfileName, and never turns LogToFile or Verbose off.
void ParseOptions(engine::JobContext& context, CommandLine& parser, const std::string& text);

}  // namespace quillmere::app
