#pragma once

#include <functional>
#include <string>

#include "app/log_list.h"
#include "app/options_form.h"
#include "app/pending_windows.h"
#include "app/progress_window_model.h"
#include "engine/job_context.h"
#include "engine/job_runner.h"

namespace quillmere::app {

/// What the status line says while a job starts.
inline constexpr const char* kSynchronisingStatus = "Syncronizing...";

/// What the main window's commands ask of the program around them.
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  /// Runs a job with `options`, a copy taken now, so that a change in the window or a profile
  /// loaded during the job applies to the next one. The host calls MainCommands::JobFinished
  /// on the window's thread when the job ends.
  virtual void StartJob(const engine::JobOptions& options) = 0;
  /// Sets the running job's cancel flag: it stops at the next file or overwrite pass.
  virtual void CancelJob() = 0;
  /// Empties the clipboard and puts `text` on it as plain text.
  virtual void PutOnClipboard(const std::string& text) = 0;
  /// Shows the progress window, not modal; `created` when it is new and must be placed beside
  /// the main window (PlaceBesideMain).
  virtual void ShowProgressWindow(bool created) = 0;
  /// Ends the process at once with exit status `status`; no close handler runs.
  virtual void EndProcess(int status) = 0;
};

/// The main window's command buttons: Sync with its busy indicator, Stop, CmdLine, Cfg Email,
/// Help, Progress and Exit. Only one job runs at a time: Sync is hidden behind the busy
/// indicator while it runs.
class MainCommands {
 public:
  MainCommands(engine::JobContext& context, OptionsForm& form, LogList& logs,
               ProgressWindowModel& progress, CommandHost& host);

  /// The mail settings and help windows, when there are.
  PendingConnections connections;
  /// Raised when Sync and the busy indicator swap places.
  std::function<void()> on_changed;

  bool JobRunning() const { return job_running_; }
  /// Sync shows while no job runs; the busy indicator stands in its place while one does.
  bool SyncVisible() const { return !job_running_; }
  bool BusyIndicatorVisible() const { return job_running_; }

  /// Sync: empties the progress text, puts the busy indicator in Sync's place, says
  /// "Syncronizing..." and starts the job on a copy of the options. Nothing while a job runs.
  void SyncClicked();
  /// The job ended. With ExitAfter the process ends: status 0 when it succeeded and its report
  /// (if any) was mailed, else 1. Otherwise Sync comes back, takes the focus, and the log list
  /// is refreshed so a log the job created is listed.
  void JobFinished(engine::JobOutcome outcome, bool mail_failed);
  /// A click on the busy indicator or the progress window's Stop: asks "Stop the running
  /// job?" and on Yes cancels it. Nothing when no job runs (any more).
  void StopClicked();
  /// CmdLine: the full command line of these options to the clipboard, and a confirmation.
  void CmdLineClicked();
  /// Cfg Email: opens the mail settings.
  void ConfigEmailClicked();
  /// Help: shows the help window.
  void HelpClicked();
  /// Progress: shows the progress window.
  void ProgressClicked();
  /// Exit, Escape and closing the window: the process ends at once, even during a job.
  void ExitClicked();

 private:
  void Changed();

  engine::JobContext& context_;
  OptionsForm& form_;
  LogList& logs_;
  ProgressWindowModel& progress_;
  CommandHost& host_;
  bool job_running_ = false;
  bool job_exits_after_ = false;
};

}  // namespace quillmere::app
