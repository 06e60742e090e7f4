#pragma once

#include <functional>
#include <string>

#include "engine/job_context.h"
#include "platform/registry_store.h"

class QWidget;

namespace quillmere::ui {

/// Shows `text` in the log viewer, not modal, kept on top: the one viewer that is open (or
/// hidden by a Close under AutoSync) takes the text, otherwise a new one opens. A non-empty
/// `caption` replaces the window's caption; an empty one keeps it ("Directory Synchronization
/// Log" for a new window). `end_program` ends the program when Close runs with AutoSync and
/// ExitAfter (empty: the application's event loop is quit). GUI thread only.
void ShowLogViewerWindow(QWidget* owner, engine::JobContext& context, const std::string& caption,
                         const std::string& text, std::function<void()> end_program = {});

/// The main window's View and double click on a log: the file `path` in the log viewer under
/// the caption `name` (the file name without ".txt").
void ShowLogFileInViewer(QWidget* owner, engine::JobContext& context, const std::string& name,
                         const std::string& path, std::function<void()> end_program = {});

/// The mail settings window, modally, owned by `owner` (the main window when nullptr), over the
/// settings in `store`: the same window as last time with what its boxes held, unless none was
/// opened yet or a send has released it since (ReleaseMailSettingsWindow), when a new one loads
/// the stored settings. Returns when OK or Cancel has hidden it. GUI thread only.
void ShowMailSettingsWindow(QWidget* owner, engine::JobContext& context,
                            const platform::RegistryStore& store);

/// Has the next ShowMailSettingsWindow load the stored settings afresh. Any thread.
void ReleaseMailSettingsWindow();

/// @brief A report mailer that hands every send to `inner` and then releases the mail settings
/// window, as a finished send does. Send may run on any thread.
class ReleasingMailer : public engine::ReportMailer {
 public:
  explicit ReleasingMailer(engine::ReportMailer& inner) : inner_(inner) {}
  bool Send(const std::string& subject, const std::string& body) override;

 private:
  engine::ReportMailer& inner_;
};

/// The help window, modally, centred on the screen, owned by `owner` (may be nullptr, as for
/// `/?` before any main window exists); returns when it is closed. The Version button checks
/// QUILLMERE_UPDATE_URL (else the project's https address). GUI thread only.
void ShowHelpWindow(QWidget* owner, engine::JobContext& context);

}  // namespace quillmere::ui
