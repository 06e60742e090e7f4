#pragma once

#include <cstdint>
#include <string>

namespace quillmere::engine {

/// The options of a job. Written by start-up, the main window and profile loading; read at
/// each use by the engine. Every field starts zeroed.
struct JobOptions {
  std::string SourceDir;         ///< source directory
  std::string DestDir;           ///< one destination directory, or several separated by ";"
  std::string IgnoreExtensions;  ///< comma-separated extensions (without ".") that are skipped
  std::string SuccessCommand;    ///< command started after a successful job
  std::string SuccessDir;        ///< working directory of the success command
  std::string FailCommand;       ///< command started after a failed job
  std::string FailDir;           ///< working directory of the failure command
  std::string ProfileName;       ///< name of the active profile; base of the daily log's name

  bool AutoSync = false;        ///< start the job as soon as the main window is up
  bool TwoWay = false;          ///< synchronise in both directions
  bool CopyOlder = false;       ///< also copy files older than their counterpart
  bool CleanDest = false;       ///< remove from the destination what the source no longer has
  bool CleanRecycle = false;    ///< clean method: move to the trash
  bool CleanOverwrite = false;  ///< clean method: overwrite once, then delete
  bool CleanShred = false;      ///< clean method: overwrite ShredPasses times, then delete
  bool CleanDod = false;        ///< clean method: eight-pass wipe with renames
  bool SubDirs = false;         ///< include subdirectories
  bool IncludeHidden = false;   ///< process hidden (and special) files
  bool Compress = false;        ///< switch file-system compression on for copied files
  bool LogToFile = false;       ///< write the daily log file
  bool Verbose = false;         ///< verbose logging
  bool UseEventLog = false;     ///< also report to the system log
  bool Silent = false;          ///< no message boxes during a job
  bool EmailResults = false;    ///< mail the job's log when the job ends
  bool ExitAfter = false;       ///< end the process when the job ends

  std::int16_t ShredPasses = 0;  ///< overwrites of the shred method (clamped to 1..99 when used)
};

/// The state of the running job.
struct JobState {
  std::string TempLogPath;       ///< the per-job temporary log; empty when there is none
  std::int32_t ChangeCount = 0;  ///< files copied + entries deleted for the current destination
  bool Canceled = false;         ///< the user chose Cancel at a failure prompt, or stopped the job
  /// The user stopped the job from the window: every loop ends as a Cancel does and no later
  /// destination starts; the closing steps still run.
  bool Stopped = false;
  /// Something went wrong in the job: an error line, a bad directory or a failed pass. It
  /// decides the command line's exit status.
  bool Failed = false;
  /// The job's report was to be mailed and could not be sent to every recipient.
  bool MailFailed = false;
  /// The job has already said that its daily log cannot be written.
  bool DailyLogFailureReported = false;
};

}  // namespace quillmere::engine
