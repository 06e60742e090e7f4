#include "ui/task_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <clocale>
#include <memory>

#include "engine/headless_ui.h"
#include "engine/job_context.h"
#include "platform/local_calendar.h"
#include "platform/process.h"
#include "platform/user_account.h"
#include "schedule/private_crontab.h"
#include "schedule/task_flags.h"
#include "test_support/fixed_clock.h"
#include "ui/message_box.h"
#include "ui/task_properties_dialog.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::Local;

using testing::Exists;
using testing::FixedClock;
using testing::PrivateCrontab;
using testing::ReadFile;
using testing::ShowAndActivate;
using testing::WaitFor;
using testing::WhenModalOpens;
using testing::WriteFile;

// The program the tasks start: the real executable, which the build puts at the top of the
// build tree, two levels above this test program (unless the build names it).
std::string QuillmereExecutable() {
#ifdef QUILLMERE_EXECUTABLE
  return QUILLMERE_EXECUTABLE;
#endif
  std::string self;
  EXPECT_FALSE(platform::ExecutablePath(&self).failed());
  std::string top = self.substr(0, self.rfind('/'));  // tests/ui
  top = top.substr(0, top.rfind('/'));                // tests
  const std::string path = top.substr(0, top.rfind('/')) + "/quillmere";
  EXPECT_TRUE(Exists(path)) << path << " is missing: build the quillmere target first";
  return path;
}

std::string Text(const QLabel* label) { return label->text().toStdString(); }
std::string Text(const QPlainTextEdit* box) { return box->toPlainText().toStdString(); }

// Once a modal window for which `wanted` holds is open (within ten seconds), runs `action` on
// it from the event loop. The task window is modal itself, so the next modal window to show
// is not always the one a test waits for.
void WhenModalOpensThat(std::function<bool(QWidget& modal)> wanted,
                        std::function<void(QWidget& modal)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(5);
  QObject::connect(
      poll, &QTimer::timeout, poll,
      [poll, polls = 0, wanted = std::move(wanted), action = std::move(action)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || !wanted(*modal)) {
          if (++polls < 2000) return;
          ADD_FAILURE() << "the awaited window did not open";
          poll->stop();
          poll->deleteLater();
          return;
        }
        poll->stop();
        poll->deleteLater();
        action(*modal);
      });
  poll->start();
}

// The properties dialog of `task` opens next: `act` changes it and presses a button of it.
void WhenPropertiesOpen(const std::string& task,
                        std::function<void(TaskPropertiesDialog& dialog)> act) {
  WhenModalOpensThat(
      [](QWidget& modal) { return qobject_cast<TaskPropertiesDialog*>(&modal) != nullptr; },
      [task, act = std::move(act)](QWidget& modal) {
        auto& dialog = static_cast<TaskPropertiesDialog&>(modal);
        EXPECT_EQ(dialog.windowTitle().toStdString(), TaskPropertiesDialog::Caption(task));
        act(dialog);
      });
}

