/*
 * Checks the user's stop request at yield points; the job's Stopped flag lets only the first
 * request count, so "CANCELED" is written once.
 */
#include "engine/yield_point.h"

#include "engine/reporting.h"

namespace quillmere::engine {

bool NoticeStop(JobContext& context) {
  if (context.state.Stopped || !context.ui.StopRequested()) return false;
  context.state.Stopped = true;
  context.state.Canceled = true;
  return true;
}

void YieldToUser(JobContext& context) {
  context.ui.YieldToEvents();
  if (NoticeStop(context)) WriteLogLine(context, "CANCELED");
}

}  // namespace quillmere::engine
