#pragma once

#include "app/command_line.h"
#include "app/log_list.h"
#include "app/main_commands.h"
#include "app/main_panels.h"
#include "app/options_form.h"
#include "app/pending_windows.h"
#include "app/profile_list.h"
#include "app/progress_window_model.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// Everything the main window and its progress window hold, without a window: the options
/// form, the panels, the profile and log lists, the progress text and the commands. A window
/// binds its widgets to these parts. All of it lives on the window's thread; a job never reads
/// it, it gets a copy of the options when it starts (CommandHost::StartJob).
class MainWindowModel {
 public:
  MainWindowModel(engine::JobContext& context, CommandLine& parser, CommandHost& host,
                  const MainPanelSizes& sizes);
  MainWindowModel(const MainWindowModel&) = delete;
  MainWindowModel& operator=(const MainWindowModel&) = delete;

  /// The window's caption: the product name.
  static const char* Caption();

  /// Connects the windows of later versions to the buttons that open them.
  void Connect(const PendingConnections& connections);

  /// The window's load handler, run once: folds the panels, disables what needs NtFeatures,
  /// fills both lists and re-stacks.
  void Load();
  /// After the splash, once the window shows: presses Sync when AutoSync is set.
  void ShownAfterSplash();

  OptionsForm form;
  ProgressWindowModel progress;
  MainPanels panels;
  ProfileList profiles;
  LogList logs;
  MainCommands commands;

 private:
  engine::JobContext& context_;
};

}  // namespace quillmere::app
