// Shows the program's controls for a person to look at (under Xvfb, for screenshots):
//   quillmere_ui_gallery message|input|panel|busy|splash|icon|log|mail|help|task|properties
// Not a test: it runs until it is closed or killed.
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <fstream>
#include <string>
#include <vector>

#include "engine/headless_ui.h"
#include "engine/job_context.h"
#include "platform/registry_store.h"
#include "schedule/task_runs.h"
#include "ui/busy_indicator_widget.h"
#include "ui/collapsible_panel_widget.h"
#include "ui/help_window.h"
#include "ui/input_box.h"
#include "ui/log_viewer_window.h"
#include "ui/mail_settings_window.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"
#include "ui/splash_window.h"
#include "ui/task_properties_dialog.h"
#include "ui/task_window.h"

using namespace quillmere;

namespace {

// Each box is made modeless so that all of them stay on screen at once and are run by the event
// loop that main starts. They are stacked downward 10 px apart, and a new column begins once y
// passes 800.
void ShowMessageBoxes() {
  struct Box {
    int flags;
    const char* prompt;
    const char* caption;
  };
  static const std::vector<Box> boxes = {
      {17,
       "ERROR: CopyFile (13) Permission denied: "
       "(SRC)/reports/2024/quarterly/summary-final.ods "
       "could not be copied to (DST)/reports/2024/quarterly/summary-final.ods. "
       "The job goes "
       "on with the next file unless you cancel it now. This text is long "
       "enough to be cut.",
       "Quillmere"},
      {36, "Stop the running job?", "Quillmere"},
      {64, "Copied the command line to the clipboard.", "CmdLine"},
      {48, "WARNING: the destination is on another file system.", ""},
      {2, "Abort, retry or ignore?", "Three buttons"},
      {80, "A box without buttons: only Escape closes it.", "No buttons"},
  };
  // For example, a first box 150 px tall at y = 10 leaves y at 170 for the next one.
  int x = 10;
  int y = 10;
  for (const Box& box : boxes) {
    auto* dialog = new ui::MessageBox(box.prompt, box.flags, box.caption);
    dialog->setModal(false);
    dialog->show();
    // The move comes after show, and the next position is taken from the box's frame geometry as
    // shown.
    dialog->move(x, y);
    y += dialog->frameGeometry().height() + 10;
    if (y > 800) {
      y = 10;
      x += dialog->frameGeometry().width() + 10;
    }
  }
}

// Both boxes are made from one request. The second keeps the fields that are not reassigned and
// adds the digits-only filter, a help file and a position whose y of 3000 lies below the bottom of
// most screens.
void ShowInputBox() {
  app::InputBoxRequest request;
  request.prompt = "Enter the name of the new profile:";
  request.title = "Save Profile";
  request.default_text = "Nightly backup";
  auto* box = new ui::InputBox(request);
  box->setModal(false);
  box->show();
  request.prompt = "Number of overwrite passes (digits only):";
  request.title = "Shred";
  request.default_text = "3";
  request.numeric_only = true;
  request.help_file = "help";
  request.context = 0;
  request.x = 150;
  request.y = 3000;
  auto* second = new ui::InputBox(request);
  second->setModal(false);
  second->show();
}

// Builds a panel with `rows` rows, numbered from 1, each holding a check box and a path field.
// FitToContent runs after the rows are added so that the panel can size itself to them.
QWidget* PanelWithContents(const QString& caption, int rows) {
  auto* panel = new ui::CollapsiblePanelWidget(caption, 375, 375);
  auto* grid = new QVBoxLayout(panel->Body());
  for (int i = 0; i < rows; ++i) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QCheckBox(QStringLiteral("Option %1").arg(i + 1)));
    row->addWidget(new QLineEdit(QStringLiteral("/home/user/folder%1").arg(i + 1)));
    grid->addLayout(row);
  }
  panel->FitToContent();
  return panel;
}

void ShowPanels() {
  auto* window = new QWidget;
  window->setWindowTitle("Panels");
  auto* layout = new QVBoxLayout(window);
  // A fixed-size constraint makes the window follow the panels' sizes as they change.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(PanelWithContents("Options", 3));
  auto* folded =
      static_cast<ui::CollapsiblePanelWidget*>(PanelWithContents("Post Job Commands", 2));
  layout->addWidget(folded);
  layout->addWidget(PanelWithContents("Log Functions", 1));
  layout->addWidget(new QLabel("Status line below the panels"));
  window->setMinimumWidth(420);
  window->show();
  window->move(20, 20);
  // The state of the second panel is set only after the window is shown.
  folded->SetState(1);
}

// Two indicators of the same size, both running; the second is given a speed of 6, and the result
// of SetSpeed is not used.
void ShowBusyIndicator() {
  auto* window = new QWidget;
  auto* layout = new QVBoxLayout(window);
  auto* light = new ui::BusyIndicatorWidget;
  light->setFixedSize(150, 23);
  light->SetRunning(true);
  layout->addWidget(light);
  auto* fast = new ui::BusyIndicatorWidget;
  fast->setFixedSize(150, 23);
  (void)fast->SetSpeed(6);
  fast->SetRunning(true);
  layout->addWidget(fast);
  window->show();
  window->move(20, 20);
}

