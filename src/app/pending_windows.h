#pragma once

#include <functional>
#include <string>

namespace quillmere::app {

/// Windows that later versions add. Until one is connected, the commands that open it do their
/// own steps and then say on the status line that the window is not there, instead of doing
/// nothing as if they had worked.
enum class PendingWindow { kMailSettings, kHelp, kLogViewer, kScheduledTasks };

/// The status-line note for a command whose window is not connected.
std::string NotAvailableNote(PendingWindow window);

/// The windows of later versions, as the main window's commands reach them; an empty function
/// means the window is not there.
struct PendingConnections {
  /// Opens the mail settings, owned by the main window.
  std::function<void()> open_mail_settings;
  /// Shows the help window modally.
  std::function<void()> show_help;
  /// Shows the log file `path` in the log viewer under the caption `name`, not modal.
  std::function<void(const std::string& name, const std::string& path)> show_log_viewer;
  /// Shows the scheduled-task window modally for profile `name`.
  std::function<void(const std::string& name)> show_scheduled_tasks;
  /// Deletes the scheduled task of profile `name`, if there is one.
  std::function<void(const std::string& name)> remove_scheduled_task;
};

}  // namespace quillmere::app
