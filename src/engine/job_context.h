#pragma once

#include <string>

#include "engine/job_options.h"
#include "engine/random_source.h"
#include "engine/user_interface.h"
#include "logging/daily_log.h"
#include "logging/event_sink.h"
#include "platform/clock.h"

namespace quillmere::engine {

/// Mails a job's report; connected when mail settings exist.
class ReportMailer {
 public:
  virtual ~ReportMailer() = default;
  /// Sends `body` with `subject` to every configured recipient; returns when delivered or failed.
  /// True when every recipient's message was accepted by the server.
  virtual bool Send(const std::string& subject, const std::string& body) = 0;
};

/// Where the program lives and how it was started.
struct ProgramLocation {
  std::string directory;        ///< the program directory, without a trailing separator
  std::string executable_name;  ///< the name the program was started under, no extension
  std::string executable_path;  ///< the full path of the executable
};

/// The process-wide records of one program run, passed by reference instead of living in
/// globals, so every test builds its own.
struct JobContext {
  JobContext(ProgramLocation location, UserInterface& user_interface,
             const platform::Clock& clock = platform::RealClock());
  JobContext(const JobContext&) = delete;
  JobContext& operator=(const JobContext&) = delete;
  /// Removes a temporary log that is still there, whichever way the program ends its work.
  ~JobContext();

  JobOptions options;
  JobState state;
  /// The current directory at start-up, with a trailing separator: the default directory.
  std::string StartDir;
  /// True where the system log and scheduling are available.
  bool NtFeatures = false;

  ProgramLocation program;
  UserInterface& ui;
  const platform::Clock& clock;
  logging::Log log;
  /// The system log; none until one is connected.
  logging::EventSink* event_log = nullptr;
  /// The generator behind the shred and wipe patterns.
  RandomSource random;
  /// The report mailer; none until one is connected.
  ReportMailer* mailer = nullptr;
};

}  // namespace quillmere::engine
