#pragma once

#include <string>

namespace quillmere::platform {

/// The real user id of this process.
unsigned CurrentUserId();

/// The login name of the user this process runs for (its real user id, as the user database
/// names it); empty when the database has no entry for that id.
std::string CurrentUserName();

}  // namespace quillmere::platform
