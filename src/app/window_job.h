#pragma once

#include "app/program_services.h"
#include "engine/job_context.h"
#include "engine/job_runner.h"

namespace quillmere::app {

/// One job started from the windows. It has a context of its own (options copied when Sync was
/// pressed, its own log, counters, system log and mailer), so the window may change options,
/// load profiles or start the next job's settings while this one runs on another thread.
class WindowJob {
 public:
  /// A job with `options`, the rest of its settings taken from the windows' context `windows`;
  /// its engine calls go to `ui`.
  WindowJob(const engine::JobContext& windows, engine::UserInterface& ui,
            const engine::JobOptions& options);
  WindowJob(const WindowJob&) = delete;
  WindowJob& operator=(const WindowJob&) = delete;

  /// Runs the job to its end on the calling thread.
  void Run();
  engine::JobOutcome Outcome() const { return outcome_; }
  /// True when the job's report could not be mailed.
  bool MailFailed() const { return context_.state.MailFailed; }
  /// True when the job was asked to mail its report.
  bool MailedReport() const { return context_.options.EmailResults; }
  /// Where the job ended: its count of changes and whether it was cancelled or stopped, which
  /// the log viewer's Close reads from the windows' context.
  const engine::JobState& State() const { return context_.state; }

 private:
  engine::JobContext context_;
  ProgramServices services_;
  engine::JobOutcome outcome_ = engine::JobOutcome::kFailed;
};

}  // namespace quillmere::app
