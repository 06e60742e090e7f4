#pragma once

#include "app/desktop_program.h"

namespace quillmere::ui {

/// @brief The desktop program: the Qt application, the splash and the main window. Qt starts
/// here and nowhere else, so an unattended run never needs a display.
class DesktopWindows : public app::DesktopProgram {
 public:
  int ShowHelp(engine::JobContext& context) override;
  int Run(engine::JobContext& context, const std::vector<app::PendingMessage>& messages) override;
};

}  // namespace quillmere::ui
