/*
 * Runs the crontab program to read or install the user's crontab. A failed start becomes an
 * OsError, and so does a nonzero exit, whose text is what the program said. ChangeCrontab strings
 * the steps together in order: take the lock file, read, parse, apply the caller's change, render
 * and install. It holds the lock throughout, so another process taking the same lock cannot change
 * the crontab between the read and the install.
 */
#include "schedule/crontab_access.h"

#include <cerrno>

#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/run_program.h"
#include "platform/user_account.h"

namespace quillmere::schedule {
namespace {

/// A command that ran but failed: what it said, or its exit status when it said nothing.
platform::OsError CommandFailure(const std::string& command,
                                 const platform::ProgramResult& result) {
  // Trailing line ends are stripped so the message is one clean line; if nothing remains, a
  // description built from the signal or the exit status is used instead.
  std::string said = result.error_output;
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  if (said.empty()) {
    // A nonzero signal number is reported in preference to the exit status.
    said = result.signal_number != 0
               ? command + " was ended by signal " + std::to_string(result.signal_number)
               : command + " exited with status " + std::to_string(result.exit_status);
  }
  return platform::OsError{EIO, said};
}

platform::OsError Run(const CrontabAccess& access, const std::string& argument,
                      const std::string& input, platform::ProgramResult* result) {
  const platform::OsError error =
      platform::RunProgram({access.command, argument}, input, access.timeout_milliseconds, result);
  if (error.failed()) {
    // An error from starting or waiting for the program keeps its number but gets the command name
    // in front of its text.
    return platform::OsError{error.number, access.command + ": " + error.text};
  }
  // A program that ran but exited nonzero is reported as EIO, which ReadCrontab relies on to
  // recognize the no-crontab answer.
  if (result->exit_status != 0) return CommandFailure(access.command, *result);
  return {};
}

}  // namespace

CrontabAccess DefaultCrontabAccess() {
  CrontabAccess access;
  const std::string command = platform::GetEnvironment("QUILLMERE_CRONTAB");
  if (!command.empty()) access.command = command;
  const std::string runtime = platform::GetEnvironment("XDG_RUNTIME_DIR");
  // Without a usable runtime directory, the lock goes in the temporary directory with the user id
  // in its name, for example quillmere-crontab-1000.lock for id 1000.
  access.lock_path = !runtime.empty() && platform::CanEnterDirectory(runtime)
                         ? runtime + "/quillmere-crontab.lock"
                         : platform::UserTempDirectory() + "/quillmere-crontab-" +
                               std::to_string(platform::CurrentUserId()) + ".lock";
  return access;
}

platform::OsError ReadCrontab(const CrontabAccess& access, std::string* text) {
  text->clear();
  platform::ProgramResult result;
  const platform::OsError error = Run(access, "-l", "", &result);
  // The one failure that is an answer: the user has no crontab yet.
  if (error.number == EIO && result.exit_status == 1 &&
      result.error_output.starts_with("no crontab for ")) {
    return {};
  }
  // Any other failure is returned with the text left empty, so no caller treats it as an empty
  // crontab.
  if (error.failed()) return error;
  *text = result.output;
  return {};
}

platform::OsError InstallCrontab(const CrontabAccess& access, const std::string& text) {
  platform::ProgramResult result;
  // The argument "-" makes crontab read the new table from standard input, which receives `text`.
  return Run(access, "-", text, &result);
}

platform::OsError ChangeCrontab(const CrontabAccess& access,
                                const std::function<platform::OsError(CrontabText&)>& change) {
  platform::FileLock lock;
  if (const platform::OsError error =
          platform::FileLock::Acquire(access.lock_path, platform::LockKind::kExclusive, &lock);
      error.failed()) {
    return platform::OsError{error.number, access.lock_path + ": " + error.text};
  }
  std::string text;
  // A failed read returns before `change` runs, so nothing gets installed over a crontab that was
  // never seen.
  if (const platform::OsError error = ReadCrontab(access, &text); error.failed()) return error;
  CrontabText crontab = CrontabText::Parse(text);
  // `change` edits the parsed entries in place; if it fails, the installed crontab stays as it was
  // read.
  if (const platform::OsError error = change(crontab); error.failed()) return error;
  return InstallCrontab(access, crontab.Render());
}

}  // namespace quillmere::schedule
