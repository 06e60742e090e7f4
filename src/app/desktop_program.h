#pragma once

#include <string>
#include <vector>

#include "engine/job_context.h"

namespace quillmere::app {

/// A message box that start-up asked for before a window could show it.
struct PendingMessage {
  std::string prompt;
  int flags = 0;
};

/// The windows, in a build that has them. The program entry decides whether they open; they
/// never open without a display.
class DesktopProgram {
 public:
  virtual ~DesktopProgram() = default;
  /// Shows the switches in the help window, modally; returns the exit status.
  virtual int ShowHelp(engine::JobContext& context) = 0;
  /// Shows `messages` in order, then the splash and the main window over the options parsed
  /// into `context`, and runs until the program ends; returns the exit status.
  virtual int Run(engine::JobContext& context, const std::vector<PendingMessage>& messages) = 0;
};

}  // namespace quillmere::app
