/*
 * Builds daily-log file names from the program directory, the base, the executable's name and a
 * local date. It appends to, reads, opens, deletes and purges those files. Each write names its
 * file anew from the clock, so a line written after midnight goes to the next day's file.
 */
#include "logging/daily_log.h"

#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace quillmere::logging {

using platform::kPathSeparator;

Log::Log(std::string program_dir, std::string executable_name, const platform::Clock& clock,
         std::function<void(const std::string&)> notify)
    : program_dir_(std::move(program_dir)),
      executable_name_(std::move(executable_name)),
      clock_(clock),
      notify_(std::move(notify)) {}

void Log::ApplyDefaultBase() {
  // Stored, not just used, so later names and callers see the default in FileNameBase.
  if (FileNameBase.empty()) FileNameBase = "LOG";
}

void Log::Notify(const std::string& text) {
  if (!Silent && notify_) notify_(text);
}

std::string Log::LogDirectory() const {
  return program_dir_ + kPathSeparator + "LOGS" + kPathSeparator;
}

std::string Log::LogFileName(platform::TimePoint file_date) {
  ApplyDefaultBase();
  // With base LOG and executable qm this gives <dir>/LOGS/LOG.qm<date>.txt, the date directly
  // after the executable name.
  return LogDirectory() + FileNameBase + "." + executable_name_ +
         platform::FormatLocalDate(file_date) + ".txt";
}

platform::OsError Log::WriteLog(const std::string& event_message) {
  if (!LogActivity) return {};
  const platform::TimePoint now = clock_.Now();
  return platform::AppendFileBytes(
      LogFileName(now), platform::FormatLocalDateTime(now) + " - " + event_message + "\r\n");
}

std::string Log::LogContents(platform::TimePoint file_date) {
  const std::string path = LogFileName(file_date);
  platform::FileStatus status;
  // A missing file, a failed status read and a directory of that name all give the same
  // placeholder text.
  if (platform::GetFileStatus(path, &status).failed() ||
      status.kind != platform::EntryKind::kFile) {
    return "Log file is empty.";
  }
  std::string content;
  platform::ReadFileBytes(path, &content);
  return content;
}

void Log::ViewLog() {
  const std::string path = LogFileName(clock_.Now());
  platform::FileStatus status;
  if (!platform::GetFileStatus(path, &status).failed() &&
      status.kind == platform::EntryKind::kFile) {
    platform::LaunchDetached({"xdg-open", path}, program_dir_);
  } else {
    Notify("Today's log file is empty");
  }
}

void Log::Delete() {
  platform::RemoveFile(LogFileName(clock_.Now()));
  Notify("Log file deleted.");
}

void Log::Purge() {
  ApplyDefaultBase();
  // The base is a profile name and may hold wildcard characters of its own, so the match is
  // literal: <base>.<executable name>, anything (the date), ".txt".
  const std::string prefix = FileNameBase + "." + executable_name_;
  const std::string suffix = ".txt";
  std::vector<platform::DirEntry> entries;
  if (!platform::ListDirectory(LogDirectory(), &entries).failed()) {
    for (const platform::DirEntry& entry : entries) {
      const std::string& name = entry.name;
      // The length check drops overlapping matches: with base "X" and executable "y.txt", the
      // prefix is "X.y.txt", and the name "X.y.txt" starts and ends right but is shorter than 11.
      if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
          !name.ends_with(suffix)) {
        continue;
      }
      const std::string path = LogDirectory() + entry.name;
      platform::FileStatus status;
      // Only entries whose status is a file are removed.
      if (!platform::GetFileStatus(path, &status).failed() &&
          status.kind == platform::EntryKind::kFile) {
        platform::RemoveFile(path);
      }
    }
  }
  // Shown even when the directory could not be listed.
  Notify("All log files deleted.");
}

}  // namespace quillmere::logging
