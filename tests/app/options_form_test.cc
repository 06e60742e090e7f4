/*
 * Checks OptionsForm, which shows the context's JobOptions in window controls and keeps the two in
 * step. Setting a control stores its field and tells the listener which control changed, then asks
 * for a layout refresh and a focus sync; SetOptions copies every field back into the controls, and
 * selecting a delete option runs it too. Start parses a switch line into the context and then
 * fills the form, as start-up does. The tests cover the delete-option rules, keeping two-way and
 * cleaning apart, the shred count's range, directory boxes finishing when left, silence when a
 * value does not change, and rendering the filled form back to the same switches.
 */
#include "app/options_form.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/parse_options.h"
#include "app/switch_table.h"
#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

using enum FormControl;

// Records what the form announces, as a window would see it.
struct RecordingWindow : OptionsFormListener {
  // Each announced control is kept in order, so a test can check both which controls changed and
  // how many times.
  void ControlChanged(FormControl control) override { changed.push_back(control); }
  void LayoutRefreshRequested() override { ++layouts; }
  void FocusSyncRequested() override { ++focus; }
  std::vector<FormControl> changed;
  int layouts = 0;
  int focus = 0;
};

class OptionsFormTest : public testing::ContextTest {
 protected:
  // The listener is set before any Start, so everything the form announces from the first fill on
  // is recorded.
  OptionsFormTest() : form_(*context_) { form_.SetListener(&window_); }

  // Options as start-up fills them from `text`, then copied into the form.
  void Start(const std::string& text) {
    // Parsing writes the context's options; the form sees them only when SetOptions copies them
    // into its controls.
    ParseOptions(*context_, parser_, text);
    form_.SetOptions();
  }

  CommandLine parser_;
  RecordingWindow window_;
  OptionsForm form_;
};

// A new form shows "3" in the disabled shred box, although that value is never stored until the
// shred method is chosen.
TEST_F(OptionsFormTest, CreatedWithTheShredBoxDisabledShowingThree) {
  EXPECT_EQ(form_.Text(kShredPasses), "3");
  EXPECT_FALSE(form_.Enabled(kShredPasses));
  EXPECT_FALSE(form_.Enabled(kOverwritesLabel));
  EXPECT_EQ(form_.SelectedDeleteOption(), DeleteOption::kNormal);
  EXPECT_TRUE(form_.Enabled(kEventLog));
}

