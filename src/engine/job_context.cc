/*
 * Builds the context of one run and sets up its log from the program's location and the clock. The
 * log's messages are routed into OK-only message boxes. The destructor deletes any temporary log
 * that is still left.
 */
#include "engine/job_context.h"

#include <utility>

#include "platform/file_system.h"

namespace quillmere::engine {

// The log is built from program.directory after `program` is moved in. This works only because
// `program` is declared before `log`.
JobContext::JobContext(ProgramLocation location, UserInterface& user_interface,
                       const platform::Clock& clock_source)
    : program(std::move(location)),
      ui(user_interface),
      clock(clock_source),
      log(program.directory, program.executable_name, clock_source,
          [&user_interface](const std::string& text) {
            // The lambda holds `user_interface` by reference, so that interface must outlive the
            // log.
            user_interface.ShowMessageBox(text, kOkOnly, "");
          }) {}

JobContext::~JobContext() {
  if (!state.TempLogPath.empty()) platform::RemoveFile(state.TempLogPath);
}

}  // namespace quillmere::engine
