#include "schedule/cron_words.h"

#include <cstring>

namespace quillmere::schedule {
namespace {

/// Characters that mean nothing to the shell and to cron, anywhere in a word.
bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("_-./:@+,=", c) != nullptr;
}

/// Characters the shell gives a meaning to when they stand outside quotes.
bool IsShellSpecial(char c) { return std::strchr("|&;<>()$`*?[]{}~#!\"'\\", c) != nullptr; }

/// Undoes cron's own escape: "\%" stands for "%", and a bare "%" would end the command (the
/// rest becoming its input), which a line of ours never does. False for a bare "%".
bool UndoCronEscapes(const std::string& command, std::string* text) {
  text->clear();
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '\\' && i + 1 < command.size()) {
      if (command[i + 1] != '%') *text += '\\';
      *text += command[++i];
    } else if (command[i] == '%') {
      return false;
    } else {
      *text += command[i];
    }
  }
  return true;
}

}  // namespace

bool IsShellVariableName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
      return false;
    }
  }
  return true;
}

std::string QuoteShellWord(const std::string& word) {
  if (word.find_first_of(std::string("\n\r\0", 3)) != std::string::npos) return {};
  bool plain = !word.empty();
  for (const char c : word) plain = plain && IsPlain(c);
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string QuoteCronWord(const std::string& word) {
  const std::string quoted = QuoteShellWord(word);
  std::string escaped;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '%') {
      // Cron reads "\%" as an escaped "%", so a backslash of the word must not come right
      // before it: an empty quote pair ('') keeps them apart. Such a backslash always stands
      // inside single quotes, the only place a "%" can be.
      if (i > 0 && quoted[i - 1] == '\\') escaped += "''";
      escaped += "\\%";
    } else {
      escaped += quoted[i];
    }
  }
  return escaped;
}

bool SplitCronCommand(const std::string& command, std::vector<CronWord>* words) {
  words->clear();
  std::string text;
  if (!UndoCronEscapes(command, &text)) return false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    CronWord word;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      const char c = text[i];
      if (c == '\'') {
        const std::size_t close = text.find('\'', i + 1);
        if (close == std::string::npos) return false;
        word.value += text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else if (c == '"') {
        for (++i;; ++i) {
          if (i >= text.size()) return false;
          if (text[i] == '"') break;
          if (text[i] == '$' || text[i] == '`') return false;
          if (text[i] == '\\' && i + 1 < text.size() &&
              std::strchr("$`\"\\", text[i + 1]) != nullptr) {
            ++i;
          }
          word.value += text[i];
        }
        ++i;
      } else if (c == '\\') {
        if (i + 1 >= text.size()) return false;
        word.value += text[i + 1];
        i += 2;
      } else if (IsShellSpecial(c)) {
        return false;
      } else {
        word.value += c;
        ++i;
      }
    }
    word.raw = text.substr(start, i - start);
    words->push_back(std::move(word));
  }
  return true;
}

}  // namespace quillmere::schedule
