#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/options_form.h"
#include "app/pending_windows.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// True when log name `a` sorts before `b` in the list: letters compared without regard to
/// case, exact bytes deciding between names that differ only in case.
bool LogNameBefore(const std::string& a, const std::string& b);

/// The Log Functions panel of the main window: the daily log files in LOGS, listed by name
/// without ".txt" and kept sorted, and Refresh, View, Delete and Purge.
class LogList {
 public:
  LogList(engine::JobContext& context, OptionsForm& form);

  /// The log viewer, when there is one.
  PendingConnections connections;

  /// Raised when the names or the selection changed.
  std::function<void()> on_changed;

  /// Lists the log files afresh, with nothing selected.
  void Refresh();
  const std::vector<std::string>& Names() const { return names_; }
  /// The selected row; -1 when none.
  int Selected() const { return selected_; }
  /// The selected name; empty when none.
  std::string SelectedName() const;
  /// Selects row `index` (-1 for none).
  void Select(int index);
  /// The file of log `name`: <program dir>/LOGS/<name>.txt.
  std::string LogPath(const std::string& name) const;

  /// The Refresh button.
  void RefreshClicked();
  /// The View button and a double click: shows the selected log in the log viewer; nothing
  /// when no log is selected.
  void ViewClicked();
  /// The Delete button: deletes exactly the selected log's file, unasked.
  void DeleteClicked();
  /// The Purge button: asks "Purge ALL logs?" and, unless the answer is No, deletes every
  /// ".txt" file in LOGS.
  void PurgeClicked();

 private:
  void Changed();

  engine::JobContext& context_;
  OptionsForm& form_;
  std::vector<std::string> names_;
  int selected_ = -1;
};

}  // namespace quillmere::app
