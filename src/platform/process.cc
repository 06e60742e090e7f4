#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "platform/file_descriptor.h"
#include "platform/resource_limits.h"

extern char** environ;

namespace quillmere::platform {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

/// The file `program` names: itself when it holds a "/", else its first executable match in
/// PATH (or the default path), as exec would find it. Done before fork(), so the child needs
/// no allocation.
OsError ResolveProgram(const std::string& program, std::string* path) {
  if (program.empty()) return ErrorFromErrno(ENOENT);
  if (program.find('/') != std::string::npos) {
    *path = program;
    return {};
  }
  std::string search = GetEnvironment("PATH");
  if (search.empty()) search = "/usr/local/bin:/usr/bin:/bin";
  for (const std::string& directory : base::SplitText(search, ':')) {
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
    if (IsExecutableFile(candidate)) {
      *path = candidate;
      return {};
    }
  }
  return ErrorFromErrno(ENOENT);
}

/// Reports `number` through `report` and ends the (grand)child.
[[noreturn]] void FailChild(int report, int number) {
  [[maybe_unused]] const ssize_t written = ::write(report, &number, sizeof number);
  ::_exit(127);
}

}  // namespace

OsError ExecutablePath(std::string* path) { return ReadLinkAt(AT_FDCWD, "/proc/self/exe", path); }

OsError CurrentDirectory(std::string* path) {
  char* current = ::getcwd(nullptr, 0);
  if (current == nullptr) {
    path->clear();
    return LastError();
  }
  *path = current;
  std::free(current);
  return {};
}

std::string GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string UserTempDirectory() {
  const std::string tmpdir = GetEnvironment("TMPDIR");
  return tmpdir.empty() ? "/tmp" : tmpdir;
}

long ProcessId() { return static_cast<long>(::getpid()); }

OsError LaunchDetached(const std::vector<std::string>& argv, const std::string& directory) {
  if (argv.empty()) return ErrorFromErrno(EINVAL);
  std::string program;
  if (OsError error = ResolveProgram(argv[0], &program); error.failed()) return error;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  sigset_t none;
  ::sigemptyset(&none);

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
    // Only system calls from here on: another thread may have held a lock of the C library
    // when the process was copied.
    // The middle process exits at once, so the program is not our child and leaves no zombie.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    // A command meant for another directory must not run in whatever directory is current.
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) FailChild(write_end.get(), errno);
    // The program may have blocked signals on its threads; the command starts with none blocked.
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    RestoreStartingOpenFileLimit();
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDIN_FILENO);
      ::close(null_fd);
    }
    ::execve(program.c_str(), args.data(), environ);
    FailChild(write_end.get(), errno);
  }
  write_end.Close();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_errno = 0;
  ssize_t n = 0;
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

OsError WriteStandardError(const std::string& text) { return WriteAll(STDERR_FILENO, text); }

OsError WriteStandardOutput(const std::string& text) { return WriteAll(STDOUT_FILENO, text); }

}  // namespace quillmere::platform
