/*
 * Implements a non-blocking TCP client with optional TLS. Connect resolves the host and starts a
 * non-blocking connect on the first usable address. Poll then finishes that connect, moving on to
 * later addresses when one fails, and afterwards reads whatever has arrived. Impl owns the socket,
 * the address list, the TLS objects and two one-shot results from Connect that the next Poll
 * reports before anything else. Send and StartTls need kSocketConnected; they loop on the
 * non-blocking socket and wait with poll until a steady-clock deadline, and every TLS call runs
 * under a SigpipeGuard.
 */
#include "platform/tcp_connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/file_descriptor.h"
#include "platform/sigpipe_guard.h"

namespace quillmere::platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// Milliseconds left until `deadline`, never negative.
int MillisecondsLeft(SteadyClock::time_point deadline) {
  // Example: a deadline 1.5 s away gives 1500, while one already passed gives a negative count
  // that is clamped to 0, which callers treat as expired.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

/// Waits up to `timeout_ms` for `events` on `fd`; the revents, 0 on time-out.
short WaitFor(int fd, short events, int timeout_ms) {
  pollfd entry{fd, events, 0};
  const int rc = ::poll(&entry, 1, timeout_ms);
  // A failed poll (rc < 0, for instance EINTR) is reported as 0, the same as a time-out.
  return rc > 0 ? entry.revents : 0;
}

OsError TimedOut() { return ErrorFromErrno(ETIMEDOUT); }

/// The text of the oldest queued OpenSSL error (the queue is emptied).
std::string OpenSslErrorText() {
  std::string text;
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text = buffer;
  }
  // Only the first queued error's text is kept; the rest are dropped so a later call cannot
  // mistake them for its own error.
  ERR_clear_error();
  // An empty queue still yields a non-empty message.
  return text.empty() ? "TLS failure" : text;
}

/// The error of a failed TLS call whose SSL_get_error result is `ssl_error`: the system's
/// when the socket failed, else the TLS library's own text.
OsError TlsFailure(int ssl_error, int saved_errno) {
  // SSL_ERROR_SYSCALL with a zero errno carries no system error, so it falls back to the library's
  // text, or "TLS failure" when its queue is empty.
  if (ssl_error == SSL_ERROR_SYSCALL && saved_errno != 0) {
    ERR_clear_error();
    return ErrorFromErrno(saved_errno);
  }
  return FailureWithText(OpenSslErrorText());
}

bool IsAddressLiteral(const std::string& host) {
  // sizeof(in6_addr) holds either parse result; only the return value is used.
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

struct TcpConnection::Impl {
  FileDescriptor fd;
  // The whole getaddrinfo list, freed in Reset.
  addrinfo* addresses = nullptr;
  // Cursor into that list: the address ConnectNext will try next.
  const addrinfo* next_address = nullptr;
  SSL_CTX* tls_context = nullptr;
  SSL* tls = nullptr;
  // Failure found inside Connect, held for the next Poll to report once.
  OsError pending_error;
  // Set when connect finished at once, so the next Poll still reports connected.
  bool pending_connected = false;

  ~Impl() { Reset(); }

  // Restores the fresh state. Close and the destructor both call it, so it must tolerate running
  // twice.
  void Reset() {
    if (tls != nullptr) SSL_free(tls);
    if (tls_context != nullptr) SSL_CTX_free(tls_context);
    tls = nullptr;
    tls_context = nullptr;
    fd.Close();
    if (addresses != nullptr) freeaddrinfo(addresses);
    addresses = nullptr;
    next_address = nullptr;
    pending_error = {};
    pending_connected = false;
  }

  /// Starts connecting to the next address; the resulting state.
  SocketState ConnectNext(OsError* error) {
    // An address whose socket cannot be made, or whose connect fails at once, is skipped and its
    // error kept in *error; the caller's initial error survives only when the list is empty.
    for (; next_address != nullptr; next_address = next_address->ai_next) {
      const addrinfo* address = next_address;
      fd = FileDescriptor(::socket(address->ai_family,
                                   address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                   address->ai_protocol));
      if (!fd.valid()) {
        *error = LastError();
        continue;
      }
      if (::connect(fd.get(), address->ai_addr, address->ai_addrlen) == 0) {
        // The cursor moves past the address in use, so a failure found later by Poll tries the one
        // after it.
        next_address = address->ai_next;
        pending_connected = true;
        return kSocketConnected;
      }
      if (errno == EINPROGRESS) {
        next_address = address->ai_next;
        return kSocketConnecting;
      }
      *error = LastError();
      fd.Close();
    }
    return kSocketError;
  }
};

TcpConnection::TcpConnection() : impl_(std::make_unique<Impl>()) {}
TcpConnection::~TcpConnection() = default;

bool TcpConnection::Encrypted() const { return impl_->tls != nullptr; }

void TcpConnection::Close() {
  impl_->Reset();
  state_ = kSocketClosed;
}

OsError TcpConnection::Connect(const std::string& host, std::uint16_t port) {
  // Closing first makes a reused object drop the previous socket, TLS state and address list.
  Close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  const std::string service = std::to_string(port);
  const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &impl_->addresses);
  if (rc != 0) {
    state_ = kSocketError;
    // The output is not a list on failure, so it is cleared to keep Reset from freeing it.
    impl_->addresses = nullptr;
    // EAI_SYSTEM means the cause is in errno.
    return rc == EAI_SYSTEM ? LastError() : FailureWithText(gai_strerror(rc));
  }
  impl_->next_address = impl_->addresses;
  OsError error = ErrorFromErrno(EHOSTUNREACH);
  state_ = impl_->ConnectNext(&error);
  // Even when no address could be tried Connect returns success; the failure is parked for the
  // next Poll, so callers learn of every connect failure the same way.
  if (state_ == kSocketError) impl_->pending_error = error;
  return {};
}

