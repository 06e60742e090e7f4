/*
 * Collects the arguments after the program name, supplies desktop windows only when built with
 * them, and ends the process with the program's result.
 */
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "platform/process.h"
#ifdef QUILLMERE_WITH_WINDOWS
#include "ui/desktop_windows.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef QUILLMERE_WITH_WINDOWS
  quillmere::ui::DesktopWindows windows;
  quillmere::app::DesktopProgram* desktop = &windows;
#else
  quillmere::app::DesktopProgram* desktop = nullptr;
#endif
  // Ending the process skips every destructor, as an ended job does.
  quillmere::platform::EndProcess(
      quillmere::app::RunProgram(argc > 0 ? argv[0] : "", args, desktop));
}
