#include "app/program_entry.h"

#include "app/command_line.h"
#include "app/parse_options.h"
#include "app/profiles.h"
#include "app/program_location.h"
#include "app/program_services.h"
#include "app/switch_table.h"
#include "engine/file_support.h"
#include "engine/headless_ui.h"
#include "engine/job_runner.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/os_version.h"
#include "platform/path_text.h"
#include "platform/process.h"
#include "platform/resource_limits.h"
#include "schedule/task_runs.h"

namespace quillmere::app {
namespace {

int PrintHelp() {
  std::string text;
  for (const std::string& line : SwitchHelpLines()) text += line + "\n";
  platform::WriteStandardOutput(text);
  return 0;
}

// Says why nothing was done, on standard error, where cron and a calling script look.
int Refuse(const std::string& reason) {
  platform::WriteStandardError("quillmere: " + reason + "\n");
  return kExitFailed;
}

// Why an unattended job must not run as the text asks; empty when it may. Both cases would
// otherwise run on the current directory, which nobody chose: with cleaning that deletes
// everything there that the source lacks.
std::string UnattendedRefusal(const engine::JobOptions& o, const ParseFindings& findings) {
  const std::string text =
      o.ProfileName.empty() ? "the command line" : "profile \"" + o.ProfileName + "\"";
  if (findings.unclosed_quote) return text + " has an unclosed quote; nothing was done";
  if (o.CleanDest && !findings.destination_named) {
    return text + " cleans a destination but names none with /DST:; nothing was done";
  }
  return {};
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int RunProgram(const std::string& invoked_as, const std::vector<std::string>& args,
               DesktopProgram* desktop) {
  platform::AdoptUserLocale();
  // The walk keeps descriptors open per directory level, and the usual soft limit of 1,024
  // would end it in a deep tree long before the hard limit. A refusal leaves the limit as is.
  platform::RaiseOpenFileLimit();
  engine::HeadlessUi ui;
  // Without windows and without a log, a failed job would otherwise say nothing anywhere.
  ui.echo_failures = true;
  engine::JobContext context(LocateProgram(invoked_as), ui);
  // Started by cron for a task: a day the task's interval skips ends here; otherwise the run is
  // recorded (last run, "Running") for as long as `scheduled` lives.
  const schedule::ScheduledStart scheduled =
      schedule::BeginScheduledRun(context.program.directory, context.clock.Now());
  if (scheduled.skip) return 0;
  CommandLine parser;
  ProgramServices services(context);

  engine::CreateDirectoryPath(context,
                              context.program.directory + platform::kPathSeparator + "LOGS");
  context.NtFeatures = platform::GetOSVersionCode(platform::QueryOsVersion()) > 5;

  // Windows open only where a display answers; without one Qt would end the process.
  const bool windows_built = desktop != nullptr;
  if (windows_built && !platform::DisplayAvailable()) desktop = nullptr;
  const auto help = [&] { return desktop != nullptr ? desktop->ShowHelp(context) : PrintHelp(); };
  if (AsksForHelp(args)) return help();
  std::string cmd = JoinArguments(args);
  context.options.ProfileName = parser.CommandValue("P", cmd, "");
  if (!context.options.ProfileName.empty()) {
    // Going on with the defaults would work on the start directory, which nobody chose, and a
    // scheduled run would never learn that its profile is gone.
    if (!ProfileExists(context, context.options.ProfileName)) {
      return Refuse("profile \"" + context.options.ProfileName + "\" was not found");
    }
    cmd = ReadProfile(context, context.options.ProfileName);
  }

  context.log.Silent = true;
  context.log.LogActivity = false;
  std::string current;
  platform::CurrentDirectory(&current);
  context.StartDir = platform::WithTrailingSeparator(current);

  if (parser.CommandFlag("?", cmd)) return help();

  // Said on standard error here, and shown in a message box when the window opens.
  for (const std::string& token : UnknownSwitches(parser, cmd)) {
    ui.ShowMessageBox("\"" + token + "\" is not a switch and was ignored (see /?)",
                      engine::kIconExclamation, "");
  }
  const ParseFindings findings = ParseOptions(context, parser, cmd);

  engine::JobOptions& o = context.options;
  if (desktop != nullptr && !(o.Silent && o.ExitAfter && o.AutoSync)) {
    std::vector<PendingMessage> messages;
    for (std::size_t i = 0; i < ui.messages.size(); ++i) {
      messages.push_back({ui.messages[i], ui.message_flags[i]});
    }
    return desktop->Run(context, messages);
  }
  // Nobody could answer a window here: a job that was asked for runs as a scheduled one does.
  if (o.AutoSync) {
    o.Silent = true;
    o.ExitAfter = true;
  }
  if (o.Silent && o.ExitAfter && o.AutoSync) {
    if (const std::string refusal = UnattendedRefusal(o, findings); !refusal.empty()) {
      return Refuse(refusal);
    }
    const engine::JobOutcome outcome = engine::RunJob(context, OptionsToCommandLine(context));
    // Nobody reads the log of an unattended run unless told: cron mails standard error.
    if (context.state.MailFailed) {
      platform::WriteStandardError(
          "quillmere: the job's report could not be mailed; see the log\n");
      return kExitFailed;
    }
    return outcome == engine::JobOutcome::kSucceeded ? 0 : kExitFailed;
  }
  platform::WriteStandardError(std::string(windows_built
                                               ? "quillmere: no display to open the main window on"
                                               : "quillmere: this build has no main window") +
                               "; run a job with /A, or see /? for the switches\n");
  return kExitNoWindow;
}

}  // namespace quillmere::app
