#pragma once

#include <string>
#include <vector>

namespace quillmere::app {

/// Answers whether a switch "/KEY" is present in a command-line text and what value
/// "/KEY:value" carries. Tokens are separated by spaces only; a double quote toggles a quoted
/// state anywhere in a token and is dropped; there is no escape character. Keys are matched
/// without regard to case; values keep theirs. The token list of the last text is cached.
class CommandLine {
 public:
  /// The value of the first token that begins with "/KEY:"; `default_value` when there is none or
  /// its value is empty.
  std::string CommandValue(const std::string& key, const std::string& command_line,
                           const std::string& default_value);

  /// True when a token is exactly "/KEY" or begins with "/KEY:".
  bool CommandFlag(const std::string& key, const std::string& command_line);

  /// True when a double quote in `command_line` is never closed. The token it opened and
  /// everything after it are not among the tokens, so a caller that acts on the text (an
  /// unattended job) can refuse it instead of running without the lost switches.
  bool HasUnclosedQuote(const std::string& command_line);

  /// The tokens of the last text presented (for tests and diagnostics).
  const std::vector<std::string>& Commands() const { return commands_; }

 private:
  void Prepare(const std::string& command_line);
  void SplitCommandLine(std::string text);
  void AddToken(const std::string& token);

  std::vector<std::string> commands_;
  std::string last_text_;
  bool unclosed_quote_ = false;
};

/// The command-line text of a process started with `args` (without the program name): the
/// arguments joined by one space, an argument that is empty or holds a space between quotes.
std::string JoinArguments(const std::vector<std::string>& args);

}  // namespace quillmere::app
