#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/user_interface.h"

namespace quillmere::engine {

/// The user interface of a run without windows. A message box prints its text on standard
/// error and answers as a silent run would (its first button), unless an answer was queued.
/// It also remembers what was shown, so tests can read it.
class HeadlessUi : public UserInterface {
 public:
  int ShowMessageBox(const std::string& prompt, int flags, const std::string& title) override;
  void Beep() override;
  bool MainWindowVisible() const override { return main_window_visible; }
  void SetStatusText(const std::string& text) override { status_text = text; }
  void AppendProgressText(const std::string& text) override;
  void YieldToEvents() override { ++yields; }
  void SetBusyPointer(bool busy) override { busy_pointer = busy; }
  void ShowLogViewer(const std::string& text) override { log_viewer_text = text; }
  void FailureReported(const std::string& text) override;

  /// The next message box answers `result` instead of its first button.
  void QueueAnswer(int result) { answers_.push_back(result); }

  /// When false, message boxes are remembered but not printed (tests keep their output clean).
  bool echo_messages = true;
  /// When true, every failure the job reports is also written to standard error (an unattended
  /// run: cron mails what a job prints there).
  bool echo_failures = false;
  bool main_window_visible = false;
  std::vector<std::string> messages;
  std::vector<int> message_flags;
  std::string status_text;
  std::string progress_text;
  std::string log_viewer_text;
  bool busy_pointer = false;
  int beeps = 0;
  long yields = 0;

 private:
  std::deque<int> answers_;
};

}  // namespace quillmere::engine
