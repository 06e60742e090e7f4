#pragma once

#include <cstdint>
#include <string>

namespace quillmere::platform {

/// The local system-log socket: $QUILLMERE_SYSLOG_SOCKET when set, else /dev/log.
std::string SystemLogSocketPath();

/// Sends one datagram `message` to the Unix socket `socket_path`. False when there is no
/// such socket or it does not take the message.
bool SendToSystemLog(const std::string& socket_path, const std::string& message);

/// `time` in local time as a syslog header stamp, "Mmm dd hh:mm:ss", with the English month
/// whatever the user's locale.
std::string SyslogTimestamp(std::int64_t time);

/// The id of this process.
long ProcessId();

}  // namespace quillmere::platform