SocketEvents TcpConnection::Poll(int timeout_ms) {
  SocketEvents events;
  if (impl_->pending_error.failed()) {
    // exchange leaves no error behind, so the error is reported only once.
    events.error = std::exchange(impl_->pending_error, OsError{});
    return events;
  }
  if (impl_->pending_connected) {
    impl_->pending_connected = false;
    events.connected = true;
    return events;
  }
  const int fd = impl_->fd.get();
  if (state_ == kSocketConnecting) {
    // The connect is still pending after the wait, so there is nothing to report.
    if (WaitFor(fd, POLLOUT, timeout_ms) == 0) return events;
    int failure = 0;
    socklen_t length = sizeof failure;
    // SO_ERROR holds the outcome of the non-blocking connect. For example, ECONNREFUSED here makes
    // ConnectNext try the next address, and the error is reported only when none remain.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0) failure = errno;
    if (failure == 0) {
      state_ = kSocketConnected;
      events.connected = true;
      return events;
    }
    OsError error = ErrorFromErrno(failure);
    impl_->fd.Close();
    state_ = impl_->ConnectNext(&error);
    if (state_ == kSocketError) events.error = error;
    return events;
  }
  if (state_ != kSocketConnected) {
    ::poll(nullptr, 0, timeout_ms);
    return events;
  }
  // TLS may already hold decrypted bytes that a socket poll would not show; skipping the wait
  // keeps them from stalling until more bytes arrive.
  const bool buffered = impl_->tls != nullptr && SSL_pending(impl_->tls) > 0;
  if (!buffered && WaitFor(fd, POLLIN, timeout_ms) == 0) return events;

  char buffer[16384];
  // A peer that sends faster than we read would otherwise keep this loop going for ever; what
  // is left stays queued for the next Poll.
  while (events.data.size() < kMaxBytesPerPoll) {
    // Example: after 60000 bytes, room is min(16384, 5536) = 5536, so the total never exceeds
    // kMaxBytesPerPoll.
    const std::size_t room = std::min(sizeof buffer, kMaxBytesPerPoll - events.data.size());
    if (impl_->tls == nullptr) {
      const ssize_t n = ::recv(fd, buffer, room, MSG_DONTWAIT);
      if (n > 0) {
        events.data.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        // Data read earlier in this Poll is still returned alongside the peer close.
        state_ = kSocketPeerClosed;
      } else if (errno == EINTR) {
        continue;
      } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
        events.error = LastError();
        state_ = kSocketError;
      }
      return events;
    }
    // SSL_read can also write to the socket, so it runs under the guard.
    SigpipeGuard guard;
    const int n = SSL_read(impl_->tls, buffer, static_cast<int>(room));
    if (n > 0) {
      events.data.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    const int saved_errno = errno;
    const int ssl_error = SSL_get_error(impl_->tls, n);
    // Nothing more can proceed right now; the bytes read so far are returned.
    if (ssl_error == SSL_ERROR_WANT_READ || ssl_error == SSL_ERROR_WANT_WRITE) return events;
    if (ssl_error == SSL_ERROR_ZERO_RETURN) {
      state_ = kSocketPeerClosed;
    } else {
      events.error = TlsFailure(ssl_error, saved_errno);
      state_ = kSocketError;
    }
    return events;
  }
  return events;
}

