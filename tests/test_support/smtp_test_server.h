#pragma once

#include <sys/types.h>

#include <string>

namespace quillmere::testing {

/// A real SMTP server (Debian's aiosmtpd, run by tests/mail/smtp_test_server.py) on a free
/// loopback port, recording every message it accepts into a directory.
class SmtpTestServer {
 public:
  struct Options {
    std::string cert;  ///< with cert and key: offers STARTTLS
    std::string key;
    std::string auth;              ///< "user:password": requires AUTH LOGIN
    bool auth_over_plain = false;  ///< offers AUTH before STARTTLS too
    std::string rcpt_reply;        ///< answers every RCPT TO with this reply
    bool silent = false;           ///< accepts connections and never answers
    bool split = false;            ///< sends every reply in two pieces (records nothing)
    /// greets with "220 " and then sends bytes with no line end until the client hangs up (at
    /// most 64 MiB or 20 s); Commands() then says how it ended
    bool endless_line = false;
    /// with cert and key: sends these bytes in plaintext right behind its reply to STARTTLS
    std::string starttls_injection;
  };

  SmtpTestServer(const std::string& record_directory, const Options& options);
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  /// The port; 0 when the server did not start.
  int port() const { return port_; }
  /// Message `n` (from 1) as the server received it; "" when there is none.
  std::string Message(int n) const;
  /// The envelope and session of message `n`, as JSON text.
  std::string Envelope(int n) const;
  /// The RCPT lines the server saw, one per line.
  std::string Commands() const;

 private:
  std::string directory_;
  pid_t pid_ = -1;
  int port_ = 0;
};

/// Makes a self-signed certificate for `names` (a subjectAltName list such as
/// "DNS:localhost,IP:127.0.0.1") in `directory`: directory/cert.pem and directory/key.pem.
bool MakeTestCertificate(const std::string& directory, const std::string& names);

}  // namespace quillmere::testing
