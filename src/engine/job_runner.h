#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/job_context.h"

namespace quillmere::engine {

/// How a job ended, for the command line's exit status.
enum class JobOutcome { kSucceeded, kFailed };

/// Runs one job with the options of `context` from its start line to the mail hand-off.
/// `options_text` is the options rendered as switches, for the start line. The caller ends the
/// process afterwards when ExitAfter is set.
JobOutcome RunJob(JobContext& context, const std::string& options_text);

/// Starts SuccessCommand in SuccessDir when `outcome` is 1 or more, else FailCommand in FailDir,
/// through /bin/sh -c, detached. A command that cannot be started is reported.
void RunPostJobCommand(JobContext& context, std::int32_t outcome);

/// The run-time text of the closing line: '1 minutes 15 seconds', '< 1 second', ...
std::string FormatRunTime(std::int32_t seconds);

/// The entries of a ";"-separated destination list, trimmed of blanks, empty ones left out.
std::vector<std::string> SplitDestinations(const std::string& list);

}  // namespace quillmere::engine