TEST_F(OptionsFormTest, DeleteOptionTable) {
  struct Case {
    DeleteOption option;
    short passes_before;
    bool recycle, overwrite, shred, dod;
    short passes_after;
  };
  // Each method clears the other three clean flags; only Shred keeps its count, brought into 1..99
  // (0 and -5 become 1, 250 becomes 99), and every other method sets the count to 1.
  const Case cases[] = {
      {DeleteOption::kNormal, 7, false, false, false, false, 1},
      {DeleteOption::kRecycle, 7, true, false, false, false, 1},
      {DeleteOption::kOverwrite, 7, false, true, false, false, 1},
      {DeleteOption::kShred, 7, false, false, true, false, 7},
      {DeleteOption::kShred, 0, false, false, true, false, 1},
      {DeleteOption::kShred, -5, false, false, true, false, 1},
      {DeleteOption::kShred, 250, false, false, true, false, 99},
      {DeleteOption::kShred, 99, false, false, true, false, 99},
      {DeleteOption::kDod, 7, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    const std::string row =
        DeleteOptionCaption(c.option) + std::string(" from ") + std::to_string(c.passes_before);
    engine::JobOptions o;
    // All four flags start true, so each row proves its method clears the others rather than just
    // leaving them unset.
    o.CleanRecycle = o.CleanOverwrite = o.CleanShred = o.CleanDod = true;
    o.ShredPasses = c.passes_before;
    ApplyDeleteOption(c.option, o);
    EXPECT_EQ(o.CleanRecycle, c.recycle) << row;
    EXPECT_EQ(o.CleanOverwrite, c.overwrite) << row;
    EXPECT_EQ(o.CleanShred, c.shred) << row;
    EXPECT_EQ(o.CleanDod, c.dod) << row;
    EXPECT_EQ(o.ShredPasses, c.passes_after) << row;
    EXPECT_FALSE(o.CleanDest) << row;

    // Through the window: the option is selected from another one, with cleaning off and
    // two-way on; a method other than Normal checks "[C]lean Dest." and so unchecks "2-Way".
    Start("/2 /CS:" + std::to_string(c.passes_before));
    // Another method is selected first so that the next selection is a real change: setting a
    // value the form already shows runs nothing.
    form_.SelectDeleteOption(c.option == DeleteOption::kNormal ? DeleteOption::kDod
                                                               : DeleteOption::kNormal);
    // The count is set by hand after that first selection, which may itself have brought it into
    // range.
    options().ShredPasses = c.passes_before;
    form_.SetChecked(kCleanDest, false);
    form_.SetChecked(kTwoWay, true);
    form_.SelectDeleteOption(c.option);
    EXPECT_EQ(options().CleanRecycle, c.recycle) << row;
    EXPECT_EQ(options().CleanShred, c.shred) << row;
    EXPECT_EQ(options().ShredPasses, c.passes_after) << row;
    // Any method but Normal checks the clean box, which in turn unchecks two-way; Normal leaves
    // both as set above.
    const bool method = c.option != DeleteOption::kNormal;
    EXPECT_EQ(form_.Checked(kCleanDest), method) << row;
    EXPECT_EQ(options().CleanDest, method) << row;
    EXPECT_EQ(form_.Checked(kTwoWay), !method) << row;
    EXPECT_EQ(options().TwoWay, !method) << row;
    EXPECT_EQ(form_.Enabled(kShredPasses), c.shred) << row;
    EXPECT_EQ(form_.Enabled(kOverwritesLabel), c.shred) << row;
    // The shred box text is checked only for Shred, the one method that enables the box.
    if (c.shred) {
      EXPECT_EQ(form_.Text(kShredPasses), std::to_string(c.passes_after)) << row;
    }
  }
}

// Checking either box unchecks the other, in the window and in the options alike.
TEST_F(OptionsFormTest, TwoWayAndCleanNeverBothChecked) {
  Start("/C");
  EXPECT_TRUE(form_.Checked(kCleanDest));
  form_.SetChecked(kTwoWay, true);
  EXPECT_FALSE(form_.Checked(kCleanDest));
  EXPECT_TRUE(options().TwoWay);
  EXPECT_FALSE(options().CleanDest);
  form_.SetChecked(kCleanDest, true);
  EXPECT_FALSE(form_.Checked(kTwoWay));
  EXPECT_FALSE(options().TwoWay);
  EXPECT_TRUE(options().CleanDest);
  // Unchecking either leaves the other as it is.
  form_.SetChecked(kCleanDest, false);
  EXPECT_FALSE(form_.Checked(kTwoWay));
}

// The line asks for two-way and recycle cleaning together: the conflict message is shown once,
// two-way is kept, the method falls back to Normal, and the AutoSync box stays unchecked though /A
// was given.
TEST_F(OptionsFormTest, ATwoWayCleanLineShowsTheConflictAndOnlyTwoWay) {
  ui_.main_window_visible = true;
  Start("/2 /CR /A");
  EXPECT_EQ(ui_.messages, std::vector<std::string>{kTwoWayCleanConflict});
  EXPECT_TRUE(form_.Checked(kTwoWay));
  EXPECT_FALSE(form_.Checked(kCleanDest));
  EXPECT_EQ(form_.SelectedDeleteOption(), DeleteOption::kNormal);
  EXPECT_FALSE(form_.Checked(kAutoSync));
}

// Options that no parse produces (a record filled by hand) still end with only one of the
// two: the clean box is set after the two-way box and unchecks it.
TEST_F(OptionsFormTest, BothSetByHandEndWithCleaning) {
  // Both fields are set directly on the options, bypassing the parser that would reject the pair.
  options().TwoWay = true;
  options().CleanDest = true;
  form_.SetOptions();
  EXPECT_TRUE(form_.Checked(kCleanDest));
  EXPECT_FALSE(form_.Checked(kTwoWay));
  EXPECT_FALSE(options().TwoWay);
}

// The AutoSync box changes no field, so the next SetOptions, here run by selecting a delete
// option, checks it again from the options.
TEST_F(OptionsFormTest, AutoSyncBoxStoresNothingAndSetOptionsShowsTheFieldAgain) {
  Start("/A");
  ASSERT_TRUE(form_.Checked(kAutoSync));
  form_.SetChecked(kAutoSync, false);
  EXPECT_TRUE(options().AutoSync);
  form_.SelectDeleteOption(DeleteOption::kRecycle);
  EXPECT_TRUE(form_.Checked(kAutoSync));
}

// The Log box also switches the context's daily log, and because the field stays false a later
// SetOptions leaves the box unchecked.
TEST_F(OptionsFormTest, LogBoxSwitchesTheDailyLogTooAndStaysOff) {
  Start("/L");
  ASSERT_TRUE(context_->log.LogActivity);
  form_.SetChecked(kLog, false);
  EXPECT_FALSE(options().LogToFile);
  EXPECT_FALSE(context_->log.LogActivity);
  form_.SelectDeleteOption(DeleteOption::kOverwrite);
  EXPECT_FALSE(form_.Checked(kLog));
  form_.SetChecked(kLog, true);
  EXPECT_TRUE(context_->log.LogActivity);
  // Verbose does not switch the log on.
  form_.SetChecked(kLog, false);
  form_.SetChecked(kVerbose, true);
  EXPECT_TRUE(options().Verbose);
  EXPECT_FALSE(options().LogToFile);
}

TEST_F(OptionsFormTest, EveryCheckBoxStoresItsField) {
  // Twelve boxes with their fields; kAutoSync is left out, since its box stores no field.
  const std::pair<FormControl, bool engine::JobOptions::*> boxes[] = {
      {kCopyOlder, &engine::JobOptions::CopyOlder},  {kTwoWay, &engine::JobOptions::TwoWay},
      {kLog, &engine::JobOptions::LogToFile},        {kSilent, &engine::JobOptions::Silent},
      {kHidden, &engine::JobOptions::IncludeHidden}, {kCleanDest, &engine::JobOptions::CleanDest},
      {kVerbose, &engine::JobOptions::Verbose},      {kExitAfter, &engine::JobOptions::ExitAfter},
      {kCompress, &engine::JobOptions::Compress},    {kSubDirs, &engine::JobOptions::SubDirs},
      {kEventLog, &engine::JobOptions::UseEventLog}, {kEmail, &engine::JobOptions::EmailResults},
  };
  for (const auto& [box, field] : boxes) {
    // The recording window is reset for each box so its counts belong to that box alone.
    window_ = {};
    form_.SetChecked(box, true);
    EXPECT_TRUE(options().*field) << EntryOf(box).name;
    EXPECT_GE(window_.layouts, 1) << EntryOf(box).name;
    EXPECT_GE(window_.focus, 1) << EntryOf(box).name;
    form_.SetChecked(box, false);
    EXPECT_FALSE(options().*field) << EntryOf(box).name;
  }
}

// After Start every control is set to what it already shows, so nothing is announced until the
// final SetOptions finds the one field that now differs.
TEST_F(OptionsFormTest, SettingTheSameValueRunsNothing) {
  Start("/D /IE:tmp /CS:4");
  window_ = {};
  options().SubDirs = false;  // a handler that ran would store true again
  form_.SetChecked(kSubDirs, true);
  form_.SetText(kIgnoreExtensions, "tmp");
  form_.SelectDeleteOption(DeleteOption::kShred);
  form_.SetOptions();  // only SubDirs differs now
  EXPECT_EQ(window_.changed, std::vector<FormControl>{kSubDirs});
  EXPECT_FALSE(form_.Checked(kSubDirs));
}

// A window that writes every announced value back into its widget gets a change signal from
// the widget, which it forwards to the form: the form must see the same value and stop there.
TEST_F(OptionsFormTest, AWindowEchoingEveryChangeDoesNotLoop) {
  // The window writes each announced value straight back; the loop ends only because the form
  // treats a value it already holds as no change.
  struct EchoingWindow : RecordingWindow {
    void ControlChanged(FormControl control) override {
      RecordingWindow::ControlChanged(control);
      if (EntryOf(control).kind == ControlKind::kCheckBox) {
        form->SetChecked(control, form->Checked(control));
      } else if (EntryOf(control).kind == ControlKind::kTextBox) {
        form->SetText(control, form->Text(control));
      } else if (control == kDeleteOptions) {
        form->SelectDeleteOption(form->SelectedDeleteOption());
      }
    }
    OptionsForm* form = nullptr;
  } echoing;
  echoing.form = &form_;
  form_.SetListener(&echoing);
  // This line also holds a two-way and clean conflict and a count of 250, which selecting Shred
  // brings to 99.
  Start("/C /2 /D /CS:250 /SRC:/s /DST:/d");
  form_.SelectDeleteOption(DeleteOption::kShred);
  EXPECT_EQ(options().ShredPasses, 99);
  EXPECT_EQ(form_.Text(kShredPasses), "99");
  EXPECT_LT(echoing.changed.size(), 100u);
}

// What the form shows must render back to the very switches it was filled from: a box that
// stored a different value, or a handler that cleared a field, would change the profile saved
// from the window or the job it runs. The one change is the shred count, which the form brings
// into 1..99 when it selects the shred method.
TEST_F(OptionsFormTest, FillingTheFormKeepsTheOptions) {
  struct Case {
    const char* line;
    // The replacement runs from " /CS:" to the next space; when the switch is the last one, find
    // gives npos and std::string::replace stops at the end of the string.
    const char* shred_switch_after;  // empty: the rendering is unchanged
  };
  const Case cases[] = {
      {"", ""},
      {"/SRC:/a /DST:/b /IE:tmp,bak /O /COMP /S /D /H /X /E /L /V /N", ""},
      {"/SRC:/a /DST:/b;/c /C", ""},
      {"/CR", ""},
      {"/CO /D", ""},
      {"/CS:3", ""},
      {"/CS:250", " /CS:99"},
      {"/CS", " /CS:1"},
      {"/CD /V", ""},
      {"/2 /A", ""},
      {R"(/SC:"run it" /SD:/w /FC:fail /FD:/f)", ""},
  };
  for (const Case& c : cases) {
    // A fresh form and cleared options for each case, so no earlier control state can hide a
    // change.
    OptionsForm fresh(*context_);
    context_->options = {};
    ParseOptions(*context_, parser_, c.line);
    std::string expected = OptionsToCommandLine(*context_);
    if (*c.shred_switch_after) {
      const std::size_t at = expected.find(" /CS:");
      expected.replace(at, expected.find(' ', at + 1) - at, c.shred_switch_after);
    }
    fresh.SetOptions();
    EXPECT_EQ(OptionsToCommandLine(*context_), expected) << c.line;
    EXPECT_EQ(fresh.Text(kSourceDir), options().SourceDir) << c.line;
    EXPECT_EQ(fresh.Text(kDestDir), options().DestDir) << c.line;
    EXPECT_EQ(fresh.Checked(kCleanDest), options().CleanDest) << c.line;
  }
}

// With both methods given, recycle is kept, shredding is cleared and the count set to 1, as in the
// table's Recycle row.
TEST_F(OptionsFormTest, RecycleAndShredTogetherLeaveRecycle) {
  Start("/CR /CS:5");
  EXPECT_EQ(form_.SelectedDeleteOption(), DeleteOption::kRecycle);
  EXPECT_TRUE(options().CleanRecycle);
  EXPECT_FALSE(options().CleanShred);
  EXPECT_EQ(options().ShredPasses, 1);
}

// The empty line leaves the count at 0 while the box shows 3; choosing Shred stores and shows 1,
// an empty box stores 0, and leaving Shred sets 1 again, which reselecting then shows.
TEST_F(OptionsFormTest, ShredCountFollowsTheOptionAndTheBox) {
  Start("");
  EXPECT_EQ(options().ShredPasses, 0);
  EXPECT_EQ(form_.Text(kShredPasses), "3");  // shown but never stored
  form_.SelectDeleteOption(DeleteOption::kShred);
  EXPECT_EQ(form_.Text(kShredPasses), "1");
  EXPECT_EQ(options().ShredPasses, 1);
  form_.SetText(kShredPasses, "12");
  EXPECT_EQ(options().ShredPasses, 12);
  form_.SetText(kShredPasses, "");
  EXPECT_EQ(options().ShredPasses, 0);
  form_.SelectDeleteOption(DeleteOption::kRecycle);
  EXPECT_EQ(options().ShredPasses, 1);
  EXPECT_FALSE(form_.Enabled(kShredPasses));
  form_.SelectDeleteOption(DeleteOption::kShred);
  EXPECT_EQ(form_.Text(kShredPasses), "1");
  EXPECT_TRUE(form_.Enabled(kShredPasses));
  EXPECT_TRUE(form_.Enabled(kOverwritesLabel));
}

// Keys are digits or 8 (backspace); a whole text is empty or at most two digits, so "05" passes
// but "100" and " 1" do not.
TEST_F(OptionsFormTest, ShredBoxTakesOnlyTwoDigits) {
  for (const int key : {int{'0'}, int{'5'}, int{'9'}, 8})
    EXPECT_TRUE(ShredBoxAcceptsKey(key)) << key;
  for (const int key : {int{'a'}, int{'-'}, int{'.'}, int{' '}, 22, 127})
    EXPECT_FALSE(ShredBoxAcceptsKey(key)) << key;
  for (const char* text : {"", "0", "7", "99", "05"}) EXPECT_TRUE(IsShredBoxText(text)) << text;
  for (const char* text : {"100", "a", "1a", "-1", " 1", "1.5"}) {
    EXPECT_FALSE(IsShredBoxText(text)) << text;
  }
}

// The source box stores nothing while typing; on leaving, an empty box becomes StartDir and any
// other path gets a trailing slash.
TEST_F(OptionsFormTest, DirectoryBoxesOnLeaving) {
  Start("/SRC:/s /DST:/d");
  form_.SetText(kSourceDir, "");
  form_.LeaveText(kSourceDir);
  EXPECT_EQ(options().SourceDir, context_->StartDir);
  EXPECT_EQ(form_.Text(kSourceDir), context_->StartDir);
  form_.SetText(kSourceDir, "/data");
  EXPECT_EQ(options().SourceDir, context_->StartDir);  // nothing stored until the box is left
  form_.LeaveText(kSourceDir);
  EXPECT_EQ(options().SourceDir, "/data/");
  EXPECT_EQ(form_.Text(kSourceDir), "/data/");

  // A destination holding several folders split by ';' is kept exactly as typed.
  form_.SetText(kDestDir, "/x;/y");
  form_.LeaveText(kDestDir);
  EXPECT_EQ(options().DestDir, "/x;/y");
  EXPECT_EQ(form_.Text(kDestDir), "/x;/y");

  // The success folder is stored on every change and only gains its trailing slash when the box is
  // left.
  form_.SetText(kSuccessDir, "/run");
  EXPECT_EQ(options().SuccessDir, "/run");
  form_.LeaveText(kSuccessDir);
  EXPECT_EQ(options().SuccessDir, "/run/");
  EXPECT_EQ(form_.Text(kSuccessDir), "/run/");

  form_.SetText(kFailDir, "/f");
  form_.LeaveText(kFailDir);
  EXPECT_EQ(options().FailDir, "/f");  // stored as typed, never normalised
}

TEST_F(OptionsFormTest, TextBoxesStoreOnEveryChange) {
  // Dots are stripped from the stored extensions (".tmp,.b.ak" becomes "tmp,bak"), while the box
  // keeps what was typed until SetOptions shows the stored form.
  form_.SetText(kIgnoreExtensions, ".tmp,.b.ak");
  EXPECT_EQ(options().IgnoreExtensions, "tmp,bak");
  EXPECT_EQ(form_.Text(kIgnoreExtensions), ".tmp,.b.ak");
  form_.SelectDeleteOption(DeleteOption::kRecycle);  // runs SetOptions
  EXPECT_EQ(form_.Text(kIgnoreExtensions), "tmp,bak");
  form_.SetText(kSuccessCommand, "echo ok");
  form_.SetText(kFailCommand, "echo no");
  form_.SetText(kFailDir, "/f");
  EXPECT_EQ(options().SuccessCommand, "echo ok");
  EXPECT_EQ(options().FailCommand, "echo no");
  EXPECT_EQ(options().FailDir, "/f");
  // The profile name box stores nothing, so the active profile stays empty.
  form_.SetText(kProfileName, "typed");
  EXPECT_EQ(options().ProfileName, "");
}

// A dialog choice gets a trailing slash, or StartDir when empty, in both field and box, and one
// focus sync; a chosen destination replaces the whole "/a;/b" list.
TEST_F(OptionsFormTest, FolderChoicesAreNormalisedIntoFieldAndBox) {
  Start("/DST:/a;/b");
  struct Case {
    FolderButton button;
    std::string chosen;
    std::string engine::JobOptions::*field;
    std::string expected;
  };
  const Case cases[] = {
      {FolderButton::kSource, "/src", &engine::JobOptions::SourceDir, "/src/"},
      {FolderButton::kSource, "", &engine::JobOptions::SourceDir, context_->StartDir},
      {FolderButton::kDest, "/only", &engine::JobOptions::DestDir, "/only/"},
      {FolderButton::kSuccessDir, "/run/", &engine::JobOptions::SuccessDir, "/run/"},
      {FolderButton::kFailDir, "", &engine::JobOptions::FailDir, context_->StartDir},
  };
  for (const Case& c : cases) {
    window_ = {};
    form_.ApplyFolderChoice(c.button, c.chosen);
    EXPECT_EQ(options().*c.field, c.expected) << FolderDialogTitle(c.button);
    EXPECT_EQ(form_.Text(FolderTarget(c.button)), c.expected) << FolderDialogTitle(c.button);
    EXPECT_EQ(window_.focus, 1) << FolderDialogTitle(c.button);
  }
  EXPECT_STREQ(FolderDialogTitle(FolderButton::kFailDir), "Select Alternate Run Directory");
}

// Turning the features off changes only the event log box's enabled state, announced once.
TEST_F(OptionsFormTest, EventLogBoxNeedsPlatformFeatures) {
  context_->NtFeatures = true;
  form_.ApplyPlatformFeatures();
  EXPECT_TRUE(form_.Enabled(kEventLog));
  context_->NtFeatures = false;
  form_.ApplyPlatformFeatures();
  EXPECT_FALSE(form_.Enabled(kEventLog));
  EXPECT_EQ(window_.changed, std::vector<FormControl>{kEventLog});
}

// Each SetOptions shows the active profile again, so the typed name is lost.
TEST_F(OptionsFormTest, ProfileNameBoxShowsTheActiveProfileAtEverySetOptions) {
  options().ProfileName = "nightly";
  form_.SetOptions();
  form_.SetText(kProfileName, "typed");
  form_.SelectDeleteOption(DeleteOption::kDod);
  EXPECT_EQ(form_.Text(kProfileName), "nightly");
}

// Each table row sits at its enum value, so the table can be indexed by control; its check box
// rows hold 13 boxes in all.
TEST_F(OptionsFormTest, ControlTableMatchesItsEnumeration) {
  ASSERT_EQ(FormControls().size(), static_cast<std::size_t>(kFormControlCount));
  for (int i = 0; i < kFormControlCount; ++i) {
    EXPECT_EQ(static_cast<int>(FormControls()[static_cast<std::size_t>(i)].control), i);
  }
  EXPECT_STREQ(EntryOf(kTwoWay).caption, " [2]-Way");
  EXPECT_STREQ(EntryOf(kProfileName).caption, "Active &Profile:");
  std::size_t boxes = 0;
  for (const auto& row : CheckBoxRows()) boxes += row.size();
  EXPECT_EQ(boxes, 13u);
}

}  // namespace
}  // namespace quillmere::app
