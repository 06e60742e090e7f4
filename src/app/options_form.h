#pragma once

#include <array>
#include <string>

#include "app/main_window_controls.h"
#include "engine/job_context.h"

namespace quillmere::app {

/// What the options form tells its window. Every change the form makes to a control's value or
/// enabled state is announced, whoever caused it, so the window only ever shows what the form
/// holds.
class OptionsFormListener {
 public:
  virtual ~OptionsFormListener() = default;
  /// `control` has a new value or enabled state; the window shows it.
  virtual void ControlChanged(FormControl control) = 0;
  /// The window re-colours its check boxes and re-stacks its panels (RefreshLayout).
  virtual void LayoutRefreshRequested() = 0;
  /// The keyboard focus moves to the Sync button.
  virtual void FocusSyncRequested() = 0;
};

/// The longest text a user may type into the shred box; text set by the form may be longer.
inline constexpr std::size_t kShredBoxMaxLength = 2;

/// True when a key typed into the shred box reaches it: "0" to "9" and backspace (8).
bool ShredBoxAcceptsKey(int code);

/// True when `text` is what a user may leave in the shred box by typing or pasting: digits
/// only, at most kShredBoxMaxLength of them. A window validates user edits with it; it must not
/// cut text the form sets, which may be longer.
bool IsShredBoxText(const std::string& text);

/// Sets the clean-method fields of `options` as selecting `option` does: only that method's
/// field stays set; ShredPasses becomes 1, except for shredding, which keeps it within 1..99.
/// CleanDest is not touched.
void ApplyDeleteOption(DeleteOption option, engine::JobOptions& options);

/// The main window's option controls and their rules, over the job options of one context.
/// A change to a control, by the user or by the form itself, runs that control's handler,
/// which may change other controls in turn; setting a control to the value it has runs
/// nothing. A window forwards every user change here and shows what the listener announces.
/// Used on the window's thread only: it writes the context's options and the daily log's
/// switch, which a running job must not share.
class OptionsForm {
 public:
  /// The controls as the window creates them: texts empty except "3" in the disabled shred
  /// box, every box unchecked, "Normal" selected. The options are not read until SetOptions.
  explicit OptionsForm(engine::JobContext& context);
  OptionsForm(const OptionsForm&) = delete;
  OptionsForm& operator=(const OptionsForm&) = delete;

  /// The window that shows the form; none (nullptr) silences the announcements.
  void SetListener(OptionsFormListener* listener) { listener_ = listener; }

  /// The text of a text box.
  const std::string& Text(FormControl box) const;
  /// Whether a check box is checked.
  bool Checked(FormControl box) const;
  /// Whether a control takes input.
  bool Enabled(FormControl control) const;
  /// The selected delete option.
  DeleteOption SelectedDeleteOption() const { return delete_option_; }

  /// Changes a text box's text and, when it differs, runs the box's change handler.
  void SetText(FormControl box, std::string text);
  /// Checks or unchecks a check box and, when that changes it, runs its handler.
  void SetChecked(FormControl box, bool checked);
  /// Selects a delete option and, when it was not selected, runs the delete-option handler.
  void SelectDeleteOption(DeleteOption option);
  /// The user left a text box: the source and success-directory boxes normalise their
  /// directory, the destination box stores its list as typed. Other boxes do nothing.
  void LeaveText(FormControl box);
  /// Stores the folder a folder dialog returned (empty when cancelled, which gives StartDir),
  /// normalised, into its field and box, and focuses Sync.
  void ApplyFolderChoice(FolderButton button, const std::string& chosen);

  /// Copies the job options into the controls, each change running its handler.
  void SetOptions();
  /// Asks the window to re-colour and re-stack, then focuses Sync.
  void RefreshLayout();
  /// Asks the window to focus the Sync button.
  void FocusSync();
  /// Part of loading the window: without NtFeatures the event-log box is disabled.
  void ApplyPlatformFeatures();

 private:
  static std::size_t Index(FormControl control) { return static_cast<std::size_t>(control); }
  void RunCheckHandler(FormControl box);
  void RunTextChangeHandler(FormControl box);
  void RunDeleteOptionHandler();
  void SetEnabled(FormControl control, bool enabled);
  void Announce(FormControl control);

  engine::JobContext& context_;
  OptionsFormListener* listener_ = nullptr;
  std::array<std::string, kFormControlCount> texts_;
  std::array<bool, kFormControlCount> checked_{};
  std::array<bool, kFormControlCount> enabled_{};
  DeleteOption delete_option_ = DeleteOption::kNormal;
};

}  // namespace quillmere::app
