// The main window's wiring over its model, on real trees: what a user clicks and types reaches
// the form and the job, and what the job does comes back to the window.
#include "ui/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/parse_options.h"
#include "app/program_services.h"
#include "test_support/temp_dir.h"
#include "ui/busy_indicator_widget.h"
#include "ui/collapsible_panel_widget.h"
#include "ui/log_panel.h"
#include "ui/message_box.h"
#include "ui/option_controls.h"
#include "ui/profile_panel.h"
#include "ui/progress_window.h"
#include "ui/qt_user_interface.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using app::FormControl;
using app::MainPanel;
using testing::ReadFile;
using testing::WaitFor;
using testing::WriteFile;

// Each test gets a fresh temporary tree: a home with an empty LOGS directory, and three four-byte
// files, file0 to file2, under src, which the window's job copies to dst.
class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest()
      : context_({dir_ / "home", "quillmere", QUILLMERE_EXECUTABLE}, ui_), services_(context_) {
    testing::MakeDirs(dir_ / "home/LOGS");
    for (int i = 0; i < 3; ++i) WriteFile(dir_ / ("src/file" + std::to_string(i)), "data");
    // StartDir ends in a slash, the same form in which Load later restores the source directory.
    context_.StartDir = dir_.path() + "/";
    context_.NtFeatures = true;
  }

  // The window over the options of `switches`, as the program entry makes it.
  MainForm& Open(const std::string& switches = "") {
    app::CommandLine parser;
    // Source and destination are quoted so a temporary path with spaces stays one argument; extra
    // switches such as /L or /D follow, and all are parsed into context_ before the form is built.
    app::ParseOptions(
        context_, parser,
        "/SRC:\"" + (dir_ / "src") + "\" /DST:\"" + (dir_ / "dst") + "\" " + switches);
    // The form is made after parsing, so its controls start from the parsed options, as the
    // two-way button does after /2.
    form_ = std::make_unique<MainForm>(context_, ui_);
    // Replaces the process exit so a test can read the status the window asked to end with instead
    // of the test binary ending.
    form_->end_process = [this](int status) { ended_with_ = status; };
    // Registers the window with the interface the job talks to, which is how the job can tell
    // whether the main window is visible.
    ui_.SetMainWindow(form_.get());
    form_->ShowCentred();
    return *form_;
  }

  // Presses Sync and waits for the job to come back.
  void SyncAndWait() {
    // The spy is made before the click so that a job that ends quickly still has its JobEnded
    // recorded; wait then allows it up to sixty seconds.
    QSignalSpy ended(form_.get(), &MainForm::JobEnded);
    QTest::mouseClick(form_->SyncButton(), Qt::LeftButton);
    ASSERT_TRUE(ended.wait(60000));
  }

  void Unfold(MainPanel panel) {
    CollapsiblePanelWidget& widget = form_->Panel(panel);
    // Toggles only from state 1, which this helper treats as folded, then waits for the animation
    // timer to stop so that positions and sizes read afterwards are final.
    if (widget.State() == 1) widget.Toggle();
    ASSERT_TRUE(WaitFor([&] { return !widget.Model().TimerRunning(); }));
  }

  testing::TempDir dir_;
  QtUserInterface ui_;
  engine::JobContext context_;
  app::ProgramServices services_;
  std::unique_ptr<MainForm> form_;
  // Holds the status passed to end_process; it stays empty while the window has not asked to end.
  std::optional<int> ended_with_;
};

