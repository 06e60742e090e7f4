/*
 * Splits a command-line text into tokens at spaces outside quotes and looks switches up in them
 * without regard to case. Every query calls Prepare first, and Prepare splits again only when the
 * text differs from the last one, so repeated queries on the same text share one token list and
 * one unclosed-quote result. JoinArguments builds such a text from separate arguments.
 */
#include "app/command_line.h"

#include "base/text.h"

namespace quillmere::app {

void CommandLine::Prepare(const std::string& text) {
  // The same text keeps both the cached tokens and the unclosed-quote flag from the last split.
  if (text == last_text_) return;
  commands_.clear();
  SplitCommandLine(text);
  last_text_ = text;
}

void CommandLine::SplitCommandLine(std::string text) {
  // The trailing space closes the last token; a token still inside quotes at the end is lost.
  if (text.empty() || text.back() != ' ') text += ' ';
  std::string current;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') {
      // The quote itself is dropped, e.g. /A:"x y" becomes the token /A:x y.
      quoted = !quoted;
    } else if (c != ' ' || quoted) {
      current += c;
    } else {
      AddToken(current);
      current.clear();
    }
  }
  // Still quoted after the added trailing space means the last token was never passed to AddToken.
  unclosed_quote_ = quoted;
}

void CommandLine::AddToken(const std::string& token) {
  // A token holding only spaces (possible inside quotes) is dropped; others lose outer spaces.
  const std::size_t first = token.find_first_not_of(' ');
  if (first == std::string::npos) return;
  const std::size_t last = token.find_last_not_of(' ');
  commands_.push_back(token.substr(first, last - first + 1));
}

std::string CommandLine::CommandValue(const std::string& key, const std::string& text,
                                      const std::string& default_value) {
  Prepare(text);
  const std::string prefix = base::ToUpper("/" + key + ":");
  for (const std::string& token : commands_) {
    // A token shorter than the prefix compares whole and so cannot match.
    if (base::ToUpper(token.substr(0, prefix.size())) == prefix) {
      const std::string value = token.substr(prefix.size());
      return value.empty() ? default_value : value;
    }
  }
  return default_value;
}

bool CommandLine::CommandFlag(const std::string& key, const std::string& text) {
  Prepare(text);
  const std::string flag = base::ToUpper("/" + key);
  for (const std::string& token : commands_) {
    const std::string upper = base::ToUpper(token);
    // "/LOG" matches "/log" and "/LOG:x" but not "/LOGS".
    if (upper == flag || upper.substr(0, flag.size() + 1) == flag + ":") return true;
  }
  return false;
}

bool CommandLine::HasUnclosedQuote(const std::string& text) {
  Prepare(text);
  return unclosed_quote_;
}

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) {
    if (!text.empty()) text += ' ';
    // Quoting keeps an argument that holds spaces together as one token when the text is split
    // again.
    if (arg.empty() || arg.find(' ') != std::string::npos) {
      text += '"' + arg + '"';
    } else {
      text += arg;
    }
  }
  return text;
}

}  // namespace quillmere::app
