#pragma once

#include <string>
#include <vector>

#include "engine/job_options.h"

namespace quillmere::app {

/// The log viewer's caption until a log file's name replaces it.
inline constexpr const char* kLogViewerCaption = "Directory Synchronization Log";
/// The first and last printed lines of a printed log.
inline constexpr const char* kPrintStartLine = "START OF DIRECTORY SYNCHRONIZATION LOG";
inline constexpr const char* kPrintEndLine = "END OF DIRECTORY SYNCHRONIZATION LOG";
/// What Copy Text and Print Text report when they worked.
inline constexpr const char* kLogCopiedNote = "The log text has been copied to the clipboard";
inline constexpr const char* kLogPrintedNote =
    "The directory synchronization log has been submitted to the printer";

/// The printed indent and the characters that follow it on one printed line.
inline constexpr const char* kPrintIndent = "     ";
inline constexpr std::size_t kPrintedCharacters = 70;

/// The log viewer's measures, in twips.
struct LogViewerMeasures {
  static constexpr int kWidth = 8250;  ///< the first size of the window
  static constexpr int kHeight = 5055;
  static constexpr int kMinimumWidth = 6000;  ///< a narrower window snaps back to this
  static constexpr int kTextLeft = 90;        ///< the text box's distance from the left edge
  static constexpr int kTextTop = 30;
  static constexpr int kButtonWidth = 1095;
  static constexpr int kButtonHeight = 315;
  static constexpr int kButtonGap = 45;  ///< between Copy Text and Print Text
  static constexpr int kTextToButtons = 100;
};

/// The pieces Print Text cuts `text` into: each piece ends before the next LF, or before a CR
/// that comes before that LF, and the cut goes on after that character; once no LF is left,
/// the rest (CR characters included) is the last piece. Empty pieces are kept.
std::vector<std::string> PrintPieces(const std::string& text);

/// Every line Print Text prints for `text`: the start line, then each non-empty piece in lines
/// of five spaces and at most 70 characters (UTF-8 characters, never cut through one), then
/// the end line.
std::vector<std::string> PrintedLines(const std::string& text);

/// The report of a failed print: "Error #<number> while printing log", LF, `description`.
std::string PrintFailureText(int number, const std::string& description);

/// What the viewer's Close does under `options`.
struct LogViewerCloseSteps {
  bool unload = true;                 ///< false: only hidden, keeping its caption and text
  bool run_post_job_command = false;  ///< with the last job's ChangeCount
  bool end_program = false;
};

/// Without AutoSync the window goes; with it, the window is hidden, the post-job command runs
/// once more for the last job, and with ExitAfter the program ends.
LogViewerCloseSteps CloseStepsFor(const engine::JobOptions& options);

}  // namespace quillmere::app
