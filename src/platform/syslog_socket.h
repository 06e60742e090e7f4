#pragma once

#include <string>

#include "platform/os_error.h"

namespace quillmere::platform {

/// The local system-log socket: $QUILLMERE_SYSLOG_SOCKET when set, else /dev/log.
std::string SystemLogSocketPath();

/// Sends one datagram `message` to the Unix socket `socket_path`. Fails when there is no such
/// socket (ENOENT), nobody reads it (ECONNREFUSED) or it does not take the whole message.
OsError SendToSystemLog(const std::string& socket_path, const std::string& message);

}  // namespace quillmere::platform
