#pragma once

#include "engine/job_context.h"
#include "logging/system_event_log.h"
#include "mail/smtp_client.h"
#include "platform/registry_store.h"

namespace quillmere::app {

/// The services a job reports through, connected to one context for as long as this lives:
/// the settings store, the system log and the report mailer. Every context that runs a job has
/// its own, so a job on a worker thread shares none of them with the windows.
class ProgramServices {
 public:
  /// Opens the settings store in the context's program directory and connects the system log
  /// and the mailer to `context`, which must outlive this.
  explicit ProgramServices(engine::JobContext& context);
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;
  ~ProgramServices();

  const platform::RegistryStore& Registry() const { return registry_; }
  mail::SMTPClient& Mailer() { return mailer_; }

 private:
  engine::JobContext& context_;
  platform::RegistryStore registry_;
  logging::SystemEventLog event_log_;
  mail::SMTPClient mailer_;
};

/// Copies what a job started from `from` needs into a fresh context `to`: the options, the
/// start directory, the platform features and the daily log's switches.
void CopyJobSettings(const engine::JobContext& from, engine::JobContext& to);

}  // namespace quillmere::app
