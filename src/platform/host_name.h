#pragma once

#include <string>

namespace quillmere::platform {

/// The host's canonical (fully qualified) name as the resolver gives it; the plain host name
/// when it cannot be resolved; "" when even that is unknown.
std::string CanonicalHostName();

/// Where the resolver's configuration lives.
inline constexpr const char* kResolverConfigPath = "/etc/resolv.conf";

}  // namespace quillmere::platform
