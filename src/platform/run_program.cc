#include "platform/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/file_descriptor.h"
#include "platform/resource_limits.h"
#include "platform/sigpipe_guard.h"

namespace quillmere::platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kMaximumCapture = std::size_t{64} << 20;

/// A pipe whose two ends close on exec.
struct Pipe {
  FileDescriptor read;
  FileDescriptor write;
};

OsError MakePipe(Pipe* pipe) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return LastError();
  pipe->read = FileDescriptor(ends[0]);
  pipe->write = FileDescriptor(ends[1]);
  return {};
}

int MillisecondsLeft(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

/// Makes `fd` the child's descriptor `target`, open across exec. Runs between fork and exec.
bool Install(int fd, int target) {
  if (fd == target) return ::fcntl(fd, F_SETFD, 0) == 0;
  return ::dup2(fd, target) == target;
}

/// The child's side: never returns. A failure before exec is reported through `report`.
[[noreturn]] void StartChild(std::vector<char*>& args, const Pipe& input, const Pipe& output,
                             const Pipe& error, const Pipe& report) {
  const auto fail = [&report](int number) {
    [[maybe_unused]] const ssize_t written = ::write(report.write.get(), &number, sizeof number);
    ::_exit(127);
  };
  // Its own process group, so a time-out ends whatever the program started as well.
  ::setpgid(0, 0);
  if (!Install(input.read.get(), STDIN_FILENO) || !Install(output.write.get(), STDOUT_FILENO) ||
      !Install(error.write.get(), STDERR_FILENO)) {
    fail(errno);
  }
  // The program starts as any program would: no signal blocked, SIGPIPE not ignored.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  RestoreStartingOpenFileLimit();
  ::execvp(args[0], args.data());
  fail(errno);
  ::_exit(127);
}

/// Waits for `child` until `deadline`; true with `status` filled when it ended in time.
bool WaitUntil(pid_t child, SteadyClock::time_point deadline, int* status) {
  for (;;) {
    const pid_t done = ::waitpid(child, status, WNOHANG);
    if (done == child) return true;
    if (done < 0 && errno != EINTR) return true;
    if (MillisecondsLeft(deadline) == 0) return false;
    ::poll(nullptr, 0, 10);
  }
}

/// Kills the child's whole process group and collects the child.
void KillGroup(pid_t child) {
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

/// Reads what is there from `fd` into `text`; false at end of input or on an error.
bool Drain(int fd, std::string* text) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text->append(buffer, static_cast<std::size_t>(n));
      if (text->size() > kMaximumCapture) return true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

}  // namespace

OsError RunProgram(const std::vector<std::string>& argv, const std::string& input,
                   int timeout_milliseconds, ProgramResult* result) {
  *result = ProgramResult{};
  if (argv.empty() || argv[0].empty()) return ErrorFromErrno(EINVAL);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  Pipe in, out, err, report;
  for (Pipe* pipe : {&in, &out, &err, &report}) {
    if (const OsError error = MakePipe(pipe); error.failed()) return error;
  }
  const SteadyClock::time_point deadline =
      SteadyClock::now() + std::chrono::milliseconds(timeout_milliseconds);
  SigpipeGuard guard;

  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return LastError();
  if (child == 0) StartChild(args, in, out, err, report);

  in.read.Close();
  out.write.Close();
  err.write.Close();
  report.write.Close();
  // A successful exec closes the report pipe; a failed one sends its errno first.
  int exec_errno = 0;
  ssize_t n;
  do {
    n = ::read(report.read.get(), &exec_errno, sizeof exec_errno);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof exec_errno)) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ErrorFromErrno(exec_errno);
  }

  for (const FileDescriptor* fd : {&in.write, &out.read, &err.read}) {
    ::fcntl(fd->get(), F_SETFL, ::fcntl(fd->get(), F_GETFL) | O_NONBLOCK);
  }
  std::size_t written = 0;
  if (input.empty()) in.write.Close();
  OsError failure;
  while (out.read.valid() || err.read.valid()) {
    pollfd fds[3] = {
        {in.write.get(), POLLOUT, 0}, {out.read.get(), POLLIN, 0}, {err.read.get(), POLLIN, 0}};
    const int left = MillisecondsLeft(deadline);
    if (left == 0) {
      failure = ErrorFromErrno(ETIMEDOUT);
      break;
    }
    // poll() ignores the negative descriptors of closed ends.
    if (::poll(fds, 3, left) < 0 && errno != EINTR) {
      failure = LastError();
      break;
    }
    if (in.write.valid() && fds[0].revents != 0) {
      const ssize_t sent = ::write(in.write.get(), input.data() + written, input.size() - written);
      if (sent > 0) written += static_cast<std::size_t>(sent);
      // A program that stops reading early has simply not used the rest of its input.
      if (written == input.size() || (sent < 0 && errno != EAGAIN && errno != EINTR)) {
        in.write.Close();
      }
    }
    if (out.read.valid() && fds[1].revents != 0 && !Drain(out.read.get(), &result->output)) {
      out.read.Close();
    }
    if (err.read.valid() && fds[2].revents != 0 && !Drain(err.read.get(), &result->error_output)) {
      err.read.Close();
    }
    if (result->output.size() > kMaximumCapture || result->error_output.size() > kMaximumCapture) {
      failure = ErrorFromErrno(EFBIG);
      break;
    }
  }
  in.write.Close();
  int status = 0;
  if (failure.failed() || !WaitUntil(child, deadline, &status)) {
    KillGroup(child);
    return failure.failed() ? failure : ErrorFromErrno(ETIMEDOUT);
  }
  if (WIFEXITED(status)) result->exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result->signal_number = WTERMSIG(status);
  return {};
}

}  // namespace quillmere::platform
