#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/run_program.h"
#include "platform/user_account.h"
#include "schedule/task_runs.h"
#include "schedule/task_scheduler.h"
#include "test_support/fixed_clock.h"
#include "test_support/temp_dir.h"

namespace quillmere::testing {

/// A crontab of the test's own, so that no test ever touches the crontab of whoever runs it.
/// Where the machine allows it (root, mount namespaces, Debian's crontab installed), the real
/// crontab program runs in a private mount namespace with a temporary spool directory bound
/// over /var/spool/cron/crontabs; a wrapper script does that on each call, and the wrapper is
/// the crontab command the scheduler is given. Elsewhere a file-backed shell script stands in
/// for crontab, with its "no crontab" answer and its refusal of a text without a final line
/// end; UsesRealCrontab() says which.
class PrivateCrontab {
 public:
  PrivateCrontab() {
    MakeDirs(spool());
    MakeDirs(dir_ / "home");
    real_ = RealCrontabAvailable();
    const std::string script =
        real_ ? "#!/bin/sh\n"
                "exec unshare -m /bin/sh -c 'mount --bind \"$0\" /var/spool/cron/crontabs && "
                "exec /usr/bin/crontab \"$@\"' '" +
                    spool() + "' \"$@\"\n"
              : "#!/bin/sh\n"
                "f='" +
                    SpoolFile() +
                    "'\n"
                    "case \"$1\" in\n"
                    "-l) [ -e \"$f\" ] || { echo \"no crontab for $(id -un)\" >&2; exit 1; }\n"
                    "    exec cat \"$f\" ;;\n"
                    "-) t=\"$f.new.$$\"; cat > \"$t\" || exit 1\n"
                    "   if [ -s \"$t\" ] && [ -n \"$(tail -c 1 \"$t\")\" ]; then\n"
                    "     echo \"new crontab file is missing newline before EOF, can't install.\" "
                    ">&2\n"
                    "     rm -f \"$t\"; exit 1\n"
                    "   fi\n"
                    "   exec mv \"$t\" \"$f\" ;;\n"
                    "esac\n"
                    "exit 2\n";
    WriteFile(command(), script);
    ::chmod(command().c_str(), 0755);
  }

  /// True when the real crontab program serves this test.
  bool UsesRealCrontab() const { return real_; }

  /// The crontab command to give the scheduler.
  std::string command() const { return dir_ / "crontab"; }
  /// The test's spool directory.
  std::string spool() const { return dir_ / "spool"; }
  /// The file that holds the crontab.
  std::string SpoolFile() const {
    return spool() + "/" + (real_ ? platform::CurrentUserName() : "user");
  }
  /// A program directory for the tasks' run records and profiles.
  std::string home() const { return dir_ / "home"; }
  const TempDir& dir() const { return dir_; }

  /// Settings that reach only this crontab; `timeout_milliseconds` bounds each command.
  schedule::SchedulerSettings Settings(int timeout_milliseconds = 30000) const {
    return schedule::SchedulerSettings{
        schedule::CrontabAccess{command(), dir_ / "crontab.lock", timeout_milliseconds},
        schedule::TaskRunDirectory(home())};
  }

  /// Installs `text` through the crontab command, as a user or another tool would.
  void Install(const std::string& text) const {
    platform::ProgramResult result;
    const platform::OsError error = platform::RunProgram({command(), "-"}, text, 30000, &result);
    if (error.failed() || result.exit_status != 0) {
      ADD_FAILURE() << "crontab refused the text: " << error.text << result.error_output;
    }
  }

  /// What `crontab -l` prints now.
  std::string List() const {
    platform::ProgramResult result;
    const platform::OsError error = platform::RunProgram({command(), "-l"}, "", 30000, &result);
    if (error.failed()) ADD_FAILURE() << "crontab -l: " << error.text;
    return result.output;
  }

 private:
  static bool RealCrontabAvailable() {
    struct stat status {};
    if (::geteuid() != 0 || ::access("/usr/bin/crontab", X_OK) != 0 ||
        ::stat("/var/spool/cron/crontabs", &status) != 0 || !S_ISDIR(status.st_mode)) {
      return false;
    }
    platform::ProgramResult result;
    return !platform::RunProgram({"unshare", "-m", "true"}, "", 10000, &result).failed() &&
           result.exit_status == 0;
  }

  TempDir dir_;
  bool real_ = false;
};

}  // namespace quillmere::testing