void PressCancel(TaskPropertiesDialog& dialog) {
  QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

class TaskWindowTest : public ::testing::Test {
 protected:
  explicit TaskWindowTest(platform::TimePoint now = Local(2026, 12, 13, 9, 30))
      : clock_(now), scheduler_(crontab_.Settings(), clock_) {}

  /// A window over the private crontab whose profile box holds `box`; the profiles are the
  /// files of the private program directory.
  std::unique_ptr<TaskWindow> OpenWindow(const std::string& box) {
    ProfileBoxAccess profiles;
    profiles.text = box;
    profiles.set_text = [this](const std::string& text) { box_writes_.push_back(text); };
    profiles.read_switches = [this](const std::string& name) -> std::optional<std::string> {
      const std::string path = crontab_.home() + "/" + name + ".profile";
      if (!Exists(path)) return std::nullopt;
      // As the profile store reads it: without its line ends.
      std::string text = ReadFile(path);
      std::erase(text, '\r');
      std::erase(text, '\n');
      return text;
    };
    return std::make_unique<TaskWindow>(
        scheduler_,
        schedule::TaskProgram{
            executable_, {{"QUILLMERE_HOME", crontab_.home()}}, platform::CurrentUserName()},
        std::move(profiles));
  }

  /// Saves profile `name` syncing `source` into `destination` unattended.
  void SaveProfile(const std::string& name, const std::string& source = "/nonexistent/src",
                   const std::string& destination = "/nonexistent/dst") {
    WriteFile(crontab_.home() + "/" + name + ".profile",
              "/SRC:\"" + source + "\" /DST:\"" + destination + "\" /D /L /S /X /A\r\n");
  }

  /// Presses Add New in `window` and cancels the properties dialog that follows.
  void AddNewCancelled(TaskWindow& window, const std::string& task) {
    WhenPropertiesOpen(task, PressCancel);
    window.AddNewButton()->click();
  }

  /// Clicks the list entry `entry`.
  static void ClickEntry(TaskWindow& window, const std::string& entry) {
    const QList<QListWidgetItem*> found =
        window.TaskList()->findItems(QString::fromStdString(entry), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry;
    const QRect place = window.TaskList()->visualItemRect(found[0]);
    QTest::mouseClick(window.TaskList()->viewport(), Qt::LeftButton, {}, place.center());
  }

  /// The row selected in the window's list; -1 when none is.
  static int SelectedRow(const TaskWindow& window) {
    const QList<QListWidgetItem*> selected = window.TaskList()->selectedItems();
    return selected.isEmpty() ? -1 : window.TaskList()->row(selected.front());
  }

  static std::vector<std::string> Entries(const TaskWindow& window) {
    std::vector<std::string> entries;
    for (int row = 0; row < window.TaskList()->count(); ++row) {
      entries.push_back(window.TaskList()->item(row)->text().toStdString());
    }
    return entries;
  }

  // The month names of the run times and the schedule are those of the C locale.
  testing::ScopedLocale time_names_{LC_TIME, "C"};
  PrivateCrontab crontab_;
  FixedClock clock_;
  schedule::TaskScheduler scheduler_;
  std::string executable_ = "/usr/bin/quillmere";
  std::vector<std::string> box_writes_;
};

// Add New makes the task and shows its properties at once; the list shows it from the next
// refresh on, and a click on it fills the fields.
TEST_F(TaskWindowTest, AddNewThenRefreshListsTheTaskAndAClickShowsIt) {
  crontab_.Install("MAILTO=\"\"\n0 4 * * * /usr/bin/foreign --keep\n");
  SaveProfile("Nightly Backup");
  const std::unique_ptr<TaskWindow> window = OpenWindow("Nightly Backup");
  ShowAndActivate(*window);
  EXPECT_TRUE(Entries(*window).empty());

  bool shown = false;
  WhenPropertiesOpen("quillmere_NightlyBackup", [&](TaskPropertiesDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.TimeField()->time(), QTime(9, 30));
    EXPECT_EQ(dialog.IntervalField()->text(), "1");
    EXPECT_FALSE(dialog.DisabledBox()->isChecked());
    PressCancel(dialog);
  });
  QTest::mouseClick(window->AddNewButton(), Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(box_writes_.empty()) << "the box held a name";
  EXPECT_TRUE(Entries(*window).empty()) << "Add New does not refresh the list";
  EXPECT_TRUE(crontab_.List().starts_with("MAILTO=\"\"\n0 4 * * * /usr/bin/foreign --keep\n"));

  window->RefreshButton()->click();
  EXPECT_EQ(Entries(*window), std::vector<std::string>{"NightlyBackup"});
  EXPECT_EQ(Text(window->Status()), "");
  ClickEntry(*window, "NightlyBackup");
  EXPECT_EQ(Text(window->LastRuntime()), "Never");
  EXPECT_EQ(Text(window->NextRuntime()), "09:30:00 14-Dec-2026");
  EXPECT_EQ(Text(window->Status()), "Ready");
  EXPECT_EQ(Text(window->Schedule()), "At 09:30 every day, starting 13-Dec-2026\n");
  EXPECT_EQ(Text(window->Flags()), "Interactive - Run only if logged on");
  EXPECT_EQ(Text(window->ProgramFile()), executable_);
  EXPECT_EQ(Text(window->Creator()), "Quillmere");
  EXPECT_EQ(Text(window->Options()), "/P:\"Nightly Backup\"");
  EXPECT_FALSE(window->Options()->isVisible()) << "the options are kept, not shown";
}

// The profile box is written back when it was empty, and a profile that cannot run unattended
// is pointed out before the properties show.
TEST_F(TaskWindowTest, AddNewFillsAnEmptyProfileBoxAndWarnsAboutTheProfile) {
  struct Case {
    std::string box;
    bool saved;
    std::string warning_part;
    std::vector<std::string> box_writes;
  };
  const Case cases[] = {
      {"", false, "There is no saved profile \"default\"", {"default"}},
      {"Manual", true, "lacks /A", {}},
  };
  for (const Case& c : cases) {
    box_writes_.clear();
    if (c.saved) WriteFile(crontab_.home() + "/" + c.box + ".profile", "/SRC:a /DST:b /S\r\n");
    const std::unique_ptr<TaskWindow> window = OpenWindow(c.box);
    MessageBox::SetNextAnswer(1);
    const std::string task = "quillmere_" + (c.box.empty() ? std::string("default") : c.box);
    AddNewCancelled(*window, task);
    const std::optional<MessageBox::Question> warned = MessageBox::LastAnsweredQuestion();
    ASSERT_TRUE(warned.has_value());
    EXPECT_NE(warned->prompt.find(c.warning_part), std::string::npos) << warned->prompt;
    EXPECT_EQ(warned->flags, engine::kIconExclamation);
    EXPECT_EQ(warned->caption, "Task Scheduler");
    EXPECT_EQ(box_writes_, c.box_writes) << c.box;
    EXPECT_EQ(window->ProfileBoxText(), c.box.empty() ? "default" : c.box);
    std::optional<schedule::ScheduledTask> made;
    EXPECT_FALSE(scheduler_.Item(task, &made).failed()) << task;
  }
}

// The properties dialog changes the crontab's line: time, interval, comment and the disabled
// flag (which comments the line out); the window then shows the task as it is now, still
// selected. Cancel changes nothing.
TEST_F(TaskWindowTest, PropertiesChangeTheCrontabAndCancelKeepsIt) {
  crontab_.Install("# a comment of the user's\n");
  SaveProfile("Alpha");
  SaveProfile("Nightly");
  const std::unique_ptr<TaskWindow> window = OpenWindow("Alpha");
  ShowAndActivate(*window);
  AddNewCancelled(*window, "quillmere_Alpha");
  const std::unique_ptr<TaskWindow> second = OpenWindow("Nightly");
  AddNewCancelled(*second, "quillmere_Nightly");
  window->RefreshButton()->click();
  ClickEntry(*window, "Nightly");

  WhenPropertiesOpen("quillmere_Nightly", [](TaskPropertiesDialog& dialog) {
    dialog.TimeField()->setTime(QTime(2, 15));
    dialog.IntervalField()->selectAll();
    QTest::keyClicks(dialog.IntervalField(), "3");
    dialog.CommentField()->setText("every third night");
    QTest::mouseClick(dialog.DisabledBox(), Qt::LeftButton);
    QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(window->PropertiesButton(), Qt::LeftButton);

  const std::string changed = crontab_.List();
  EXPECT_TRUE(changed.starts_with("# a comment of the user's\n")) << changed;
  EXPECT_NE(changed.find("name=quillmere_Nightly flags=0x2005 creator=Quillmere "
                         "comment=every%20third%20night\n#15 2 * * * "),
            std::string::npos)
      << changed;
  EXPECT_NE(changed.find("QUILLMERE_TASK_INTERVAL=3"), std::string::npos) << changed;
  EXPECT_NE(changed.find("\n30 9 * * * QUILLMERE_TASK=quillmere_Alpha "), std::string::npos)
      << "the other task stays: " << changed;

  EXPECT_EQ(SelectedRow(*window), 1) << "the position is kept";
  EXPECT_EQ(Text(window->Status()), "Disabled");
  EXPECT_EQ(Text(window->NextRuntime()), "Never");
  EXPECT_EQ(Text(window->Schedule()), "At 02:15 every 3 days, starting 13-Dec-2026\n");
  EXPECT_EQ(Text(window->Comments()), "every third night");
  EXPECT_EQ(Text(window->Flags()), "Disabled - Interactive - Run only if logged on");

  WhenPropertiesOpen("quillmere_Nightly", [](TaskPropertiesDialog& dialog) {
    EXPECT_EQ(dialog.Values(), (schedule::TaskProperties{2, 15, 3, "every third night", true}));
    dialog.TimeField()->setTime(QTime(23, 59));
    QTest::mouseClick(dialog.DisabledBox(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(window->PropertiesButton(), Qt::LeftButton);
  EXPECT_EQ(crontab_.List(), changed);
}

TEST_F(TaskWindowTest, DeleteRemovesTheSelectedTaskAndNothingElse) {
  const std::string foreign = "SHELL=/bin/sh\n# keep me\n15 3 * * 1 /usr/bin/weekly\n";
  crontab_.Install(foreign);
  SaveProfile("Alpha");
  SaveProfile("Beta");
  for (const char* name : {"Alpha", "Beta"}) {
    const std::unique_ptr<TaskWindow> adding = OpenWindow(name);
    AddNewCancelled(*adding, std::string("quillmere_") + name);
  }
  const std::unique_ptr<TaskWindow> window = OpenWindow("");
  ShowAndActivate(*window);
  EXPECT_EQ(Entries(*window), (std::vector<std::string>{"Alpha", "Beta"}));

  // The list makes its first entry current as it takes the focus, without selecting it: a
  // Delete then took that entry for the user's choice and removed it.
  ASSERT_TRUE(window->TaskList()->hasFocus());
  QTest::mouseClick(window->DeleteButton(), Qt::LeftButton);  // nothing selected
  EXPECT_EQ(Entries(*window), (std::vector<std::string>{"Alpha", "Beta"}));
  ClickEntry(*window, "Alpha");
  QTest::mouseClick(window->DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(Entries(*window), std::vector<std::string>{"Beta"});
  EXPECT_EQ(SelectedRow(*window), 0) << "the position is kept";
  EXPECT_EQ(Text(window->Status()), "Ready") << "the fields show the task now selected";
  const std::string left = crontab_.List();
  EXPECT_TRUE(left.starts_with(foreign)) << left;
  EXPECT_EQ(left.find("quillmere_Alpha"), std::string::npos) << left;
  EXPECT_NE(left.find("quillmere_Beta"), std::string::npos) << left;
}

// Runs of the real executable: the real clock, so that the task's begin date is today's.
class TaskWindowRunTest : public TaskWindowTest {
 protected:
  TaskWindowRunTest() : TaskWindowTest(platform::RealClock().Now()) {
    executable_ = QuillmereExecutable();
  }
};

// Run Now! starts the selected task's command, detached, and its profile's job really runs.
TEST_F(TaskWindowRunTest, RunNowSynchronisesTheProfilesTree) {
  const testing::TempDir trees;
  WriteFile(trees / "src/a.txt", "alpha");
  WriteFile(trees / "src/sub/b.txt", "beta");
  SaveProfile("Nightly Backup", trees / "src", trees / "dst");
  const std::unique_ptr<TaskWindow> window = OpenWindow("Nightly Backup");
  ShowAndActivate(*window);
  AddNewCancelled(*window, "quillmere_NightlyBackup");
  window->RefreshButton()->click();
  ClickEntry(*window, "NightlyBackup");

  window->RunNowButton()->click();
  EXPECT_TRUE(WaitFor([&] { return ReadFile(trees / "dst/sub/b.txt") == "beta"; }, 60000));
  EXPECT_EQ(ReadFile(trees / "dst/a.txt"), "alpha");
  // The run recorded itself: a click on the entry reads the task again and shows it.
  EXPECT_EQ(Text(window->LastRuntime()), "Never");
  ClickEntry(*window, "NightlyBackup");
  EXPECT_NE(Text(window->LastRuntime()), "Never");
}

// What the main window calls: the window opens modally over the user's crontab (here the
// private one, through QUILLMERE_CRONTAB) and the profiles of the context's program directory.
TEST_F(TaskWindowTest, ShowScheduledTaskWindowOpensModallyOverTheContext) {
  const testing::ScopedEnv command("QUILLMERE_CRONTAB", crontab_.command());
  SaveProfile("Nightly Backup");
  SaveProfile("default");
  const std::unique_ptr<TaskWindow> adding = OpenWindow("Nightly Backup");
  AddNewCancelled(*adding, "quillmere_NightlyBackup");

  engine::HeadlessUi headless;
  headless.echo_messages = false;
  engine::JobContext context(
      engine::ProgramLocation{crontab_.home(), "quillmere", crontab_.home() + "/quillmere"},
      headless, clock_);
  std::vector<std::string> seen;
  std::string box;
  // Whatever opens over the task window is noted and closed, until the properties dialog has.
  const auto over_the_window = [](QWidget& modal) {
    return qobject_cast<TaskWindow*>(&modal) == nullptr;
  };
  std::function<void(QWidget&)> close_until_properties = [&](QWidget& modal) {
    seen.push_back(modal.windowTitle().toStdString());
    if (qobject_cast<TaskPropertiesDialog*>(&modal) == nullptr) {
      WhenModalOpensThat(over_the_window, close_until_properties);
    }
    modal.close();
  };
  WhenModalOpensThat([](QWidget& modal) { return qobject_cast<TaskWindow*>(&modal) != nullptr; },
                     [&](QWidget& modal) {
                       auto* window = static_cast<TaskWindow*>(&modal);
                       seen.push_back(window->windowTitle().toStdString());
                       seen.push_back(Entries(*window).empty() ? "" : Entries(*window)[0]);
                       // Add New reads the profile through the context: "default" is saved with /A,
                       // so no warning comes before the properties.
                       WhenModalOpensThat(over_the_window, close_until_properties);
                       QTest::mouseClick(window->AddNewButton(), Qt::LeftButton);
                       QTest::mouseClick(window->OkButton(), Qt::LeftButton);
                     });
  ShowScheduledTaskWindow(nullptr, context, "", [&](const std::string& text) { box = text; });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Task Scheduler", "NightlyBackup", "Properties of default"}));
  EXPECT_EQ(box, "default");
  std::optional<schedule::ScheduledTask> made;
  ASSERT_FALSE(scheduler_.Item("quillmere_default", &made).failed());
  EXPECT_EQ(made->ApplicationName(), crontab_.home() + "/quillmere");
}

// The window opens narrowed: the right-hand column lies beyond its edge until the window is
// widened or the focus goes there. Enter is OK; Escape closes the window.
TEST_F(TaskWindowTest, NarrowedWindowShowsTheRightColumnWhenTheFocusGoesThere) {
  const std::unique_ptr<TaskWindow> window = OpenWindow("");
  ShowAndActivate(*window);
  const auto in_view = [&](QWidget* control) {
    return window->rect().contains(
        QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size()));
  };
  for (QWidget* control : std::initializer_list<QWidget*>{
           window->TaskList(), window->AddNewButton(), window->PropertiesButton(),
           window->DeleteButton(), window->OkButton(), window->LastRuntime(), window->NextRuntime(),
           window->Status(), window->Schedule()}) {
    EXPECT_TRUE(in_view(control)) << control->metaObject()->className();
  }
  EXPECT_FALSE(in_view(window->RunNowButton()));
  EXPECT_FALSE(in_view(window->Comments()));
  EXPECT_LT(window->width(), window->Form()->width());
  EXPECT_EQ(window->minimumWidth(), window->width());

  EXPECT_TRUE(window->TaskList()->hasFocus());
  QTest::keyClick(window->TaskList(), Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  ShowAndActivate(*window);
  QTest::keyClick(window->TaskList(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);

  ShowAndActivate(*window);
  window->TaskList()->setFocus();
  for (int i = 0; i < 20 && !window->RunNowButton()->hasFocus(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_TRUE(window->RunNowButton()->hasFocus());
  EXPECT_TRUE(in_view(window->RunNowButton()));
}

class TaskPropertiesDialogTest : public ::testing::Test {
 protected:
  TaskPropertiesDialog dialog_{"quillmere_Nightly", schedule::TaskProperties{7, 5, 2, "c", false}};
};

TEST_F(TaskPropertiesDialogTest, IntervalTakesOnlyDigitsAndOkRefusesOneOutOfRange) {
  ShowAndActivate(dialog_);
  EXPECT_EQ(dialog_.windowTitle().toStdString(), "Properties of Nightly");
  dialog_.IntervalField()->clear();
  QTest::keyClicks(dialog_.IntervalField(), "a1-b2");
  EXPECT_EQ(dialog_.IntervalField()->text(), "12");

  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"", false}, {"0", false}, {"32768", false}, {"32767", true}};
  for (const Case& c : cases) {
    dialog_.IntervalField()->setText(c.typed);
    if (!c.accepted) MessageBox::SetNextAnswer(1);
    QTest::keyClick(dialog_.IntervalField(), Qt::Key_Return);
    EXPECT_EQ(dialog_.isVisible(), !c.accepted) << c.typed;
    if (!c.accepted) {
      ASSERT_TRUE(MessageBox::LastAnsweredQuestion().has_value());
      EXPECT_NE(MessageBox::LastAnsweredQuestion()->prompt.find("1 to 32767"), std::string::npos);
      EXPECT_TRUE(dialog_.IntervalField()->hasFocus()) << c.typed;
    }
  }
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(dialog_.Values(), (schedule::TaskProperties{7, 5, 32767, "c", false}));
}

TEST_F(TaskPropertiesDialogTest, EditGivesTheValuesOnlyForOk) {
  struct Case {
    bool ok;
    schedule::TaskProperties expected;
  };
  const Case cases[] = {{true, {18, 40, 2, "c", true}}, {false, {7, 5, 2, "c", false}}};
  for (const Case& c : cases) {
    WhenModalOpens([&](QWidget& modal) {
      auto* found = qobject_cast<TaskPropertiesDialog*>(&modal);
      if (found == nullptr) {
        ADD_FAILURE() << "not the properties dialog";
        modal.close();
        return;
      }
      TaskPropertiesDialog& dialog = *found;
      dialog.TimeField()->setTime(QTime(18, 40));
      dialog.DisabledBox()->setChecked(true);
      QTest::keyClick(dialog.TimeField(), c.ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    schedule::TaskProperties properties{7, 5, 2, "c", false};
    EXPECT_EQ(TaskPropertiesDialog::Edit("quillmere_Nightly", &properties, nullptr), c.ok);
    EXPECT_EQ(properties, c.expected);
  }
}

}  // namespace
}  // namespace quillmere::ui
