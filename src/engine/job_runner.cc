#include "engine/job_runner.h"

#include <cerrno>

#include "base/text.h"
#include "engine/directory_sync.h"
#include "engine/file_support.h"
#include "engine/reporting.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace quillmere::engine {
namespace {

void ForgetTempLog(JobState& state) {
  if (state.TempLogPath.empty()) return;
  platform::RemoveFile(state.TempLogPath);
  state.TempLogPath.clear();
}

/// Examines a directory by listing it. A directory that is missing is no failure here (the
/// synchroniser reports it); one that cannot be read for another reason is.
bool ListingRaisesError(const std::string& directory, platform::OsError* error) {
  std::vector<platform::DirEntry> entries;
  *error = platform::ListDirectory(directory, &entries);
  return error->failed() && error->number != ENOENT && error->number != ENOTDIR;
}

/// True when both paths name one directory: by text, or by identity when a link or another
/// spelling leads to the same place.
bool SameDirectory(const std::string& source, const std::string& destination) {
  if (platform::WithTrailingSeparator(source) == destination) return true;
  platform::FileStatus a;
  platform::FileStatus b;
  // The trailing separator makes the status calls follow a final link: the directory it names
  // is what counts.
  return !platform::GetFileStatus(platform::WithTrailingSeparator(source), &a).failed() &&
         !platform::GetFileStatus(platform::WithTrailingSeparator(destination), &b).failed() &&
         a.SameEntryAs(b);
}

/// Takes the job's lock on a directory it writes into, so that two jobs never work in one
/// directory at once (each would take the other's working files for leftovers). False when
/// another job holds it; `held` keeps the lock. A directory that cannot be opened or locked
/// for another reason is left to the synchroniser's own checks.
bool LockDirectory(const std::string& path, platform::Directory* held) {
  platform::Directory::Open(path, held);
  return !held->valid() || held->TryLock().number != EWOULDBLOCK;
}

/// Validates one source/destination pair and runs its passes.
void ProcessDestination(JobContext& context, const std::string& entry) {
  JobOptions& o = context.options;
  JobState& state = context.state;
  o.DestDir = entry;
  WriteLogLine(context, "PROCESSING: " + o.ProfileName + " ( " + o.SourceDir + ">>" + entry + " )",
               2, kEventInformation);
  CreateDirectoryPath(context, o.DestDir);
  o.DestDir = NormaliseDirectory(context, o.DestDir, false);
  NormaliseDirectory(context, o.DestDir, true);
  context.ui.SetBusyPointer(true);
  state.ChangeCount = 0;
  state.Canceled = false;

  if (SameDirectory(o.SourceDir, o.DestDir)) {
    ReportError(context, "ERROR - same source and destination directory");
    return;
  }
  platform::OsError error;
  if (ListingRaisesError(o.SourceDir, &error)) {
    ReportError(context, "BAD SOURCE (" + o.SourceDir + ") " + error.text);
    return;
  }
  if (ListingRaisesError(o.DestDir, &error)) {
    ReportError(context, "BAD DESTINATION (" + o.DestDir + ") " + error.text);
    return;
  }
  // A two-way job writes into its source as well.
  platform::Directory destination_lock;
  platform::Directory source_lock;
  std::string busy;
  if (!LockDirectory(o.DestDir, &destination_lock)) {
    busy = o.DestDir;
  } else if (o.TwoWay && !LockDirectory(o.SourceDir, &source_lock)) {
    busy = o.SourceDir;
  }
  if (!busy.empty()) {
    ReportError(context, "ERROR - the directory is in use by another job: '" + busy + "'");
    return;
  }
  state.ChangeCount = SyncDirectoryPair(context, o.CopyOlder, o.CleanDest, o.SourceDir, o.DestDir,
                                        o.IgnoreExtensions);
  if (state.ChangeCount < 0) state.Failed = true;
  if (o.TwoWay && !state.Stopped) {
    const std::int32_t back = SyncDirectoryPair(context, o.CopyOlder, o.CleanDest, o.DestDir,
                                                o.SourceDir, o.IgnoreExtensions);
    if (back < 0) state.Failed = true;
    state.ChangeCount += back;
  }
}

}  // namespace

