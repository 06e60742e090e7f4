/*
 * Keeps the option controls' texts, check states, enabled flags and selected delete option in
 * arrays indexed by control, and carries changes into the context's job options. Each setter
 * compares, stores, announces to the listener and then runs the control's handler. The handlers
 * write the options and may call setters again, so the equality checks are what end these chains.
 * SetOptions goes the other way, pushing the options into the controls, and the delete-option
 * handler calls it after applying the chosen method. LeaveText and ApplyFolderChoice are the paths
 * here that normalise directories.
 */
#include "app/options_form.h"

#include <algorithm>

#include "app/input_box_rules.h"
#include "base/numeric_text.h"
#include "engine/file_support.h"

namespace quillmere::app {
namespace {

// The option a check box stores its state in; none for "[A]uto Sync", which only shows
// AutoSync: the next SetOptions shows the field again.
bool* CheckField(FormControl box, engine::JobOptions& o) {
  // Only the check boxes listed here have a field; any other control gives nullptr, and
  // RunCheckHandler then stores nothing.
  switch (box) {
    case FormControl::kCopyOlder:
      return &o.CopyOlder;
    case FormControl::kTwoWay:
      return &o.TwoWay;
    case FormControl::kLog:
      return &o.LogToFile;
    case FormControl::kSilent:
      return &o.Silent;
    case FormControl::kHidden:
      return &o.IncludeHidden;
    case FormControl::kCleanDest:
      return &o.CleanDest;
    case FormControl::kVerbose:
      return &o.Verbose;
    case FormControl::kExitAfter:
      return &o.ExitAfter;
    case FormControl::kCompress:
      return &o.Compress;
    case FormControl::kSubDirs:
      return &o.SubDirs;
    case FormControl::kEventLog:
      return &o.UseEventLog;
    case FormControl::kEmail:
      return &o.EmailResults;
    default:
      return nullptr;
  }
}

std::string* FolderField(FolderButton button, engine::JobOptions& o) {
  switch (button) {
    case FolderButton::kSource:
      return &o.SourceDir;
    case FolderButton::kDest:
      return &o.DestDir;
    case FolderButton::kSuccessDir:
      return &o.SuccessDir;
    case FolderButton::kFailDir:
      return &o.FailDir;
  }
  // Reached only for a value outside the four named buttons; falling back to SourceDir means the
  // caller never gets a null pointer.
  return &o.SourceDir;
}

std::string WithoutDots(std::string text) {
  // Removes every dot anywhere in the text, e.g. ".tmp;.bak" becomes "tmp;bak".
  std::erase(text, '.');
  return text;
}

bool AnyCleanMethod(const engine::JobOptions& o) {
  // CleanDest alone is not a method; this only asks whether one of the four ways of deleting is
  // chosen.
  return o.CleanRecycle || o.CleanOverwrite || o.CleanShred || o.CleanDod;
}

}  // namespace

bool ShredBoxAcceptsKey(int code) { return InputBoxAcceptsKey(true, code); }

bool IsShredBoxText(const std::string& text) {
  // The empty text passes, since it is short enough and all_of holds over no characters; "12"
  // passes, "123" and "1a" do not.
  return text.size() <= kShredBoxMaxLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ApplyDeleteOption(DeleteOption option, engine::JobOptions& options) {
  // Each flag is set from a comparison, so at most one stays true, and kNormal clears all four.
  options.CleanRecycle = option == DeleteOption::kRecycle;
  options.CleanOverwrite = option == DeleteOption::kOverwrite;
  options.CleanShred = option == DeleteOption::kShred;
  options.CleanDod = option == DeleteOption::kDod;
  // For shredding the count is clamped: 0 becomes 1, 150 becomes 99, 3 stays 3. Any other option
  // resets it to 1.
  options.ShredPasses = option == DeleteOption::kShred
                            ? std::clamp<std::int16_t>(options.ShredPasses, 1, 99)
                            : std::int16_t{1};
}

OptionsForm::OptionsForm(engine::JobContext& context) : context_(context) {
  // Fills the arrays directly, not through the setters, so nothing is announced, no handler runs
  // and the job options are left as they are.
  enabled_.fill(true);
  texts_[Index(FormControl::kShredPasses)] = "3";
  texts_[Index(FormControl::kOverwritesLabel)] = EntryOf(FormControl::kOverwritesLabel).caption;
  // The shred box and its label stay disabled until SetOptions finds shredding selected.
  enabled_[Index(FormControl::kShredPasses)] = false;
  enabled_[Index(FormControl::kOverwritesLabel)] = false;
}

const std::string& OptionsForm::Text(FormControl box) const { return texts_[Index(box)]; }

bool OptionsForm::Checked(FormControl box) const { return checked_[Index(box)]; }

bool OptionsForm::Enabled(FormControl control) const { return enabled_[Index(control)]; }

void OptionsForm::SetText(FormControl box, std::string text) {
  // Unchanged text returns before the handler; this ends chains such as LeaveText writing back a
  // directory that normalising left as it was.
  if (texts_[Index(box)] == text) return;
  // Stored before the handler runs, because the handler reads it back through Text.
  texts_[Index(box)] = std::move(text);
  Announce(box);
  RunTextChangeHandler(box);
}

void OptionsForm::SetChecked(FormControl box, bool checked) {
  // The early return ends the check-box chains: checking kTwoWay unchecks kCleanDest, whose
  // handler acts on the opposite box only when checked, so the chain stops after one step.
  if (checked_[Index(box)] == checked) return;
  checked_[Index(box)] = checked;
  Announce(box);
  RunCheckHandler(box);
}

void OptionsForm::SelectDeleteOption(DeleteOption option) {
  // The handler calls SetOptions, which selects the current option again; this return keeps the
  // handler from running a second time.
  if (delete_option_ == option) return;
  delete_option_ = option;
  Announce(FormControl::kDeleteOptions);
  RunDeleteOptionHandler();
}

void OptionsForm::LeaveText(FormControl box) {
  engine::JobOptions& o = context_.options;
  switch (box) {
    case FormControl::kSourceDir:
      // The source box's change handler stores nothing, so typed text reaches SourceDir only here,
      // normalised, and the box then shows the normalised form.
      o.SourceDir = engine::NormaliseDirectory(context_, Text(box), false);
      SetText(box, o.SourceDir);
      break;
    case FormControl::kDestDir:
      // Several destinations may stand here, separated by ";": each is normalised by the job.
      o.DestDir = Text(box);
      break;
    case FormControl::kSuccessDir:
      // The change handler already stored the raw text while it was typed; leaving replaces it
      // with the normalised directory.
      o.SuccessDir = engine::NormaliseDirectory(context_, Text(box), false);
      SetText(box, o.SuccessDir);
      break;
    default:
      break;
  }
}

void OptionsForm::ApplyFolderChoice(FolderButton button, const std::string& chosen) {
  std::string* field = FolderField(button, context_.options);
  *field = engine::NormaliseDirectory(context_, chosen, false);
  // The field is written before SetText, whose text handler then stores the same text again for
  // the success and fail boxes.
  SetText(FolderTarget(button), *field);
  FocusSync();
}

void OptionsForm::SetOptions() {
  using enum FormControl;
  // Read at each step: the handlers that run on the way store the fields back and may change
  // others (a check box unchecks its opposite, a delete option clears the other methods).
  const engine::JobOptions& o = context_.options;
  SetText(kProfileName, o.ProfileName);
  SetText(kFailDir, o.FailDir);
  SetText(kFailCommand, o.FailCommand);
  SetText(kSuccessDir, o.SuccessDir);
  SetText(kSuccessCommand, o.SuccessCommand);
  SetText(kDestDir, o.DestDir);
  SetText(kSourceDir, o.SourceDir);
  SetText(kIgnoreExtensions, o.IgnoreExtensions);

  SetChecked(kAutoSync, o.AutoSync);
  SetChecked(kCompress, o.Compress);
  SetChecked(kCopyOlder, o.CopyOlder);
  SetChecked(kSilent, o.Silent);
  SetChecked(kTwoWay, o.TwoWay);
  // CleanDest is also checked when only a clean method is set.
  SetChecked(kCleanDest, o.CleanDest || AnyCleanMethod(o));
  SetChecked(kSubDirs, o.SubDirs);
  SetChecked(kHidden, o.IncludeHidden);
  SetChecked(kExitAfter, o.ExitAfter);
  SetChecked(kEmail, o.EmailResults);
  SetChecked(kLog, o.LogToFile);
  SetChecked(kVerbose, o.Verbose);
  SetChecked(kEventLog, o.UseEventLog);

  // When several methods are set, the first select that changes the option applies it and clears
  // the others, which the later checks then read as false; e.g. Recycle and Shred set with Normal
  // selected leaves Recycle.
  if (o.CleanRecycle) SelectDeleteOption(DeleteOption::kRecycle);
  if (o.CleanOverwrite) SelectDeleteOption(DeleteOption::kOverwrite);
  if (o.CleanDod) SelectDeleteOption(DeleteOption::kDod);
  if (o.CleanShred) {
    SelectDeleteOption(DeleteOption::kShred);
    // The count is shown only for shredding; the box's handler parses it back into ShredPasses.
    SetText(kShredPasses, std::to_string(o.ShredPasses));
  }
  // If this changes the selection, its handler runs ApplyDeleteOption, which resets ShredPasses to
  // 1.
  if (!AnyCleanMethod(o)) SelectDeleteOption(DeleteOption::kNormal);

  const bool shred = delete_option_ == DeleteOption::kShred;
  // Enabled from the option actually selected after the steps above, not from o.CleanShred.
  SetEnabled(kShredPasses, shred);
  SetEnabled(kOverwritesLabel, shred);
}

void OptionsForm::RefreshLayout() {
  if (listener_) listener_->LayoutRefreshRequested();
  FocusSync();
}

void OptionsForm::FocusSync() {
  if (listener_) listener_->FocusSyncRequested();
}

void OptionsForm::ApplyPlatformFeatures() {
  // Only disables; nothing here enables the box again when NtFeatures is set.
  if (!context_.NtFeatures) SetEnabled(FormControl::kEventLog, false);
}

void OptionsForm::RunCheckHandler(FormControl box) {
  const bool checked = Checked(box);
  RefreshLayout();
  if (bool* field = CheckField(box, context_.options)) *field = checked;
  // The log switch of the daily log always follows LogToFile.
  if (box == FormControl::kLog) context_.log.LogActivity = checked;
  // Two-way synchronisation and cleaning exclude each other: a pass in each direction would
  // clean away what the other side just gained.
  if (box == FormControl::kTwoWay && checked) SetChecked(FormControl::kCleanDest, false);
  // Checking kCleanDest clears o.TwoWay through kTwoWay's own handler, not directly.
  if (box == FormControl::kCleanDest && checked) SetChecked(FormControl::kTwoWay, false);
  FocusSync();
}

void OptionsForm::RunTextChangeHandler(FormControl box) {
  engine::JobOptions& o = context_.options;
  const std::string& text = Text(box);
  switch (box) {
    case FormControl::kIgnoreExtensions:
      // The options get the extensions without dots, while the box keeps the text as typed.
      o.IgnoreExtensions = WithoutDots(text);
      break;
    case FormControl::kSuccessCommand:
      o.SuccessCommand = text;
      break;
    case FormControl::kSuccessDir:
      o.SuccessDir = text;
      break;
    case FormControl::kFailCommand:
      o.FailCommand = text;
      break;
    case FormControl::kFailDir:
      o.FailDir = text;
      break;
    case FormControl::kShredPasses:
      // No clamping here: the job keeps the count within 1..99 when it shreds.
      if (const auto passes = base::LeadingNumberAsInt16(text)) o.ShredPasses = *passes;
      break;
    // The profile name, source and destination boxes store nothing while typing.
    default:
      break;
  }
}

void OptionsForm::RunDeleteOptionHandler() {
  // Applies the method first; SetOptions then redraws every control from the updated options,
  // including the shred count and the shred box's enabled state.
  ApplyDeleteOption(delete_option_, context_.options);
  SetOptions();
  RefreshLayout();
}

void OptionsForm::SetEnabled(FormControl control, bool enabled) {
  // Enabled state has no handler; only a real change is announced.
  if (enabled_[Index(control)] == enabled) return;
  enabled_[Index(control)] = enabled;
  Announce(control);
}

void OptionsForm::Announce(FormControl control) {
  if (listener_) listener_->ControlChanged(control);
}

}  // namespace quillmere::app
