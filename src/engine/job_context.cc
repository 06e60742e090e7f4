#include "engine/job_context.h"

#include <utility>

namespace quillmere::engine {

JobContext::JobContext(ProgramLocation location, UserInterface& user_interface,
                       const platform::Clock& clock_source)
    : program(std::move(location)),
      ui(user_interface),
      clock(clock_source),
      log(program.directory, program.executable_name, clock_source,
          [&user_interface](const std::string& text) {
            user_interface.ShowMessageBox(text, kOkOnly, "");
          }) {}

}  // namespace quillmere::engine
