/*
 * Starts the Python SMTP test server as a child process and learns its port from the first line
 * the child writes to standard output. The destructor stops the child and reaps it. Recorded
 * messages, envelopes and commands are read back later as files in the record directory, so every
 * accessor depends only on directory_.
 */
#include "test_support/smtp_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "test_support/temp_dir.h"

namespace quillmere::testing {

SmtpTestServer::SmtpTestServer(const std::string& record_directory, const Options& options)
    : directory_(record_directory) {
  MakeDirs(directory_);
  std::vector<std::string> args = {
      "/usr/bin/python3", std::string(QUILLMERE_TEST_SOURCE_DIR) + "/mail/smtp_test_server.py",
      "--record", directory_};
  // Each option becomes a command-line flag only when it is set, so a default Options runs a plain
  // server with no TLS or AUTH.
  if (!options.cert.empty())
    args.insert(args.end(), {"--cert", options.cert, "--key", options.key});
  if (!options.auth.empty()) args.insert(args.end(), {"--auth", options.auth});
  if (options.auth_over_plain) args.push_back("--auth-over-plain");
  if (!options.rcpt_reply.empty()) args.insert(args.end(), {"--rcpt-reply", options.rcpt_reply});
  if (options.silent) args.push_back("--silent");
  if (options.split) args.push_back("--split");
  if (options.endless_line) args.push_back("--endless-line");
  if (!options.starttls_injection.empty()) {
    args.insert(args.end(), {"--starttls-injection", options.starttls_injection});
  }

  int out[2];
  // Without the pipe no port can be learned. pid_ stays -1 and port_ stays 0, which port() reports
  // as not started and the destructor skips.
  if (::pipe(out) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const std::string log = directory_ + "/server.log";
    // Only the child's stderr goes to server.log. O_CLOEXEC closes the original descriptor at
    // exec, while the dup2 copy stays open as stderr.
    const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  pollfd entry{out[0], POLLIN, 0};
  // The parent closed its write end first, so read returns 0 if the child dies. The loop stops at
  // the first newline, at end of file, or after 20 s with no data.
  while (line.find('\n') == std::string::npos && ::poll(&entry, 1, 20000) > 0) {
    char buffer[64];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  // std::stoi takes the leading digits, so a line "8025\n" gives port 8025. With no complete line
  // the port stays 0.
  if (line.find('\n') != std::string::npos) port_ = std::stoi(line);
}

SmtpTestServer::~SmtpTestServer() {
  // Reaping after SIGTERM leaves no zombie behind.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::string SmtpTestServer::Message(int n) const {
  return ReadFile(directory_ + "/message-" + std::to_string(n) + ".eml");
}

std::string SmtpTestServer::Envelope(int n) const {
  return ReadFile(directory_ + "/message-" + std::to_string(n) + ".json");
}

std::string SmtpTestServer::Commands() const { return ReadFile(directory_ + "/commands.log"); }

bool MakeTestCertificate(const std::string& directory, const std::string& names) {
  MakeDirs(directory);
  // -nodes leaves the key unencrypted so the server can load it without a passphrase. The result
  // is true only when openssl exits with 0.
  return RunCommand(
             "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=quillmere-test"
             " -keyout '" +
             directory + "/key.pem' -out '" + directory +
             "/cert.pem' -addext 'subjectAltName=" + names + "' 2>/dev/null") == 0;
}

}  // namespace quillmere::testing
