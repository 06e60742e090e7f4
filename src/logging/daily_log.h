#pragma once

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/os_error.h"

namespace quillmere::logging {

/// The daily log: every job line appended, with a time stamp, to one file per day in
/// <program directory>/LOGS. One instance lives for the whole process.
class Log {
 public:
  /// `program_dir` without a trailing separator; `executable_name` is the name the program was
  /// started under, without an extension. `notify` shows the class's own confirmations.
  Log(std::string program_dir, std::string executable_name, const platform::Clock& clock,
      std::function<void(const std::string&)> notify = {});

  /// Write switch: WriteLog writes nothing while it is false.
  bool LogActivity = false;
  /// First part of every file name; "LOG" is stored here when a name is built while it is empty.
  std::string FileNameBase;
  /// When true the class shows none of its own messages.
  bool Silent = false;

  /// Appends "<local date and time> - <event_message>" CR LF to today's file when LogActivity is
  /// on. The file is opened, appended to and closed on every call; a failure loses the line
  /// and is returned (nothing is returned while LogActivity is off).
  platform::OsError WriteLog(const std::string& event_message);

  /// The whole text of the file for `file_date`, or "Log file is empty." when there is none.
  std::string LogContents(platform::TimePoint file_date);

  /// Opens today's file with the desktop's default program (xdg-open, detached).
  void ViewLog();

  /// Deletes today's file.
  void Delete();

  /// Deletes every log file of the current base name and this executable's name.
  void Purge();

  /// <program dir>/LOGS/<base>.<executable name><yyyy-mm-dd>.txt for the day of `file_date`.
  std::string LogFileName(platform::TimePoint file_date);

  /// The directory that holds the log files, with a trailing separator.
  std::string LogDirectory() const;

 private:
  void ApplyDefaultBase();
  void Notify(const std::string& text);

  std::string program_dir_;
  std::string executable_name_;
  const platform::Clock& clock_;
  std::function<void(const std::string&)> notify_;
};

}  // namespace quillmere::logging
