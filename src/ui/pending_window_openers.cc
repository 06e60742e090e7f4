/*
 * Keeps one log viewer and one mail settings window per process in QPointer statics, which become
 * null once Qt deletes their window. The help window is made fresh each time. An atomic release
 * flag, which any thread may set, makes the next ShowMailSettingsWindow drop the kept window so a
 * new one loads the stored settings. ReleasingMailer sets that flag after every send.
 */
#include "ui/pending_window_openers.h"

#include <QPointer>
#include <atomic>

#include "engine/file_support.h"
#include "ui/help_window.h"
#include "ui/log_viewer_window.h"
#include "ui/mail_settings_window.h"
#include "ui/qt_text.h"

namespace quillmere::ui {
namespace {

QPointer<LogViewerWindow>& TheLogViewer() {
  static QPointer<LogViewerWindow> viewer;
  return viewer;
}

QPointer<MailSettingsWindow>& TheMailSettingsWindow() {
  static QPointer<MailSettingsWindow> window;
  return window;
}

std::atomic<bool>& MailSettingsReleased() {
  static std::atomic<bool> released = false;
  return released;
}

}  // namespace

void ShowLogViewerWindow(QWidget* owner, engine::JobContext& context, const std::string& caption,
                         const std::string& text, std::function<void()> end_program) {
  QPointer<LogViewerWindow>& viewer = TheLogViewer();
  // Null means no viewer was made yet or the last one was deleted. Otherwise the kept viewer is
  // reused.
  if (viewer.isNull()) viewer = new LogViewerWindow(context, owner);
  if (!caption.empty()) viewer->setWindowTitle(ToQString(caption));
  viewer->SetLogText(text);
  viewer->SetEndProgram(std::move(end_program));
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

void ShowLogFileInViewer(QWidget* owner, engine::JobContext& context, const std::string& name,
                         const std::string& path, std::function<void()> end_program) {
  ShowLogViewerWindow(owner, context, name, engine::ReadWholeFile(context, path),
                      std::move(end_program));
}

void ShowMailSettingsWindow(QWidget* owner, engine::JobContext& context,
                            const platform::RegistryStore& store) {
  QPointer<MailSettingsWindow>& window = TheMailSettingsWindow();
  // exchange clears the flag in every case. A window with a test running is kept, and the release
  // is not tried again.
  if (MailSettingsReleased().exchange(false) && !window.isNull() && !window->TestRunning()) {
    // Deleting through data() nulls the QPointer, so the next line builds a new window.
    delete window.data();
  }
  if (window.isNull()) window = new MailSettingsWindow(context, store, owner);
  window->exec();
}

void ReleaseMailSettingsWindow() { MailSettingsReleased() = true; }

bool ReleasingMailer::Send(const std::string& subject, const std::string& body) {
  const bool sent = inner_.Send(subject, body);
  // The release happens whether or not the send succeeded.
  ReleaseMailSettingsWindow();
  return sent;
}

void ShowHelpWindow(QWidget* owner, engine::JobContext& context) {
  // The window lives on the stack and is destroyed when exec returns.
  HelpWindow window(context, owner);
  window.exec();
}

}  // namespace quillmere::ui