// Lays out the program icon at six pixel sizes side by side, from 16 to 256.
void ShowIcons() {
  auto* window = new QWidget;
  auto* layout = new QHBoxLayout(window);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    auto* label = new QLabel;
    label->setPixmap(ui::ProgramIcon().pixmap(size));
    layout->addWidget(label);
  }
  window->show();
  window->move(20, 20);
}

// The windows that need a job context get one over the current directory.
engine::JobContext& GalleryContext() {
  // Both objects are function-local statics, so every window shares one context built on the first
  // call. The UI object is declared first, so it is constructed before the context that is built
  // with it and destroyed after it.
  static engine::HeadlessUi ui;
  static engine::JobContext context(engine::ProgramLocation{".", "quillmere", "./quillmere"}, ui);
  return context;
}

void ShowLogViewer() {
  auto* viewer = new ui::LogViewerWindow(GalleryContext());
  std::string text;
  // Forty lines with CRLF ends. For example, i = 1 gives "11:20:11 - Copying (SRC)/…/summary-1.ods
  // to (DST)/…/summary-1.ods".
  for (int i = 1; i <= 40; ++i) {
    text += "01/31/2024 11:20:" + std::to_string(10 + i) +
            " - Copying (SRC)/reports/2024/quarterly/summary-" + std::to_string(i) +
            ".ods to (DST)/reports/2024/quarterly/summary-" + std::to_string(i) + ".ods\r\n";
  }
  viewer->SetLogText(text);
  viewer->show();
  viewer->move(20, 20);
}

void ShowMailSettings() {
  // The store is static, so it stays alive for the rest of the program while the window uses it.
  static const platform::RegistryStore store("/nonexistent/quillmere.registry");
  auto* window = new ui::MailSettingsWindow(GalleryContext(), store);
  window->setModal(false);
  // With the authentication boxes enabled and the warning shown.
  window->findChild<QCheckBox*>("chkUseAuth")->click();
  window->findChild<QCheckBox*>("chkAllowPlaintextAuth")->click();
  window->show();
}

void ShowHelp() {
  auto* window = new ui::HelpWindow(GalleryContext());
  window->setModal(false);
  window->show();
}

// The task window over a crontab of its own: a file-backed stand-in for the crontab command in
// a temporary directory, so that the gallery never touches the user's crontab.
void ShowTaskWindow() {
  // The directory is static, so it and its files outlive this function and stay in place while the
  // windows are open.
  static QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  const std::string command = base + "/crontab";
  // The script keeps the crontab in a file named spool next to itself. With -l it prints that
  // file, or reports that there is no crontab and exits 1 when the file is missing. With - it
  // writes its standard input into the file. Any other argument makes it exit 2.
  std::ofstream(command)
      << "#!/bin/sh\n"
         "f=\"$(dirname \"$0\")/spool\"\n"
         "case \"$1\" in\n"
         "-l) [ -e \"$f\" ] || { echo \"no crontab for $(id -un)\" >&2; exit 1; }; "
         "exec cat \"$f\" ;;\n"
         "-) exec cat > \"$f\" ;;\n"
         "esac\n"
         "exit 2\n";
  // Only the owner may read, write and execute the script; it must be executable for the scheduler
  // to run it as the crontab command.
  QFile::setPermissions(QString::fromStdString(command),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  static schedule::TaskScheduler scheduler(
      schedule::SchedulerSettings{schedule::CrontabAccess{command, base + "/lock", 30000},
                                  schedule::TaskRunDirectory(base)},
      platform::RealClock());
  const schedule::TaskProgram program{"/usr/bin/quillmere", {}, ""};
  schedule::TaskWindowModel adding(scheduler, program);
  // Three tasks are added through a model before any window opens, each with the /A switches, so
  // that each window lists them from the start.
  for (const char* profile : {"Nightly Backup", "Photos to NAS", "default"}) {
    adding.AddNew(profile, std::string("/A"));
  }
  ui::ProfileBoxAccess box;
  box.text = "Nightly Backup";
  // As it opens, and widened to show its right-hand column.
  for (const bool widened : {false, true}) {
    auto* window = new ui::TaskWindow(scheduler, program, box);
    window->setModal(false);
    window->TaskList()->setCurrentRow(0);
    window->show();
    window->move(20, widened ? 440 : 20);
    if (widened) window->resize(window->maximumSize());
  }
}

void ShowTaskProperties() {
  auto* dialog = new ui::TaskPropertiesDialog(
      "quillmere_NightlyBackup", schedule::TaskProperties{2, 15, 3, "every third night", false});
  dialog->setModal(false);
  dialog->show();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setWindowIcon(ui::ProgramIcon());
  // The first argument picks what is shown, and "message" is used when there is none. A name that
  // matches nothing shows no window, but the event loop still runs.
  const std::string what = argc > 1 ? argv[1] : "message";
  if (what == "message") ShowMessageBoxes();
  if (what == "input") ShowInputBox();
  if (what == "panel") ShowPanels();
  if (what == "busy") ShowBusyIndicator();
  if (what == "icon") ShowIcons();
  if (what == "log") ShowLogViewer();
  if (what == "mail") ShowMailSettings();
  if (what == "help") ShowHelp();
  if (what == "task") ShowTaskWindow();
  if (what == "properties") ShowTaskProperties();
  if (what == "splash") {
    // ShowModal returns once the splash closes, so the program ends here without entering exec.
    ui::SplashWindow::ShowModal();
    return 0;
  }
  return application.exec();
}