TEST_F(MainFormTest, SyncRunsTheJobOnAWorkerAndGivesTheWindowBack) {
  MainForm& form = Open("/L");
  QSignalSpy ended(&form, &MainForm::JobEnded);
  // The checks below run right after the click while the worker is still busy, so the click must
  // return without waiting for the job.
  QTest::mouseClick(form.SyncButton(), Qt::LeftButton);
  // While the job runs the light stands in Sync's place and the window still answers.
  EXPECT_FALSE(form.SyncButton()->isVisible());
  EXPECT_TRUE(form.BusyIndicator()->isVisible());
  // The indicator takes exactly Sync's rectangle, so the layout does not shift while the job runs.
  EXPECT_EQ(form.BusyIndicator()->geometry(), form.SyncButton()->geometry());
  EXPECT_EQ(form.StatusLine()->text(), "Syncronizing...");
  ASSERT_TRUE(ended.wait(60000));

  // file2 in dst shows that the last of the three source files arrived.
  EXPECT_EQ(ReadFile(dir_ / "dst/file2"), "data");
  EXPECT_TRUE(form.SyncButton()->isVisible());
  EXPECT_FALSE(form.BusyIndicator()->isVisible());
  // The job ending does not end the process: end_process was never called.
  EXPECT_FALSE(ended_with_.has_value());
  // The log viewer's Close reads what the job changed from the window's context.
  EXPECT_EQ(context_.state.ChangeCount, 3);
  // The day's log the job wrote is listed, and its lines reached the progress text.
  EXPECT_EQ(form.Logs().List()->count(), 1);
  EXPECT_NE(form.Model().progress.Text().find("JOB END"), std::string::npos);
}

// Enter presses Sync without moving the focus: what was typed into the box still counts.
TEST_F(MainFormTest, EnterInADirectoryBoxRunsWithWhatWasTyped) {
  MainForm& form = Open();
  testing::ShowAndActivate(form);
  QLineEdit* destination = form.Controls().TextBox(FormControl::kDestDir);
  destination->setFocus();
  destination->selectAll();
  QTest::keyClicks(destination, QString::fromStdString(dir_ / "typed"));
  QSignalSpy ended(&form, &MainForm::JobEnded);
  // Return goes to the box that still has the focus, so the edit is never committed by losing
  // focus; the job must still pick up dir_/typed as its destination.
  QTest::keyClick(destination, Qt::Key_Return);
  ASSERT_TRUE(ended.wait(60000));
  EXPECT_EQ(ReadFile(dir_ / "typed/file0"), "data");
  // The destination from the command line is left untouched, proving that the typed one replaced
  // it.
  EXPECT_FALSE(testing::Exists(dir_ / "dst/file0"));
}

// Tab reads the window top to bottom and skips what folded panels hide.
TEST_F(MainFormTest, TabWalksTheWindowAsItReads) {
  MainForm& form = Open();
  testing::ShowAndActivate(form);
  OptionControls& controls = form.Controls();
  controls.TextBox(FormControl::kSourceDir)->setFocus();
  // Starting from the source box, each Tab should land on the next widget here; with every panel
  // folded, the help button follows the ignore-extensions box.
  const std::vector<QWidget*> expected = {
      controls.FolderButton(app::FolderButton::kSource), controls.TextBox(FormControl::kDestDir),
      controls.FolderButton(app::FolderButton::kDest),
      controls.TextBox(FormControl::kIgnoreExtensions), form.HelpButton()};
  for (QWidget* next : expected) {
    // The key goes to whichever widget has the focus now, so each press carries on from where the
    // last one left the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The object name in the failure message tells which step went wrong.
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  // Once the options panel is unfolded, its controls join the order, so Tab from the same box now
  // reaches the AutoSync check box instead of help.
  Unfold(MainPanel::kOptions);
  controls.TextBox(FormControl::kIgnoreExtensions)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), controls.CheckBox(FormControl::kAutoSync));
}

