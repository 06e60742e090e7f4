#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/options_form.h"
#include "app/pending_windows.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// The details shown for a profile whose file holds `profile_text` (trimmed of spaces):
/// "Source:", the /SRC: value, "Destination:", the /DST: value and "Options:", the rest of the
/// text without quotes, those two switches and every "/", in paragraphs separated by CR LF.
std::string ProfileDetailsText(CommandLine& parser, const std::string& profile_text);

/// The Profiles panel of the main window: the names of the profile files, the details of the
/// selected one, and Load, Save, Delete and Schedule. Messages go through the context's user
/// interface; loaded options go into the form.
class ProfileList {
 public:
  ProfileList(engine::JobContext& context, CommandLine& parser, OptionsForm& form);

  /// The scheduled-task window, when there is one.
  PendingConnections connections;

  /// Raised when the names, the selection, the details, the tool tip or the Schedule button's
  /// state changed.
  std::function<void()> on_changed;

  /// Lists the profiles afresh, in listing order, with nothing selected.
  void Fill();
  const std::vector<std::string>& Names() const { return names_; }
  /// The selected row; -1 when none.
  int Selected() const { return selected_; }
  /// The selected name; empty when none.
  std::string SelectedName() const;
  /// A click on a row (-1 for none): selects it and shows its details.
  void Select(int index);
  const std::string& Details() const { return details_; }
  /// The list's tool tip: the selected name.
  const std::string& ToolTip() const { return tool_tip_; }
  bool ScheduleEnabled() const { return schedule_enabled_; }
  /// Part of loading the window: without NtFeatures, Schedule is disabled.
  void ApplyPlatformFeatures();

  /// Loads profile `name`, or the selected one when `name` is empty, into the options and the
  /// form. With no name at all: says "You must select a profile first.", clears ProfileName and
  /// returns false.
  bool LoadProfile(const std::string& name);
  /// The Load button (focus then goes to Sync) and a double click on a row.
  void LoadClicked();
  void DoubleClicked() { LoadProfile(""); }
  /// The Save button: saves the options under the name typed in the form, as typed.
  void SaveClicked();
  /// The Delete button: deletes the selected profile's file and its scheduled task, unasked.
  void DeleteClicked();
  /// The Schedule button: opens the scheduled-task window for the selected profile.
  void ScheduleClicked();

 private:
  void ShowProfileDetails();
  bool RefuseWithoutSelection();
  void Changed();

  engine::JobContext& context_;
  CommandLine& parser_;
  OptionsForm& form_;
  std::vector<std::string> names_;
  int selected_ = -1;
  std::string details_;
  std::string tool_tip_;
  bool schedule_enabled_ = true;
};

}  // namespace quillmere::app
