#include "app/program_location.h"

#include "engine/file_support.h"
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
  }
  location.directory = platform::WithoutTrailingSeparator(directory);
  return location;
}

}  // namespace quillmere::app
