#include "engine/reporting.h"

#include "engine/file_support.h"
#include "platform/file_system.h"

namespace quillmere::engine {

StatusClass ClassifyStatus(const std::string& text) {
  StatusClass result;
  if (text.find("WARNING") != std::string::npos) result = {kIconExclamation, 33, kEventWarning};
  if (text.find("ERROR") != std::string::npos) result = {kIconCritical, 66, kEventError};
  if (text.find('?') != std::string::npos) result.flags = kIconQuestion;
  return result;
}

void WriteLogLine(JobContext& context, const std::string& text, std::int16_t EventId,
                  std::int32_t EventType) {
  JobState& state = context.state;
  if (text.find("ERROR") != std::string::npos) state.Failed = true;
  if (state.TempLogPath.empty()) {
    std::string directory;
    state.TempLogPath = MakeTempFileName(directory, "syn");
  }
  if (context.options.EmailResults && !state.TempLogPath.empty()) {
    platform::AppendFileBytes(state.TempLogPath, platform::FormatLocalDateTime(context.clock.Now()) +
                                                     "  " + text + "\r\n");
  }
  context.log.WriteLog(text);
  context.ui.AppendProgressText(text + "\r\n");
  if (context.options.UseEventLog && context.event_log) {
    context.event_log->Write(text, EventType, EventId);
  }
}

void ReportStatus(JobContext& context, const std::string& text) {
  const StatusClass status = ClassifyStatus(text);
  if (!context.options.Silent) {
    context.ui.Beep();
    context.ui.ShowMessageBox(text, status.flags, "");
  }
  if (context.ui.MainWindowVisible()) context.ui.SetStatusText(text);
  WriteLogLine(context, text, status.EventId, status.EventType);
}

}  // namespace quillmere::engine