TEST_F(MainFormTest, SwitchButtonsFollowTheFormRules) {
  // /2 opens the window with the two-way option on.
  MainForm& form = Open("/2");
  Unfold(MainPanel::kOptions);
  QPushButton* two_way = form.Controls().CheckBox(FormControl::kTwoWay);
  QPushButton* clean = form.Controls().CheckBox(FormControl::kCleanDest);
  ASSERT_TRUE(two_way->isChecked());
  // Two-way and clean-destination exclude each other: checking one unchecks the other, both in the
  // buttons and in context_.options.
  QTest::mouseClick(clean, Qt::LeftButton);
  EXPECT_TRUE(clean->isChecked());
  EXPECT_FALSE(two_way->isChecked());
  EXPECT_TRUE(context_.options.CleanDest);
  EXPECT_FALSE(context_.options.TwoWay);
  // Each button's style sheet follows its state, so a checked button carries a different value
  // from an unchecked one.
  EXPECT_TRUE(clean->styleSheet().contains("197"));
  EXPECT_TRUE(two_way->styleSheet().contains("224"));

  // A delete method shows the shred box only for shredding.
  Unfold(MainPanel::kDeleteOptions);
  QLineEdit* passes = form.Controls().TextBox(FormControl::kShredPasses);
  // The passes box stays disabled until Shred is chosen as the delete method.
  EXPECT_FALSE(passes->isEnabled());
  QTest::mouseClick(form.Controls().DeleteOptionButton(app::DeleteOption::kShred), Qt::LeftButton);
  EXPECT_TRUE(passes->isEnabled());
  EXPECT_TRUE(context_.options.CleanShred);
  passes->setFocus();
  passes->selectAll();
  // The box accepts only digits, so of 7x just 7 remains, and the number reaches ShredPasses while
  // typing, without the focus leaving the box.
  QTest::keyClicks(passes, "7x");
  EXPECT_EQ(passes->text(), "7");
  EXPECT_EQ(context_.options.ShredPasses, 7);
}

TEST_F(MainFormTest, UnfoldingAPanelMovesWhatIsBelowAndTheWindowAlike) {
  MainForm& form = Open();
  // Positions are taken with every panel folded, for comparison after the post-job panel above the
  // logs panel unfolds.
  const int logs_top = form.Panel(MainPanel::kLogs).y();
  const int status_top = form.StatusLine()->y();
  const int height = form.height();
  Unfold(MainPanel::kPostJob);
  const int grown = form.Panel(MainPanel::kPostJob).height() -
                    form.Panel(MainPanel::kPostJob).Model().CollapsedHeight() * 0;
  // delta is how far the logs panel moved down; the status line and the window height must change
  // by the same amount, so nothing below is overlapped or cut off.
  const int delta = form.Panel(MainPanel::kLogs).y() - logs_top;
  EXPECT_GT(delta, 0);
  EXPECT_EQ(form.StatusLine()->y() - status_top, delta);
  EXPECT_EQ(form.height() - height, delta);
  EXPECT_GT(grown, delta / 2);
  form.Panel(MainPanel::kPostJob).Toggle();
  // Folding back is animated too, so the test waits for the old height before checking that the
  // logs panel is back in its place.
  ASSERT_TRUE(WaitFor([&] { return form.height() == height; }));
  EXPECT_EQ(form.Panel(MainPanel::kLogs).y(), logs_top);
}

TEST_F(MainFormTest, EscapeAndTheCloseBoxEndTheProcess) {
  MainForm& form = Open();
  testing::ShowAndActivate(form);
  // Escape asks to end with status 0.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(ended_with_, 0);
  // Cleared so the next check shows the close box reporting on its own.
  ended_with_.reset();
  form.close();
  EXPECT_EQ(ended_with_, 0);
  // The window stays visible: closing goes through end_process, which in this fixture only records
  // the status.
  EXPECT_TRUE(form.isVisible());
}