OsError TcpConnection::Send(const std::string& bytes, int timeout_seconds) {
  if (state_ != kSocketConnected) return ErrorFromErrno(ENOTCONN);
  // One deadline covers the whole send, not each chunk.
  const auto deadline = SteadyClock::now() + std::chrono::seconds(timeout_seconds);
  const int fd = impl_->fd.get();
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const char* start = bytes.data() + sent;
    const std::size_t left = bytes.size() - sent;
    short wanted = POLLOUT;
    if (impl_->tls == nullptr) {
      // MSG_NOSIGNAL makes a vanished peer give EPIPE instead of SIGPIPE.
      const ssize_t n = ::send(fd, start, left, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n >= 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        state_ = kSocketError;
        return LastError();
      }
    } else {
      SigpipeGuard guard;
      // SSL_write takes an int length, so at most 2^30 bytes are offered per call and the loop
      // sends the rest.
      const int chunk = left > 1 << 30 ? 1 << 30 : static_cast<int>(left);
      const int n = SSL_write(impl_->tls, start, chunk);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      const int saved_errno = errno;
      const int ssl_error = SSL_get_error(impl_->tls, n);
      if (ssl_error == SSL_ERROR_WANT_READ) {
        // TLS must read before it can write, so the wait switches to readability.
        wanted = POLLIN;
      } else if (ssl_error != SSL_ERROR_WANT_WRITE) {
        state_ = kSocketError;
        return TlsFailure(ssl_error, saved_errno);
      }
    }
    const int wait_ms = MillisecondsLeft(deadline);
    // Example: with timeout_seconds 0 the deadline has already passed, so the first write that
    // would block returns ETIMEDOUT; bytes written before that stay sent.
    if (wait_ms == 0 || WaitFor(fd, wanted, wait_ms) == 0) return TimedOut();
  }
  return {};
}

OsError TcpConnection::StartTls(const std::string& host, const std::string& extra_ca_file,
                                int timeout_seconds) {
  // ENOTCONN also covers a connection that is already under TLS.
  if (state_ != kSocketConnected || impl_->tls != nullptr) return ErrorFromErrno(ENOTCONN);
  ERR_clear_error();
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  if (context == nullptr) return FailureWithText(OpenSslErrorText());
  // The context is stored in Impl at once, so Reset frees it on every later failure path.
  impl_->tls_context = context;
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  // A missing default trust store is not fatal by itself, since extra_ca_file may still supply
  // roots; the queued error is cleared so it does not surface later.
  if (SSL_CTX_set_default_verify_paths(context) != 1) ERR_clear_error();
  if (!extra_ca_file.empty() &&
      SSL_CTX_load_verify_locations(context, extra_ca_file.c_str(), nullptr) != 1) {
    return FailureWithText("cannot load the CA file " + extra_ca_file + ": " + OpenSslErrorText());
  }
  SSL* tls = SSL_new(context);
  if (tls == nullptr) return FailureWithText(OpenSslErrorText());
  impl_->tls = tls;
  if (SSL_set_fd(tls, impl_->fd.get()) != 1) {
    state_ = kSocketError;
    return FailureWithText(OpenSslErrorText());
  }
  // Without the expected name the handshake would accept any trusted certificate, so a name
  // that cannot be set ends the upgrade.
  const bool name_set = IsAddressLiteral(host)
                            ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str()) == 1
                            // SSL_set_tlsext_host_name, without the C cast of its macro.
                            : SSL_ctrl(tls, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                                       const_cast<char*>(host.c_str())) == 1 &&
                                  SSL_set1_host(tls, host.c_str()) == 1;
  if (!name_set) {
    state_ = kSocketError;
    return FailureWithText("cannot check the certificate against \"" + host +
                           "\": " + OpenSslErrorText());
  }

  // SSL_connect on the non-blocking socket keeps returning WANT_READ or WANT_WRITE until the
  // handshake completes; each time, the loop waits for that direction until the deadline.
  const auto deadline = SteadyClock::now() + std::chrono::seconds(timeout_seconds);
  for (;;) {
    int rc = 0;
    int saved_errno = 0;
    {
      SigpipeGuard guard;
      rc = SSL_connect(tls);
      // errno is taken inside the block, before the guard's destructor calls sigtimedwait and
      // pthread_sigmask, which can change it.
      saved_errno = errno;
    }
    if (rc == 1) return {};
    const int ssl_error = SSL_get_error(tls, rc);
    short wanted = 0;
    if (ssl_error == SSL_ERROR_WANT_READ) wanted = POLLIN;
    if (ssl_error == SSL_ERROR_WANT_WRITE) wanted = POLLOUT;
    if (wanted == 0) {
      // A rejected certificate chain is reported with its verification reason rather than the
      // generic handshake error.
      const long verdict = SSL_get_verify_result(tls);
      OsError error = verdict != X509_V_OK
                          ? FailureWithText(std::string("certificate verification failed: ") +
                                            X509_verify_cert_error_string(verdict))
                          : TlsFailure(ssl_error, saved_errno);
      ERR_clear_error();
      state_ = kSocketError;
      return error;
    }
    const int wait_ms = MillisecondsLeft(deadline);
    if (wait_ms == 0 || WaitFor(impl_->fd.get(), wanted, wait_ms) == 0) {
      // StartTls refuses a second attempt once tls is set, so the connection is marked failed.
      state_ = kSocketError;
      return TimedOut();
    }
  }
}

}  // namespace quillmere::platform
