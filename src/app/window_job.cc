/*
 * Builds a job context from the windows' context plus the given options, then runs the engine on
 * it and keeps the outcome.
 */
#include "app/window_job.h"

#include "app/switch_table.h"

namespace quillmere::app {

WindowJob::WindowJob(const engine::JobContext& windows, engine::UserInterface& ui,
                     const engine::JobOptions& options)
    : context_(windows.program, ui, windows.clock), services_(context_) {
  CopyJobSettings(windows, context_);
  // Assigned after CopyJobSettings, so these options are the ones the job runs with.
  context_.options = options;
}

void WindowJob::Run() { outcome_ = engine::RunJob(context_, OptionsToCommandLine(context_)); }

}  // namespace quillmere::app
