#pragma once

#include "engine/job_context.h"

namespace quillmere::engine {

/// Reads the user's stop request. The first time it is seen in a job, the job is marked
/// stopped and canceled and true is returned: the caller then writes the one "CANCELED" line
/// where it belongs among the job's lines. False otherwise (no request, or one already seen).
bool NoticeStop(JobContext& context);

/// Lets the windows run, then reads the stop request; a request seen here for the first time
/// writes "CANCELED" (a line only: the user asked for it, so there is no message box or beep).
void YieldToUser(JobContext& context);

}  // namespace quillmere::engine
