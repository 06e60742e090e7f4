/*
 * Turns the main window's button clicks into calls on the host, the form and the job context. The
 * one state that decides what a click may do is job_running_. SyncClicked sets it and hands the
 * host a copy of the options. The host's JobFinished clears it, or ends the process when that copy
 * had ExitAfter. Changed tells the window whenever Sync and the busy indicator swap places.
 */
#include "app/main_commands.h"

#include "app/program_entry.h"
#include "app/switch_table.h"

namespace quillmere::app {

MainCommands::MainCommands(engine::JobContext& context, OptionsForm& form, LogList& logs,
                           ProgressWindowModel& progress, CommandHost& host)
    : context_(context), form_(form), logs_(logs), progress_(progress), host_(host) {}

void MainCommands::SyncClicked() {
  if (job_running_) return;
  progress_.Clear();
  // Set before Changed so on_changed already sees the busy indicator in Sync's place, and a second
  // click stops at the guard above.
  job_running_ = true;
  Changed();
  context_.ui.SetStatusText(kSynchronisingStatus);
  const engine::JobOptions options = context_.options;
  // Read from the copy, so ticking Exit After while the job runs does not change how this job
  // ends.
  job_exits_after_ = options.ExitAfter;
  host_.StartJob(options);
}

void MainCommands::JobFinished(engine::JobOutcome outcome, bool mail_failed) {
  if (!job_running_) return;
  if (job_exits_after_) {
    // Only success with no mail failure gives 0; any other outcome gives kExitFailed. job_running_
    // stays set because the process is ending.
    host_.EndProcess(outcome == engine::JobOutcome::kSucceeded && !mail_failed ? 0 : kExitFailed);
    return;
  }
  job_running_ = false;
  Changed();
  form_.FocusSync();
  logs_.Refresh();
}

void MainCommands::StopClicked() {
  if (!job_running_) return;
  const int answer = context_.ui.ShowMessageBox("Stop the running job?",
                                                engine::kYesNo + engine::kIconQuestion, "");
  // The job may have ended while the question was open.
  if (answer == engine::kResultYes && job_running_) host_.CancelJob();
}

void MainCommands::CmdLineClicked() {
  host_.PutOnClipboard(RunCommandLine(context_));
  context_.ui.ShowMessageBox(
      "The command line to run this synchronization job has been added to the clipboard.",
      engine::kOkOnly, "");
  form_.FocusSync();
}

void MainCommands::ConfigEmailClicked() {
  form_.FocusSync();
  // Without a connected mail settings window the click only puts a note on the status line.
  if (connections.open_mail_settings) {
    connections.open_mail_settings();
  } else {
    context_.ui.SetStatusText(NotAvailableNote(PendingWindow::kMailSettings));
  }
}

void MainCommands::HelpClicked() {
  form_.FocusSync();
  if (connections.show_help) {
    connections.show_help();
  } else {
    context_.ui.SetStatusText(NotAvailableNote(PendingWindow::kHelp));
  }
}

void MainCommands::ProgressClicked() {
  // Show reports whether the window is new, so the host knows to place it beside the main window.
  host_.ShowProgressWindow(progress_.Show());
  form_.FocusSync();
}

void MainCommands::ExitClicked() { host_.EndProcess(0); }

void MainCommands::Changed() {
  if (on_changed) on_changed();
}

}  // namespace quillmere::app
