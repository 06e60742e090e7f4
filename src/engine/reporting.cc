/*
 * Sends each job line to the mail's temporary log, the daily log, the progress text and,
 * optionally, the system log. ReportStatus adds a beep, a message box and the status line, and
 * ReportError also marks the job failed.
 */
#include "engine/reporting.h"

#include "base/text.h"
#include "engine/file_support.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace quillmere::engine {

StatusClass ClassifyStatus(const std::string& text) {
  StatusClass result;
  // Later checks override earlier ones: a text holding both "WARNING" and "ERROR" gets the
  // critical icon, ID 66 and the error type. A "?" then replaces only the icon, keeping the ID and
  // type.
  if (text.find("WARNING") != std::string::npos) result = {kIconExclamation, 33, kEventWarning};
  if (text.find("ERROR") != std::string::npos) result = {kIconCritical, 66, kEventError};
  if (text.find('?') != std::string::npos) result.flags = kIconQuestion;
  return result;
}

namespace {

/// Says once per job, on standard error and in the lines' other places, that the daily log
/// cannot be written: the lines themselves go on elsewhere.
void ReportDailyLogFailure(JobContext& context, const platform::OsError& error) {
  // The flag lives in the job state, so the warning appears once per job even though every later
  // line fails too.
  if (context.state.DailyLogFailureReported) return;
  context.state.DailyLogFailureReported = true;
  const std::string message = "WARNING - the daily log cannot be written (" +
                              context.log.LogFileName(context.clock.Now()) + ") " +
                              platform::NumberAndText(error);
  platform::WriteStandardError("quillmere: " + base::EscapeControlCharacters(message) + "\n");
  // This goes back through WriteLogLine, whose daily-log write fails again; the flag set above
  // stops it from recursing.
  WriteLogLine(context, message, 33, kEventWarning);
}

}  // namespace

void WriteLogLine(JobContext& context, const std::string& text, std::int16_t event_id,
                  std::int32_t event_type) {
  JobState& state = context.state;
  const std::string line = base::EscapeControlCharacters(text);
  // The temporary log exists only to become the mail's body.
  if (context.options.EmailResults) {
    // The name is made once per job. If MakeTempFileName gives an empty path, the line is not
    // appended and the next line tries again.
    if (state.TempLogPath.empty()) {
      std::string directory;
      state.TempLogPath = MakeTempFileName(directory, "syn");
    }
    if (!state.TempLogPath.empty()) {
      platform::AppendFileBytes(
          state.TempLogPath,
          platform::FormatLocalDateTime(context.clock.Now()) + "  " + line + "\r\n");
    }
  }
  const platform::OsError log_error = context.log.WriteLog(line);
  context.ui.AppendProgressText(line + "\r\n");
  if (context.options.UseEventLog && context.event_log) {
    context.event_log->Write(line, event_type, event_id);
  }
  // Reported last, so the warning comes after the line it lost has reached the other places.
  if (log_error.failed()) ReportDailyLogFailure(context, log_error);
}

void ReportStatus(JobContext& context, const std::string& text) {
  const StatusClass status = ClassifyStatus(text);
  if (!context.options.Silent) {
    context.ui.Beep();
    context.ui.ShowMessageBox(text, status.flags, "");
  }
  if (context.ui.MainWindowVisible()) context.ui.SetStatusText(text);
  WriteLogLine(context, text, status.event_id, status.event_type);
}

void ReportError(JobContext& context, const std::string& text) {
  context.state.Failed = true;
  ReportStatus(context, text);
  context.ui.FailureReported(text);
}

}  // namespace quillmere::engine
