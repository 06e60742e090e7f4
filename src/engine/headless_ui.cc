/*
 * Implements the user interface of a windowless run by recording each call in public fields.
 * Message boxes, and failures when asked, are echoed to standard error. A message box returns the
 * queued answers first, in the order they were queued, then FirstButtonResult of its flags.
 */
#include "engine/headless_ui.h"

#include "base/text.h"
#include "platform/process.h"

namespace quillmere::engine {

// The title is accepted but never recorded or printed.
int HeadlessUi::ShowMessageBox(const std::string& prompt, int flags, const std::string&) {
  messages.push_back(prompt);
  message_flags.push_back(flags);
  if (echo_messages) platform::WriteStandardError(prompt + "\n");
  if (!answers_.empty()) {
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return FirstButtonResult(flags);
}

void HeadlessUi::Beep() {
  ++beeps;
  // The bell character is written only when standard error is a terminal.
  if (echo_messages && platform::StandardErrorIsTerminal()) platform::WriteStandardError("\a");
}

// The accumulated text is cut to its last kProgressCharacterLimit characters.
void HeadlessUi::AppendProgressText(const std::string& text) {
  // Kept as the progress window keeps it.
  progress_text = base::KeepLastCharacters(progress_text + text, kProgressCharacterLimit);
}

void HeadlessUi::FailureReported(const std::string& text) {
  if (echo_failures) {
    // Control characters are escaped, so each failure prints on one prefixed line.
    platform::WriteStandardError("quillmere: " + base::EscapeControlCharacters(text) + "\n");
  }
}

}  // namespace quillmere::engine
