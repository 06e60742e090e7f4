#include "app/program_location.h"

#include "engine/file_support.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace quillmere::app {

engine::ProgramLocation LocateProgram(const std::string& invoked_as) {
  engine::ProgramLocation location;
  // Without its own path the program still runs, from the current directory.
  platform::ExecutablePath(&location.executable_path);
  std::string name =
      engine::FileNamePart(invoked_as.empty() ? location.executable_path : invoked_as);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  location.executable_name = name.empty() ? "quillmere" : name;

  std::string directory = platform::GetEnvironment("QUILLMERE_HOME");
  if (directory.empty()) {
    const std::size_t slash = location.executable_path.rfind(platform::kPathSeparator);
    if (slash == std::string::npos) {
      platform::CurrentDirectory(&directory);
    } else {
      directory = location.executable_path.substr(0, slash);
    }
    // An installed program's directory belongs to the system; its logs and profiles then live
    // with the user's data instead.
    if (!platform::CanWriteDirectory(directory)) directory = UserDataDirectory();
  }
  location.directory = platform::WithoutTrailingSeparator(directory);
  return location;
}

std::string UserDataDirectory() {
  std::string base = platform::GetEnvironment("XDG_DATA_HOME");
  // Relative values are invalid by the desktop's own rules and are ignored.
  if (base.empty() || base.front() != '/') {
    base = platform::GetEnvironment("HOME") + "/.local/share";
  }
  return platform::WithTrailingSeparator(base) + "quillmere";
}

}  // namespace quillmere::app
