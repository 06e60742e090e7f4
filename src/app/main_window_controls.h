#pragma once

#include <vector>

namespace quillmere::app {

/// The option controls of the main window whose state the options form keeps.
enum class FormControl {
  // Text boxes.
  kSourceDir,
  kDestDir,
  kIgnoreExtensions,
  kSuccessCommand,
  kSuccessDir,
  kFailCommand,
  kFailDir,
  kProfileName,
  kShredPasses,
  // Push-button check boxes.
  kAutoSync,
  kCopyOlder,
  kTwoWay,
  kLog,
  kSilent,
  kHidden,
  kCleanDest,
  kVerbose,
  kExitAfter,
  kCompress,
  kSubDirs,
  kEventLog,
  kEmail,
  // The group of five delete options, and the label after the shred box.
  kDeleteOptions,
  kOverwritesLabel,
};

/// How many FormControl values there are.
inline constexpr int kFormControlCount = static_cast<int>(FormControl::kOverwritesLabel) + 1;

/// What kind of widget a control is.
enum class ControlKind { kTextBox, kCheckBox, kOptionGroup, kLabel };

/// One control of the options form: its kind, its name in the window's design and the caption
/// it carries ("[x]" shows the switch letter, "&" marks the keyboard accelerator). A text box's
/// caption is the label in front of it.
struct ControlEntry {
  FormControl control;
  ControlKind kind;
  const char* name;
  const char* caption;
};

/// Every control of the options form, text boxes first, then the check boxes in reading order.
const std::vector<ControlEntry>& FormControls();

/// The description of `control`.
const ControlEntry& EntryOf(FormControl control);

/// The three rows of check boxes of the Options panel, left to right.
const std::vector<std::vector<FormControl>>& CheckBoxRows();

/// The five delete options, in the order of the group.
enum class DeleteOption { kNormal, kRecycle, kOverwrite, kShred, kDod };

/// Captions of the delete options: "Normal", "Recycle", "Secure Overwrite", "Secure Shred,",
/// "Secure DOD".
const char* DeleteOptionCaption(DeleteOption option);

/// The folder buttons ("...") beside the directory boxes.
enum class FolderButton { kSource, kDest, kSuccessDir, kFailDir };

/// The folder dialog's title for `button`, e.g. "Select Source Directory".
const char* FolderDialogTitle(FolderButton button);

/// The text box a folder button fills.
FormControl FolderTarget(FolderButton button);

}  // namespace quillmere::app
