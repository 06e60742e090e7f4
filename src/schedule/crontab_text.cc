#include "schedule/crontab_text.h"

#include "schedule/crontab_block.h"

namespace quillmere::schedule {
namespace {

/// The lines of `text`, each with its "\n" (the last one may lack it).
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

std::string WithoutLineEnd(const std::string& line) {
  return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

CrontabText CrontabText::Parse(const std::string& text) {
  CrontabText crontab;
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TaskRecord task;
    // A marker whose next line is not its task's cron line is somebody's text like any other.
    if (i + 1 < lines.size() && IsTaskMarker(WithoutLineEnd(lines[i])) &&
        ParseTaskBlock(WithoutLineEnd(lines[i]), WithoutLineEnd(lines[i + 1]), &task)) {
      crontab.entries_.push_back(Entry{lines[i] + lines[i + 1], std::move(task)});
      ++i;
    } else {
      crontab.entries_.push_back(Entry{lines[i], std::nullopt});
    }
  }
  return crontab;
}

std::vector<TaskRecord> CrontabText::Tasks() const {
  std::vector<TaskRecord> tasks;
  for (const Entry& entry : entries_) {
    if (entry.task) tasks.push_back(*entry.task);
  }
  return tasks;
}

bool CrontabText::RemoveTask(const std::string& name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->task && it->task->name == name) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

bool CrontabText::StoreTask(const TaskRecord& task) {
  std::string lines;
  if (!RenderTaskBlock(task, &lines)) return false;
  // The task as it will read back (its parameter text spaced as the line gives it).
  TaskRecord stored;
  const std::size_t marker_end = lines.find('\n');
  if (!ParseTaskBlock(lines.substr(0, marker_end),
                      lines.substr(marker_end + 1, lines.size() - marker_end - 2), &stored)) {
    return false;
  }
  for (Entry& entry : entries_) {
    if (entry.task && entry.task->name == task.name) {
      entry = Entry{lines, std::move(stored)};
      return true;
    }
  }
  entries_.push_back(Entry{lines, std::move(stored)});
  return true;
}

std::string CrontabText::Render() const {
  std::string text;
  for (const Entry& entry : entries_) {
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    text += entry.text;
  }
  if (!text.empty() && !text.ends_with('\n')) text += '\n';
  return text;
}

}  // namespace quillmere::schedule
