/*
 * Maps each pending window to the fixed sentence shown on the status line when its command has no
 * connection.
 */
#include "app/pending_windows.h"

namespace quillmere::app {

std::string NotAvailableNote(PendingWindow window) {
  switch (window) {
    case PendingWindow::kMailSettings:
      return "The mail settings window is not in this version yet.";
    case PendingWindow::kHelp:
      return "The help window is not in this version yet; quillmere /? lists the switches.";
    case PendingWindow::kLogViewer:
      return "The log viewer is not in this version yet.";
    case PendingWindow::kScheduledTasks:
      return "The scheduled-task window is not in this version yet.";
  }
  // A value outside the enumeration gets an empty note.
  return {};
}

}  // namespace quillmere::app
