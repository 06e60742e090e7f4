#pragma once

#include <cstddef>
#include <string>

namespace quillmere::engine {

/// Message-box style parts: icon + buttons.
enum MessageBoxStyle : int {
  kOkOnly = 0,
  kOkCancel = 1,
  kAbortRetryIgnore = 2,
  kYesNoCancel = 3,
  kYesNo = 4,
  kRetryCancel = 5,
  kIconCritical = 16,
  kIconQuestion = 32,
  kIconExclamation = 48,
  kIconInformation = 64,
};

/// The button a message box was closed with.
enum MessageBoxResult : int {
  kResultOk = 1,
  kResultCancel = 2,
  kResultAbort = 3,
  kResultRetry = 4,
  kResultIgnore = 5,
  kResultYes = 6,
  kResultNo = 7,
};

/// The most characters the progress text keeps; older text is dropped from the front.
inline constexpr std::size_t kProgressCharacterLimit = 10000;

/// Everything the engine needs from the windows. The Qt windows implement it; HeadlessUi serves
/// unattended runs and tests.
class UserInterface {
 public:
  virtual ~UserInterface() = default;

  /// Shows `prompt` modally with the style `flags` and returns the button pressed.
  virtual int ShowMessageBox(const std::string& prompt, int flags, const std::string& title) = 0;
  /// Sounds the system beep.
  virtual void Beep() = 0;
  /// True while the main window is shown.
  virtual bool MainWindowVisible() const = 0;
  /// Puts `text` on the main window's status line.
  virtual void SetStatusText(const std::string& text) = 0;
  /// Appends `text` to the progress window's text (shown or not).
  virtual void AppendProgressText(const std::string& text) = 0;
  /// Lets pending window events run.
  virtual void YieldToEvents() = 0;
  /// Shows or hides the busy pointer.
  virtual void SetBusyPointer(bool busy) = 0;
  /// Shows the log viewer with `text`, without waiting for it to close.
  virtual void ShowLogViewer(const std::string& text) = 0;
  /// Told of every failure the job reports (after its line is written). Windows show failures
  /// in their message boxes and progress text already; a run without windows may want them on
  /// its console.
  virtual void FailureReported(const std::string& /*text*/) {}
  /// True once the user asked the running job to stop (the window's Stop). The job reads it
  /// where it yields, at file boundaries, from the thread that runs it.
  virtual bool StopRequested() const { return false; }
};

/// The result of the first button of a message-box style: what a silent run answers.
int FirstButtonResult(int flags);

}  // namespace quillmere::engine
