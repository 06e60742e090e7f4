#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_descriptor.h"
#include "platform/resource_limits.h"

namespace quillmere::platform {

std::string ExecutablePath() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string CurrentDirectory() {
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

std::string GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string UserTempDirectory() {
  const std::string tmpdir = GetEnvironment("TMPDIR");
  return tmpdir.empty() ? "/tmp" : tmpdir;
}

OsError LaunchDetached(const std::vector<std::string>& argv, const std::string& directory) {
  if (argv.empty()) return ErrorFromErrno(EINVAL);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The grandchild reports a failed chdir() or exec() through this pipe; a successful exec
  // closes it.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return LastError();
  FileDescriptor read_end(report[0]);
  FileDescriptor write_end(report[1]);

  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return LastError();
  if (child == 0) {
    // The middle process exits at once, so the program is not our child and leaves no zombie.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    const auto fail = [&write_end](int number) {
      [[maybe_unused]] const ssize_t written = ::write(write_end.get(), &number, sizeof number);
      ::_exit(127);
    };
    // A command meant for another directory must not run in whatever directory is current.
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) fail(errno);
    // The program may have blocked signals on its threads; the command starts with none blocked.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    RestoreStartingOpenFileLimit();
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDIN_FILENO);
      ::close(null_fd);
    }
    ::execvp(args[0], args.data());
    fail(errno);
  }
  write_end.Close();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_errno = 0;
  ssize_t n;
  do {
    n = ::read(read_end.get(), &exec_errno, sizeof exec_errno);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof exec_errno)) return ErrorFromErrno(exec_errno);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ErrorFromErrno(EAGAIN);
  return {};
}

void EndProcess(int status) {
  std::fflush(nullptr);
  ::_exit(status);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void WriteStandardError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void WriteStandardOutput(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace quillmere::platform