std::vector<std::string> SplitDestinations(const std::string& list) {
  std::vector<std::string> entries;
  for (const std::string& entry : base::SplitText(list, ';')) {
    const std::string trimmed = base::TrimSpaces(entry);
    if (!trimmed.empty()) entries.push_back(trimmed);
  }
  return entries;
}

JobOutcome RunJob(JobContext& context, const std::string& options_text) {
  JobOptions& o = context.options;
  JobState& state = context.state;
  ForgetTempLog(state);
  // A job without any destination must not inherit the previous job's outcome.
  state.ChangeCount = 0;
  state.Canceled = false;
  state.Stopped = false;
  state.Failed = false;
  state.MailFailed = false;
  state.DailyLogFailureReported = false;
  if (!o.ProfileName.empty()) context.log.FileNameBase = o.ProfileName;
  const platform::TimePoint start = context.clock.Now();
  WriteLogLine(context, "JOB START: " + o.ProfileName + " ( " + options_text + " )", 1,
               kEventInformation);

  const std::string destinations = o.DestDir;
  for (const std::string& entry : SplitDestinations(destinations)) {
    // A stopped job starts no further destination; it goes straight to its closing steps.
    if (state.Stopped) break;
    ProcessDestination(context, entry);
  }
  o.DestDir = destinations;

  if (!o.SuccessCommand.empty() || !o.FailCommand.empty()) {
    RunPostJobCommand(context, state.ChangeCount);
  }
  context.ui.SetBusyPointer(false);

  const platform::TimePoint now = context.clock.Now();
  WriteLogLine(context,
               "JOB END: " + o.ProfileName +
                   " (Job Run Time: " + FormatRunTime(static_cast<std::int32_t>(now - start)) + ")",
               3, kEventInformation);

  if (o.LogToFile && !state.Canceled && !o.ExitAfter && !o.Silent) {
    context.ui.ShowLogViewer(context.log.LogContents(now));
    context.ui.SetBusyPointer(false);
  }

  if (o.EmailResults) {
    const std::string body = ReadWholeFile(context, state.TempLogPath);
    if (context.ui.MainWindowVisible()) context.ui.SetStatusText("Sending Email...");
    WriteLogLine(context, "Sending Email...", 4, kEventInformation);
    state.MailFailed =
        context.mailer == nullptr || !context.mailer->Send("Synchronization Report", body);
  }
  if (context.ui.MainWindowVisible()) context.ui.SetStatusText("Job Complete.");
  ForgetTempLog(state);
  return state.Failed ? JobOutcome::kFailed : JobOutcome::kSucceeded;
}

void RunPostJobCommand(JobContext& context, std::int32_t outcome) {
  const JobOptions& o = context.options;
  const bool succeeded = outcome >= 1;
  const std::string& command = succeeded ? o.SuccessCommand : o.FailCommand;
  const std::string& directory = succeeded ? o.SuccessDir : o.FailDir;
  if (command.empty()) return;
  const platform::OsError error = platform::LaunchDetached({"/bin/sh", "-c", command}, directory);
  if (error.failed()) {
    ReportError(context, "ERROR - Could not execute command:" + platform::NumberAndText(error) +
                             "  " + command);
  }
}

std::string FormatRunTime(std::int32_t seconds) {
  const std::int32_t minutes_total = seconds / 60;
  const std::int32_t second_part = seconds % 60;
  const std::int32_t hours_total = minutes_total / 60;
  const std::int32_t minute_part = minutes_total % 60;
  const std::int32_t days = hours_total / 24;
  const std::int32_t hour_part = hours_total % 24;
  std::string text = second_part < 1 ? "< 1 second" : std::to_string(second_part) + " seconds";
  if (minute_part > 0) text = std::to_string(minute_part) + " minutes " + text;
  if (hour_part > 0) text = std::to_string(hour_part) + " hours " + text;
  if (days > 0) text = std::to_string(days) + " days " + text;
  return text;
}

}  // namespace quillmere::engine
