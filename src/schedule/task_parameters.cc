/*
 * Splits task parameter text into arguments and joins arguments back into text, with double quotes
 * protecting spaces. HasSwitch looks for a switch in the split result, the way the program reads
 * its own command line.
 */
#include "schedule/task_parameters.h"

#include "base/text.h"

namespace quillmere::schedule {

std::vector<std::string> SplitParameters(const std::string& parameters) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  // `started` records that an argument exists even when it is empty, so the text "" yields one
  // empty argument rather than none.
  bool started = false;
  for (const char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if (c != ' ' || quoted) {
      current += c;
      started = true;
    } else if (started) {
      arguments.push_back(current);
      current.clear();
      started = false;
    }
  }
  if (started) arguments.push_back(current);
  return arguments;
}

std::string JoinParameters(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    if (!argument.empty() && argument.find(' ') == std::string::npos) {
      text += argument;
      continue;
    }
    // Reached for an empty argument or one holding a space. For "/P:Nightly Backup" the colon at
    // index 2 comes before the space, so the quotes open after "/P:", giving /P:"Nightly Backup".
    // An empty argument becomes "".
    const std::size_t colon = argument.find(':');
    const bool has_key =
        argument.starts_with("/") && colon != std::string::npos && argument.find(' ') > colon;
    const std::size_t split = has_key ? colon + 1 : 0;
    text += argument.substr(0, split) + '"' + argument.substr(split) + '"';
  }
  return text;
}

bool HasSwitch(const std::string& switches, const std::string& key) {
  const std::string flag = base::ToUpper("/" + key);
  for (const std::string& argument : SplitParameters(switches)) {
    const std::string upper = base::ToUpper(base::TrimSpaces(argument));
    if (upper == flag || upper.starts_with(flag + ":")) return true;
  }
  return false;
}

}  // namespace quillmere::schedule
