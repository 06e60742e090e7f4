#pragma once

#include <cstdint>
#include <string>

#include "engine/job_context.h"

namespace quillmere::engine {

/// Event types of the system log.
enum EventType : std::int32_t {
  kEventSuccess = 0,
  kEventError = 1,
  kEventWarning = 2,
  kEventInformation = 4,
};

/// Records one line everywhere a job's lines go: the per-job temporary log (with EmailResults),
/// the daily log, the progress text and (with UseEventLog) the system log. Never fails.
void WriteLogLine(JobContext& context, const std::string& text, std::int16_t event_id = 0,
                  std::int32_t event_type = kEventSuccess);

/// Reports a message the user should see: a beep and a message box unless Silent, the main
/// window's status line, then WriteLogLine. The icon and event values come from the words
/// "WARNING", "ERROR" and "?" in the text.
void ReportStatus(JobContext& context, const std::string& text);

/// ReportStatus for a real failure: the job is marked failed (its exit status is 1). Whether a
/// job failed never depends on the words of a line: a copied file named "ERROR.txt" is no
/// failure.
void ReportError(JobContext& context, const std::string& text);

/// How ReportStatus classifies a text.
struct StatusClass {
  int flags = kIconInformation;
  std::int16_t event_id = 0;
  std::int32_t event_type = kEventSuccess;
};
StatusClass ClassifyStatus(const std::string& text);

}  // namespace quillmere::engine
