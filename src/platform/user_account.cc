/*
 * Looks up the process's real user id and that id's login name in the user database, using the
 * reentrant lookup with a buffer owned by the call.
 */
#include "platform/user_account.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace quillmere::platform {

unsigned CurrentUserId() { return static_cast<unsigned>(::getuid()); }

std::string CurrentUserName() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it sets no size, so a fixed 16384-byte buffer is used then.
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  passwd entry{};
  passwd* found = nullptr;
  // A failed lookup, an id with no entry and an entry without a name all yield the empty string.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_name == nullptr) {
    return {};
  }
  return found->pw_name;
}

}  // namespace quillmere::platform
