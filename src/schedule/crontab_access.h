#pragma once

#include <functional>
#include <string>

#include "platform/os_error.h"
#include "schedule/crontab_text.h"

namespace quillmere::schedule {

/// How the user's crontab is reached.
struct CrontabAccess {
  std::string command = "crontab";   ///< the crontab program, run with "-l" and "-"
  std::string lock_path;             ///< the lock file around each read-change-install
  int timeout_milliseconds = 30000;  ///< how long one crontab command may take
};

/// The access for the user running the program: the command named by $QUILLMERE_CRONTAB, else
/// "crontab"; the lock file in $XDG_RUNTIME_DIR, else in the temporary directory under the
/// user's id, so every process of the user changing the crontab takes the same lock.
CrontabAccess DefaultCrontabAccess();

/// Reads the crontab into `text`; a user who has none reads as empty. Fails when the command
/// cannot be started, takes too long, is killed or reports any other failure (the error text
/// then holds what it said), so an unreadable crontab is never taken for an empty one.
platform::OsError ReadCrontab(const CrontabAccess& access, std::string* text);

/// Installs `text` as the user's whole crontab. Fails with what the command said when it
/// refuses the text or cannot be run.
platform::OsError InstallCrontab(const CrontabAccess& access, const std::string& text);

/// Under the lock: reads the crontab, lets `change` change it and installs the result. When
/// the crontab cannot be read, or `change` fails, nothing is installed and that error is
/// returned; so two processes changing it at once never lose each other's change.
platform::OsError ChangeCrontab(const CrontabAccess& access,
                                const std::function<platform::OsError(CrontabText&)>& change);

}  // namespace quillmere::schedule
