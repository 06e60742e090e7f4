/*
 * Connects one job context to its own settings store, system log and mailer, and copies a job's
 * settings into another context. The context's log and mailer pointers are set on construction and
 * cleared on destruction, so they never point at services that are gone.
 */
#include "app/program_services.h"

#include "platform/path_text.h"
#include "platform/registry.h"
#include "platform/syslog_socket.h"

namespace quillmere::app {

// Members are built in declaration order, and registry_ is declared before the event log and the
// mailer that take it, so it is open before they use it.
ProgramServices::ProgramServices(engine::JobContext& context)
    : context_(context),
      registry_(context.program.directory + platform::kPathSeparator + platform::kRegistryFileName),
      event_log_(registry_, context.program.directory, platform::SystemLogSocketPath(),
                 context.clock),
      mailer_(context, registry_) {
  context.event_log = &event_log_;
  context.mailer = &mailer_;
}

ProgramServices::~ProgramServices() {
  context_.event_log = nullptr;
  context_.mailer = nullptr;
}

void CopyJobSettings(const engine::JobContext& from, engine::JobContext& to) {
  to.options = from.options;
  to.StartDir = from.StartDir;
  to.NtFeatures = from.NtFeatures;
  to.log.LogActivity = from.log.LogActivity;
  to.log.Silent = from.log.Silent;
  to.log.FileNameBase = from.log.FileNameBase;
}

}  // namespace quillmere::app
