#pragma once

#include <string>

#include "platform/os_error.h"

namespace quillmere::platform {

/// The host's canonical (fully qualified) name as the resolver gives it; the plain host name
/// when the resolver does not know it. Fails when even the plain name cannot be read.
OsError CanonicalHostName(std::string* name);

/// Where the resolver's configuration lives.
inline constexpr const char* kResolverConfigPath = "/etc/resolv.conf";

}  // namespace quillmere::platform
