/*
 * Starts Qt for the interactive program: each entry makes a QApplication on its stack from static
 * arguments and names it before any window opens. Run builds a job context that reports through a
 * QtUserInterface, copies the caller's job settings into it, shows any pending messages, then
 * creates the main window, registers it as dialog owner, and connects its model to the window
 * openers and the log viewer. The splash is shown modally, then the main window, and
 * QApplication::exec runs until the program ends. Everything built in Run lives on its stack,
 * which stays alive because exec returns only when the event loop ends.
 */
#include "ui/desktop_windows.h"

#include <QApplication>

#include "app/program_services.h"
#include "base/program_version.h"
#include "ui/dialog_owner.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/pending_window_openers.h"
#include "ui/program_icon.h"
#include "ui/qt_user_interface.h"
#include "ui/splash_window.h"
#include "ui/task_window.h"

namespace quillmere::ui {
namespace {

// QApplication keeps references to these for its whole life.
int g_argc = 1;
// A writable array, because argv entries are char* and a string literal is const.
char g_program_name[] = "quillmere";
char* g_argv[] = {g_program_name, nullptr};

// Names the program for the desktop; call once the application exists.
void NameApplication() {
  QApplication::setApplicationName(QString::fromUtf8(base::kProductName));
  QApplication::setDesktopFileName(QStringLiteral("quillmere"));
  QApplication::setWindowIcon(ProgramIcon());
}

// The windows that the main window's commands open.
app::PendingConnections WindowsOf(MainForm& form, engine::JobContext& context,
                                  const platform::RegistryStore& registry) {
  // Ends the program with 0 when the last job succeeded, 1 otherwise; the log viewer's callback
  // gets a copy.
  const auto end_program = [&form] { form.EndProcess(form.LastJobSucceeded() ? 0 : 1); };
  app::PendingConnections connections;
  connections.open_mail_settings = [&form, &context, &registry] {
    ShowMailSettingsWindow(&form, context, registry);
  };
  connections.show_help = [&form, &context] { ShowHelpWindow(&form, context); };
  // The task window schedules the profile named in the profile box, which it may fill in.
  connections.show_scheduled_tasks = [&form, &context](const std::string& /*selected*/) {
    app::OptionsForm& options = form.Model().form;
    ShowScheduledTaskWindow(&form, context, options.Text(app::FormControl::kProfileName),
                            [&options](const std::string& text) {
                              options.SetText(app::FormControl::kProfileName, text);
                            });
  };
  connections.show_log_viewer = [&form, &context, end_program](const std::string& name,
                                                               const std::string& path) {
    ShowLogFileInViewer(&form, context, name, path, end_program);
  };
  return connections;
}

}  // namespace

int DesktopWindows::ShowHelp(engine::JobContext& context) {
  // Returns 0 whatever happened in the help window.
  QApplication application(g_argc, g_argv);
  NameApplication();
  ShowHelpWindow(nullptr, context);
  return 0;
}

int DesktopWindows::Run(engine::JobContext& context,
                        const std::vector<app::PendingMessage>& messages) {
  QApplication application(g_argc, g_argv);
  NameApplication();

  QtUserInterface ui;
  // The new context reports through the Qt interface instead of the caller's.
  engine::JobContext windows(context.program, ui, context.clock);
  app::CopyJobSettings(context, windows);
  app::ProgramServices services(windows);
  for (const app::PendingMessage& message : messages) {
    // Pending messages appear before the main window exists, with an empty caption.
    MessageBox::Show(message.prompt, message.flags, "");
  }

  MainForm main_window(windows, ui);
  // Registered twice: with the interface, and as the owner of dialogs opened without one.
  ui.SetMainWindow(&main_window);
  SetMainWindow(&main_window);
  main_window.Model().Connect(WindowsOf(main_window, windows, services.Registry()));
  // After an interactive job with its log on, the day's log is shown.
  QObject::connect(&ui, &QtUserInterface::LogViewerRequested, &main_window,
                   [&main_window, &windows](const std::string& text) {
                     ShowLogViewerWindow(&main_window, windows, "", text, [&main_window] {
                       main_window.EndProcess(main_window.LastJobSucceeded() ? 0 : 1);
                     });
                   });
  // The splash comes first, then the main window, and only then is the model told it is shown.
  SplashWindow::ShowModal();
  main_window.ShowCentred();
  main_window.Model().ShownAfterSplash();
  return QApplication::exec();
}

}  // namespace quillmere::ui
