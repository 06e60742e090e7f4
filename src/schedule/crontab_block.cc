/*
 * Turns a task record into the two lines that store it, a marker comment and a cron line, and
 * reads such a pair back. Marker values are percent-encoded so each stays one token without
 * spaces. The cron line holds the daily minute and hour, three stars, shell assignments of the
 * task variables and the environment, then the quoted program and its arguments, with a leading
 * "#" for a disabled task. ParseTaskBlock reverses each step and accepts the pair only when the
 * marker's name equals the name assigned on the cron line and the begin date and interval parse.
 */
#include "schedule/crontab_block.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "schedule/cron_words.h"
#include "schedule/task_flags.h"
#include "schedule/task_parameters.h"
#include "schedule/task_variables.h"

namespace quillmere::schedule {
namespace {

/// A marker value with spaces, "%" and control bytes written as "%XX", so that the marker stays
/// one line of space-separated fields.
std::string EncodeField(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A space becomes %20 and "%" becomes %25; bytes above 0x7F are not below 0x20 or equal to
    // 0x7F, so they pass through unchanged.
    if (byte <= 0x20 || byte == 0x7F || c == '%') {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// The reverse of EncodeField; a "%" not followed by two hexadecimal digits stays as it is.
std::string DecodeField(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound i + 2 < size keeps both hex digits inside the text.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      // For example "%20" gives 2 * 16 + 0 = 32, a space.
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool IsTaskVariable(const std::string& name) {
  return name == kTaskNameVariable || name == kTaskBeginVariable || name == kTaskIntervalVariable;
}

bool HasLineEnd(const std::string& text) {
  return text.find_first_of(std::string("\n\r\0", 3)) != std::string::npos;
}

/// A whole decimal number in [0, maximum] of at most five digits; -1 for anything else.
int SmallNumber(const std::string& text, int maximum) {
  // At most five digits keeps the value far inside the int range before it is compared with
  // `maximum`.
  if (text.empty() || text.size() > 5) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= maximum ? value : -1;
}

/// Splits `text` at runs of spaces and tabs into at most `count` fields, the last holding
/// the rest of the text as it is.
std::vector<std::string> LeadingFields(const std::string& text, std::size_t count) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  // Collects count - 1 single fields, then one last field with the rest. For LeadingFields("5 14 *
  // * * A=1 prog", 6) that gives "5", "14", three "*" and "A=1 prog".
  while (fields.size() + 1 < count) {
    i = text.find_first_not_of(" \t", i);
    // A text that runs out early gives fewer fields, so callers must check the count.
    if (i == std::string::npos) return fields;
    // With no space or tab left, the field runs to the end of the text.
    const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
    fields.push_back(text.substr(i, end - i));
    i = end;
  }
  i = text.find_first_not_of(" \t", i);
  if (i != std::string::npos) fields.push_back(text.substr(i));
  return fields;
}

std::string Assignment(const std::string& name, const std::string& value) {
  return name + "=" + QuoteCronWord(value);
}

}  // namespace

bool IsTaskMarker(const std::string& line) { return line.starts_with(kTaskMarkerPrefix); }

bool RenderTaskBlock(const TaskRecord& task, std::string* lines) {
  if (task.name.empty() || task.application.empty() || task.triggers.size() != 1 ||
      !IsStorable(task.triggers[0])) {
    return false;
  }
  // The parameter text is checked here because its line ends would otherwise reach the cron line
  // inside a quoted argument.
  for (const std::string* text : {&task.name, &task.application, &task.parameters}) {
    if (HasLineEnd(*text)) return false;
  }
  const DailyTrigger& trigger = task.triggers[0];
  char flags[16];
  // Flags are written in hex, for example 0x2001, which ParseTaskBlock reads back with base 0.
  std::snprintf(flags, sizeof flags, "0x%X", static_cast<unsigned>(task.flags));
  std::string marker = std::string(kTaskMarkerPrefix) + "name=" + EncodeField(task.name) +
                       " flags=" + flags + " creator=" + EncodeField(task.creator) +
                       " comment=" + EncodeField(task.comment) + "\n";

  // A disabled task's cron line is commented out, so cron skips it but ParseTaskBlock still reads
  // it.
  std::string cron = (task.flags & kTaskDisabled) != 0 ? "#" : "";
  // The three stars fix day of month, month and weekday to any, so cron starts the line every day
  // at that minute and hour; the begin date and interval travel as variables instead.
  cron += std::to_string(trigger.start_minute) + " " + std::to_string(trigger.start_hour) +
          " * * * " + Assignment(kTaskNameVariable, task.name) + " " +
          Assignment(kTaskBeginVariable, FormatIsoDate(trigger.begin)) + " " +
          Assignment(kTaskIntervalVariable, std::to_string(trigger.interval));
  for (const EnvironmentSetting& setting : task.environment) {
    // Environment names are rejected if the shell would not take them as an assignment or if they
    // would clash with the task variables that parsing reads back.
    if (!IsShellVariableName(setting.name) || IsTaskVariable(setting.name) ||
        HasLineEnd(setting.value)) {
      return false;
    }
    cron += " " + Assignment(setting.name, setting.value);
  }
  // The assignments come before the program word, so the shell applies them to that one command;
  // each argument from SplitParameters is quoted as its own word.
  cron += " " + QuoteCronWord(task.application);
  for (const std::string& argument : SplitParameters(task.parameters)) {
    cron += " " + QuoteCronWord(argument);
  }
  *lines = marker + cron + "\n";
  return true;
}

bool ParseTaskBlock(const std::string& marker, const std::string& cron, TaskRecord* task) {
  if (!IsTaskMarker(marker)) return false;
  TaskRecord parsed;
  bool named = false;
  for (const std::string& field :
       LeadingFields(marker.substr(std::string(kTaskMarkerPrefix).size()), 64)) {
    const std::size_t equals = field.find('=');
    // Fields without "=" and keys that are not known are skipped.
    if (equals == std::string::npos) continue;
    const std::string key = field.substr(0, equals);
    const std::string value = DecodeField(field.substr(equals + 1));
    if (key == "name") {
      parsed.name = value;
      // A later name field replaces an earlier one; only a nonempty name counts.
      named = !value.empty();
    } else if (key == "flags") {
      char* end = nullptr;
      // Base 0 accepts hex with 0x as well as decimal or octal; `end` must reach the end of the
      // value, so "0x20z" is rejected.
      const unsigned long flags = std::strtoul(value.c_str(), &end, 0);
      // On platforms where unsigned long is wider than 32 bits, larger values are refused instead
      // of being cut short.
      if (value.empty() || *end != '\0' || flags > 0xFFFFFFFFul) return false;
      parsed.flags = static_cast<std::uint32_t>(flags);
    } else if (key == "creator") {
      parsed.creator = value;
    } else if (key == "comment") {
      parsed.comment = value;
    }
  }
  if (!named) return false;

  // The line is commented out exactly when the task is disabled.
  const bool commented = cron.starts_with("#");
  // A "#" without the disabled flag, or the flag without the "#", means the pair is not ours.
  if (commented != ((parsed.flags & kTaskDisabled) != 0)) return false;
  const std::vector<std::string> fields = LeadingFields(cron.substr(commented ? 1 : 0), 6);
  if (fields.size() != 6 || fields[2] != "*" || fields[3] != "*" || fields[4] != "*") {
    return false;
  }
  DailyTrigger trigger;
  trigger.start_minute = SmallNumber(fields[0], 59);
  trigger.start_hour = SmallNumber(fields[1], 23);
  if (trigger.start_minute < 0 || trigger.start_hour < 0) return false;

  std::vector<CronWord> words;
  if (!SplitCronCommand(fields[5], &words)) return false;
  std::string task_name, begin, interval;
  std::size_t i = 0;
  for (; i < words.size(); ++i) {
    // An assignment is a word whose unquoted start is a variable name and "=".
    const std::size_t equals = words[i].raw.find('=');
    // The first word that is not an assignment ends the assignments and is taken as the program.
    if (equals == std::string::npos || !IsShellVariableName(words[i].raw.substr(0, equals))) break;
    const std::string name = words[i].raw.substr(0, equals);
    // The variable name is unquoted in `raw`, so "=" stands at the same offset in `value`: raw
    // A='x y' has value A=x y, and the part after "=" is "x y".
    const std::string value = words[i].value.substr(equals + 1);
    if (name == kTaskNameVariable) {
      task_name = value;
    } else if (name == kTaskBeginVariable) {
      begin = value;
    } else if (name == kTaskIntervalVariable) {
      interval = value;
    } else {
      // Any other assignment becomes an environment setting, in the order it stands.
      parsed.environment.push_back(EnvironmentSetting{name, value});
    }
  }
  // A missing name variable leaves `task_name` empty, and that can never equal the nonempty marker
  // name.
  if (task_name != parsed.name || !ParseIsoDate(begin, &trigger.begin)) return false;
  trigger.interval = SmallNumber(interval, kMaximumInterval);
  // An interval of 1 or more is required, and so is a word left over to serve as the program.
  if (trigger.interval < 1 || i >= words.size()) return false;
  parsed.application = words[i].value;
  std::vector<std::string> arguments;
  for (++i; i < words.size(); ++i) arguments.push_back(words[i].value);
  // The arguments are joined into one parameter text again, so its spacing is the one
  // JoinParameters writes.
  parsed.parameters = JoinParameters(arguments);
  parsed.triggers.push_back(trigger);
  *task = std::move(parsed);
  return true;
}

}  // namespace quillmere::schedule
