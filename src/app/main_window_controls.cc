/*
 * Holds the fixed tables that describe the options form. There is one entry per FormControl with
 * its widget kind, design name and caption, plus the three check-box rows and the captions and
 * targets of the delete options and folder buttons. Each table is a function-local static built on
 * the first call and returned by reference, so callers may keep the reference. EntryOf finds an
 * entry by the enumeration's value, which ties the table's order to the enumeration's.
 */
#include "app/main_window_controls.h"

namespace quillmere::app {

const std::vector<ControlEntry>& FormControls() {
  using enum FormControl;
  // Holds 24 entries in FormControl declaration order: 9 text boxes, 13 check boxes, the option
  // group and the label. The shred pass box has an empty caption since its label,
  // kOverwritesLabel, stands after it. Inserting or reordering a row makes EntryOf return the
  // wrong entry.
  static const std::vector<ControlEntry> table = {
      {kSourceDir, ControlKind::kTextBox, "txtSrcDir", "Source Directory:"},
      {kDestDir, ControlKind::kTextBox, "txtTrgtDir", "Destination Directory:"},
      {kIgnoreExtensions, ControlKind::kTextBox, "txtIgnrType", "Ignore Extensions:"},
      {kSuccessCommand, ControlKind::kTextBox, "txtRunCmd", "Command:"},
      {kSuccessDir, ControlKind::kTextBox, "txtRunDir", "Directory:"},
      {kFailCommand, ControlKind::kTextBox, "txtAltRunCmd", "Command:"},
      {kFailDir, ControlKind::kTextBox, "txtAltRunDir", "Directory:"},
      {kProfileName, ControlKind::kTextBox, "txtProfileName", "Active &Profile:"},
      {kShredPasses, ControlKind::kTextBox, "txtNumSecureWipes", ""},
      {kAutoSync, ControlKind::kCheckBox, "chkAutoSync", "[A]uto Sync"},
      {kCopyOlder, ControlKind::kCheckBox, "chkCopyOld", "Copy [O]ld"},
      {kTwoWay, ControlKind::kCheckBox, "chkSyncBoth", " [2]-Way"},
      {kLog, ControlKind::kCheckBox, "chkLog", "[L]og"},
      {kSilent, ControlKind::kCheckBox, "chkShowErr", "[S]ilent"},
      {kHidden, ControlKind::kCheckBox, "chkProcHidn", "[H]idden Files"},
      {kCleanDest, ControlKind::kCheckBox, "chkDelXtra", "[C]lean Dest."},
      {kVerbose, ControlKind::kCheckBox, "chkVerboseLog", "[V]erbose"},
      {kExitAfter, ControlKind::kCheckBox, "chkExitAfter", "E[x]it After"},
      {kCompress, ControlKind::kCheckBox, "chkNTFSCompress", "[Comp]ress"},
      {kSubDirs, ControlKind::kCheckBox, "chkSyncSub", "Sub [D]irs"},
      {kEventLog, ControlKind::kCheckBox, "chkEventLog", "Eve[n]t Log"},
      {kEmail, ControlKind::kCheckBox, "chkEmail", "[E]-Mail Log"},
      {kDeleteOptions, ControlKind::kOptionGroup, "DelOption", ""},
      {kOverwritesLabel, ControlKind::kLabel, "Label4", "  overwrites"},
  };
  return table;
}

// control must be a declared enumerator, since its value is used directly as the index.
const ControlEntry& EntryOf(FormControl control) {
  // The table lists the controls in the order of the enumeration.
  return FormControls()[static_cast<std::size_t>(control)];
}

const std::vector<std::vector<FormControl>>& CheckBoxRows() {
  using enum FormControl;
  // Holds all 13 check boxes, each once, in enumeration order, split into rows of 4, 5 and 4.
  static const std::vector<std::vector<FormControl>> rows = {
      {kAutoSync, kCopyOlder, kTwoWay, kLog},
      {kSilent, kHidden, kCleanDest, kVerbose, kExitAfter},
      {kCompress, kSubDirs, kEventLog, kEmail},
  };
  return rows;
}

const char* DeleteOptionCaption(DeleteOption option) {
  switch (option) {
    case DeleteOption::kNormal:
      return "Normal";
    case DeleteOption::kRecycle:
      return "Recycle";
    case DeleteOption::kOverwrite:
      return "Secure Overwrite";
    case DeleteOption::kShred:
      return "Secure Shred,";
    case DeleteOption::kDod:
      return "Secure DOD";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

const char* FolderDialogTitle(FolderButton button) {
  switch (button) {
    case FolderButton::kSource:
      return "Select Source Directory";
    case FolderButton::kDest:
      return "Select Destination Directory";
    case FolderButton::kSuccessDir:
      return "Select Run Directory";
    case FolderButton::kFailDir:
      return "Select Alternate Run Directory";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

FormControl FolderTarget(FolderButton button) {
  switch (button) {
    case FolderButton::kSource:
      return FormControl::kSourceDir;
    case FolderButton::kDest:
      return FormControl::kDestDir;
    case FolderButton::kSuccessDir:
      return FormControl::kSuccessDir;
    case FolderButton::kFailDir:
      return FormControl::kFailDir;
  }
  // A value outside the enumeration falls back to the source directory box.
  return FormControl::kSourceDir;
}

}  // namespace quillmere::app
