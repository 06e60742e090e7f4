#pragma once

#include <string>
#include <vector>

#include "engine/job_context.h"

namespace quillmere::app {

/// True when `name` can name a profile file inside the program directory: it holds no
/// separator and is not "." or "..". Other names are refused as unsafe.
bool IsSafeProfileName(const std::string& name);

/// The path of profile `name`: <program dir>/<name>.profile.
std::string ProfilePath(const engine::JobContext& context, const std::string& name);

/// True when profile `name` (trimmed of spaces, as ReadProfile takes it) is a file in the
/// program directory; false when it is missing, not a plain file or its name unsafe.
bool ProfileExists(const engine::JobContext& context, const std::string& name);

/// The switch text stored in profile `name` (trimmed of spaces, every CR LF removed); empty
/// when the profile is missing, unreadable or its name unsafe.
std::string ReadProfile(engine::JobContext& context, const std::string& name);

/// What SaveProfile did.
enum class SaveOutcome {
  kSaved,     ///< the file was written (or the write failed silently)
  kNoName,    ///< the name was empty; the user was told
  kDeclined,  ///< the profile existed and the user chose not to replace it
  kUnsafe,    ///< the name would leave the program directory; nothing was written
};

/// Writes the current options as profile `name` (the name is used as passed, not trimmed),
/// asking before it replaces an existing file.
SaveOutcome SaveProfile(engine::JobContext& context, const std::string& name);

/// The names of all profiles in the program directory, in listing order.
std::vector<std::string> ListProfiles(const engine::JobContext& context);

/// Deletes the file of profile `name` and its scheduled task, if it has one. No confirmation
/// is asked. True when the file was removed.
bool DeleteProfile(engine::JobContext& context, const std::string& name);

}  // namespace quillmere::app
