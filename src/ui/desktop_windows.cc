#include "ui/desktop_windows.h"

#include <QApplication>

#include "app/program_services.h"
#include "app/switch_table.h"
#include "base/program_version.h"
#include "platform/process.h"
#include "ui/dialog_owner.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"
#include "ui/qt_user_interface.h"
#include "ui/splash_window.h"

namespace quillmere::ui {
namespace {

// QApplication keeps references to these for its whole life.
int g_argc = 1;
char g_program_name[] = "quillmere";
char* g_argv[] = {g_program_name, nullptr};

}  // namespace

int DesktopWindows::ShowHelp(engine::JobContext& /*context*/) {
  std::string text;
  for (const std::string& line : app::SwitchHelpLines()) text += line + "\n";
  platform::WriteStandardOutput(text);
  return 0;
}

int DesktopWindows::Run(engine::JobContext& context,
                        const std::vector<app::PendingMessage>& messages) {
  QApplication application(g_argc, g_argv);
  QApplication::setApplicationName(QString::fromUtf8(base::kProductName));
  QApplication::setDesktopFileName(QStringLiteral("quillmere"));
  QApplication::setWindowIcon(ProgramIcon());

  QtUserInterface ui;
  engine::JobContext windows(context.program, ui, context.clock);
  app::CopyJobSettings(context, windows);
  app::ProgramServices services(windows);
  for (const app::PendingMessage& message : messages) {
    MessageBox::Show(message.prompt, message.flags, "");
  }

  MainForm main_window(windows, ui);
  ui.SetMainWindow(&main_window);
  SetMainWindow(&main_window);
  SplashWindow::ShowModal();
  main_window.ShowCentred();
  main_window.Model().ShownAfterSplash();
  return QApplication::exec();
}

}  // namespace quillmere::ui