TEST_F(MainFormTest, ProgressWindowStandsBesideTheWindowAndKeepsTheText) {
  MainForm& form = Open();
  // Progress text exists only after a job, so one is run first.
  SyncAndWait();
  QTest::mouseClick(form.ProgressButton(), Qt::LeftButton);
  ProgressWindow* progress = form.Progress();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(progress->isVisible());
  // frameGeometry().right() is the window's last pixel column, so +1 puts the progress window
  // flush against its right edge, at the same top.
  EXPECT_EQ(progress->frameGeometry().left(), form.frameGeometry().right() + 1);
  EXPECT_EQ(progress->frameGeometry().top(), form.frameGeometry().top());
  const QString text = progress->TextArea()->toPlainText();
  EXPECT_TRUE(text.contains("JOB START")) << text.toStdString();
  // The job's line ends reach the text area without any carriage return.
  EXPECT_FALSE(text.contains('\r'));

  // OK only hides the window: reopening it shows the very same text.
  QTest::mouseClick(progress->OkButton(), Qt::LeftButton);
  EXPECT_FALSE(progress->isVisible());
  QTest::mouseClick(form.ProgressButton(), Qt::LeftButton);
  EXPECT_EQ(progress->TextArea()->toPlainText(), text);
  // The close box discards the text.
  progress->close();
  // The text is dropped from the form's model, not only from the window.
  EXPECT_TRUE(form.Model().progress.Text().empty());
}

TEST_F(MainFormTest, ProfilesAreSavedListedShownAndLoaded) {
  MainForm& form = Open("/D");
  Unfold(MainPanel::kProfiles);
  QLineEdit* name = form.Controls().TextBox(FormControl::kProfileName);
  name->setFocus();
  QTest::keyClicks(name, "Nightly Backup");
  QTest::mouseClick(form.Profiles().SaveButton(), Qt::LeftButton);
  QListWidget* list = form.Profiles().List();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Nightly Backup");
  // A fresh profile is listed under its name and starts unchecked.
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);

  list->setCurrentRow(0);
  // Selecting the row fills the details with the profile's settings, beginning with the source,
  // and the list's tooltip shows the selected name.
  EXPECT_TRUE(form.Profiles().Details()->toPlainText().startsWith("Source:"));
  EXPECT_EQ(list->toolTip(), "Nightly Backup");

  QLineEdit* source = form.Controls().TextBox(FormControl::kSourceDir);
  source->setFocus();
  source->selectAll();
  QTest::keyClicks(source, "elsewhere");
  // Moving the focus away commits the typed source, which gains a trailing slash as it is stored.
  form.SyncButton()->setFocus();
  EXPECT_EQ(context_.options.SourceDir, "elsewhere/");
  // Load puts the saved source back into both the options and the box.
  QTest::mouseClick(form.Profiles().LoadButton(), Qt::LeftButton);
  EXPECT_EQ(context_.options.SourceDir, dir_ / "src/");
  EXPECT_EQ(form.Controls().TextBox(FormControl::kSourceDir)->text().toStdString(), dir_ / "src/");
  // With the only profile unchecked, Run Selected stays disabled.
  EXPECT_FALSE(form.Profiles().RunSelectedButton()->isEnabled());
}

TEST_F(MainFormTest, LogListRefreshesDeletesAndPurges) {
  MainForm& form = Open();
  // These files are written behind the form's back, so they appear only after Refresh.
  WriteFile(dir_ / "home/LOGS/b.txt", "b");
  WriteFile(dir_ / "home/LOGS/A.txt", "a");
  Unfold(MainPanel::kLogs);
  QTest::mouseClick(form.Logs().RefreshButton(), Qt::LeftButton);
  QListWidget* list = form.Logs().List();
  ASSERT_EQ(list->count(), 2);
  // Entries are shown without the .txt extension, with A before b.
  EXPECT_EQ(list->item(0)->text(), "A");

  list->setCurrentRow(0);
  // Delete removes the selected file from disk and its row from the list.
  QTest::mouseClick(form.Logs().DeleteButton(), Qt::LeftButton);
  EXPECT_FALSE(testing::Exists(dir_ / "home/LOGS/A.txt"));
  ASSERT_EQ(list->count(), 1);

  // Each preset answer is used up by the next question, so No leaves the list as it is, while Yes,
  // given to the confirming prompt, empties it.
  MessageBox::SetNextAnswer(engine::kResultNo);
  QTest::mouseClick(form.Logs().PurgeButton(), Qt::LeftButton);
  EXPECT_EQ(list->count(), 1);
  MessageBox::SetNextAnswer(engine::kResultYes);
  QTest::mouseClick(form.Logs().PurgeButton(), Qt::LeftButton);
  EXPECT_EQ(MessageBox::LastAnsweredQuestion()->prompt, "Purge ALL logs?");
  EXPECT_EQ(list->count(), 0);
}

