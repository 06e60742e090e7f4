#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/os_error.h"

namespace quillmere::platform {

/// Connection states, numbered as callers of the mail conversation expect them.
enum SocketState : int {
  kSocketClosed = 0,
  kSocketConnecting = 6,
  kSocketConnected = 7,
  kSocketPeerClosed = 8,
  kSocketError = 9,
};

/// What happened during one Poll: the connection completed, bytes arrived, or it failed.
struct SocketEvents {
  bool connected = false;
  std::string data;
  OsError error;
};

/// One outgoing TCP connection that never blocks the caller for longer than it asks: connecting
/// and receiving are driven by Poll, sending and the TLS handshake wait at most a given number of
/// seconds. After StartTls every byte goes through TLS with the server's certificate verified.
class TcpConnection {
 public:
  TcpConnection();
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  /// Resolves `host` and starts connecting to its addresses in turn (the next one is tried when
  /// one refuses). A name that does not resolve is returned as the error.
  OsError Connect(const std::string& host, std::uint16_t port);

  /// Most bytes one Poll hands back; the rest waits for the next Poll.
  static constexpr std::size_t kMaxBytesPerPoll = 65536;

  /// Waits up to `timeout_ms` for the connection to complete or for data, and reports what
  /// happened (at most kMaxBytesPerPoll bytes of data). With nothing to wait for it sleeps.
  SocketEvents Poll(int timeout_ms);

  /// Sends all of `bytes`, waiting at most `timeout_seconds` for the peer to take them.
  OsError Send(const std::string& bytes, int timeout_seconds);

  /// Upgrades the connection to TLS (1.2 or later), verifying the certificate chain against the
  /// system's trust store plus `extra_ca_file` (when not empty) and that it names `host`.
  OsError StartTls(const std::string& host, const std::string& extra_ca_file, int timeout_seconds);

  bool Encrypted() const;
  SocketState State() const { return state_; }

  /// Closes the connection (immediately, without waiting for the peer).
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  SocketState state_ = kSocketClosed;
};

}  // namespace quillmere::platform
