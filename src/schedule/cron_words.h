#pragma once

#include <string>
#include <vector>

namespace quillmere::schedule {

/// True when `name` can be assigned to by the shell: a letter or "_", then letters, digits
/// and "_".
bool IsShellVariableName(const std::string& name);

/// `word` written for a /bin/sh command line: bare when it holds only plain characters,
/// otherwise between single quotes. Empty when the word holds a line end or a NUL.
std::string QuoteShellWord(const std::string& word);

/// `word` written for the command part of a crontab line, so that the shell cron starts
/// (/bin/sh -c) passes it on unchanged: QuoteShellWord with every "%" escaped as cron
/// requires. Empty when the word holds a
/// line end or a NUL, which a crontab line cannot carry.
std::string QuoteCronWord(const std::string& word);

/// One word of a crontab command as the shell would read it.
struct CronWord {
  std::string raw;    ///< as written (after cron's "\%" escapes are undone)
  std::string value;  ///< with the quoting removed
};

/// Splits the command part of a crontab line into the words the shell would pass on. Accepts
/// what QuoteCronWord writes and plain shell quoting (single and double quotes, backslashes);
/// false for anything whose meaning would need the shell itself (expansions, redirections,
/// several commands, an unescaped "%", an unclosed quote).
bool SplitCronCommand(const std::string& command, std::vector<CronWord>* words);

}  // namespace quillmere::schedule