TEST_F(MainFormTest, CmdLinePutsTheJobOnTheClipboard) {
  MainForm& form = Open("/D /L");
  // The notice that follows the copy is answered in advance, so no modal box blocks the click.
  MessageBox::SetNextAnswer(engine::kResultOk);
  QTest::mouseClick(form.CmdLineButton(), Qt::LeftButton);
  const QString text = QGuiApplication::clipboard()->text();
  // The clipboard holds the switches and the source path that the window was opened with.
  EXPECT_TRUE(text.contains("/D")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(dir_ / "src"))) << text.toStdString();
  EXPECT_EQ(MessageBox::LastAnsweredQuestion()->prompt,
            "The command line to run this synchronization job has been added to the clipboard.");
}

// A click on the light asks first; Yes ends the job at a file boundary, with whole files only.
TEST_F(MainFormTest, StopAskedFromTheLightEndsTheJobEarly) {
  // Four thousand small files make the job run long enough to be stopped partway through.
  for (int i = 0; i < 4000; ++i) WriteFile(dir_ / ("src/many/f" + std::to_string(i)), "x");
  MainForm& form = Open("/D");
  QSignalSpy ended(&form, &MainForm::JobEnded);
  QTest::mouseClick(form.SyncButton(), Qt::LeftButton);
  // The answer is set before the light is clicked, so the stop question returns Yes without a box
  // appearing.
  MessageBox::SetNextAnswer(engine::kResultYes);
  QTest::mouseClick(form.BusyIndicator(), Qt::LeftButton);
  EXPECT_EQ(MessageBox::LastAnsweredQuestion()->prompt, "Stop the running job?");
  ASSERT_TRUE(ended.wait(60000));
  EXPECT_NE(form.Model().progress.Text().find("CANCELED"), std::string::npos);
  // QDir also counts . and .., so fewer than 4002 entries means fewer than all 4000 files were
  // copied.
  EXPECT_LT(QDir(QString::fromStdString(dir_ / "dst/many")).count(), 4000U + 2);
  // No hidden .partial file is left behind, so the stop never leaves a half-copied file.
  EXPECT_TRUE(QDir(QString::fromStdString(dir_ / "dst/many"))
                  .entryList(QDir::Hidden | QDir::Files)
                  .filter(".partial")
                  .isEmpty());
}

// Screenshots of the window unfolded and of the progress window, for a person to look at:
// QUILLMERE_SCREENSHOTS names the directory they go to.
TEST_F(MainFormTest, ScreenshotsWhenAsked) {
  const QString directory = qEnvironmentVariable("QUILLMERE_SCREENSHOTS");
  // Skipped unless the variable names a directory.
  if (directory.isEmpty()) GTEST_SKIP() << "QUILLMERE_SCREENSHOTS not set";
  MainForm& form = Open("/D /L /C");
  // A job is run first so the progress window has text to show.
  SyncAndWait();
  for (const MainPanel panel : {MainPanel::kOptions, MainPanel::kDeleteOptions, MainPanel::kPostJob,
                                MainPanel::kLogs, MainPanel::kProfiles}) {
    Unfold(panel);
  }
  // A short wait lets pending painting finish before the grab.
  QTest::qWait(200);
  form.grab().save(directory + "/main-unfolded.png");
  QTest::mouseClick(form.ProgressButton(), Qt::LeftButton);
  QTest::qWait(200);
  form.Progress()->grab().save(directory + "/progress.png");
}

}  // namespace
}  // namespace quillmere::ui
