#pragma once

#include <string>

#include "app/command_line.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// The message reported when two-way synchronisation and cleaning are both asked for.
inline constexpr const char* kTwoWayCleanConflict =
    "Initialization error: Sync 2-Ways and Clean Destination cannot both be enabled";

/// What parsing learnt about the text itself, beyond the options it set. A caller that runs
/// a job without asking anyone uses it to refuse a text that did not say what it meant.
struct ParseFindings {
  /// /DST: carried a value. When false, DestDir fell back to the start directory, which no one
  /// chose as a destination.
  bool destination_named = false;
  /// A double quote was never closed, so the switch it opened and all after it were lost.
  bool unclosed_quote = false;
};

/// Fills the job options of `context` from the switch text `text`, with every rule applied
/// after parsing (directory defaults, "." removal from /IE, clean-method and two-way rules,
/// the /CS count). Does not touch ProfileName, and never turns LogToFile or Verbose off.
ParseFindings ParseOptions(engine::JobContext& context, CommandLine& parser,
                           const std::string& text);

}  // namespace quillmere::app
