/*
 * Checks how job events reach the system log: the priority and text FormatSystemLogMessage builds,
 * delivery through a real rsyslog daemon, and delivery to a bare datagram socket that only appears
 * after the log was made. Lines reach rsyslog both from SystemEventLog directly and from the
 * program run as a child process. RsyslogTest starts a private rsyslogd for each test that writes
 * every received message to a file as severity|program|message, and WaitForLines polls that file.
 * Each SystemEventLog is built over a registry file in a temporary directory, and the tests read
 * back the event-source values it records there.
 */
#include "logging/system_event_log.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/registry.h"
#include "platform/syslog_socket.h"
#include "test_support/context_fixture.h"

namespace quillmere::logging {
namespace {

// The priority follows syslog: facility times eight plus severity, with facility 1. So type 1
// gives 8+3 (err), 2 gives 8+4 (warning), 4 gives 8+6 (info) and 0 gives 8+5 (notice), which are
// the severities rsyslog reports in the tests below.
TEST(SystemLogFormatTest, PriorityCarriesSeverityAndTheIdIsInTheMessage) {
  struct Case {
    std::int32_t type;
    std::string priority;
  };
  const Case cases[] = {{1, "<11>"}, {2, "<12>"}, {4, "<14>"}, {0, "<13>"}};
  for (const Case& c : cases) {
    // The third argument shows up as ID=66 and the last, 42, in brackets after the program name;
    // the message text comes last, after a space.
    const std::string text = FormatSystemLogMessage("hello", c.type, 66, 0, 42);
    EXPECT_TRUE(text.starts_with(c.priority)) << text;
    EXPECT_TRUE(text.ends_with(" Quillmere[42]: ID=66 hello")) << text;
  }
}

/// A real rsyslog daemon listening on a private socket, writing what it receives to a file.
class RsyslogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing daemon binary makes the test fail rather than be skipped.
    ASSERT_TRUE(testing::Exists("/usr/sbin/rsyslogd"))
        << "rsyslog is missing: scripts/setup.sh test installs it";
    const std::string conf = dir_ / "rsyslog.conf";
    // SysSock.Use off keeps rsyslogd from reading the host's own log socket, so only the private
    // Socket() is read; the template writes one line per message: severity text, program name and
    // message, separated by bars.
    testing::WriteFile(conf, "global(workDirectory=\"" + dir_.path() +
                                 "\")\n"
                                 "module(load=\"imuxsock\" SysSock.Use=\"off\")\n"
                                 "input(type=\"imuxsock\" Socket=\"" +
                                 Socket() +
                                 "\")\n"
                                 "template(name=\"t\" type=\"string\" "
                                 "string=\"%syslogseverity-text%|%programname%|%msg%\\n\")\n"
                                 "*.* action(type=\"omfile\" file=\"" +
                                 Output() + "\" template=\"t\")\n");
    // The pid file goes into the temporary directory, where TearDown reads it back; the command
    // can return before the daemon has made its socket, hence the wait below.
    ASSERT_EQ(testing::RunCommand("/usr/sbin/rsyslogd -f '" + conf + "' -i '" + (dir_ / "pid") +
                                  "' >/dev/null 2>&1"),
              0);
    // Waits up to 250 pauses of 20 ms, five seconds in all, for the socket file to appear.
    for (int i = 0; i < 250 && !testing::Exists(Socket()); ++i) Pause();
    ASSERT_TRUE(testing::Exists(Socket()));
  }
  void TearDown() override {
    const std::string pid = testing::ReadFile(dir_ / "pid");
    // With no pid read, no signal is sent.
    if (!pid.empty()) ::kill(std::stoi(pid), SIGTERM);
  }
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
  std::string Socket() const { return dir_ / "log.sock"; }
  std::string Output() const { return dir_ / "out.log"; }
  // Rereads the output file until it holds at least count newline-ended lines or 250 tries (about
  // five seconds) have passed. It returns the last text read either way, so a failing expectation
  // prints the partial output; the pause sits in the loop increment, so none follows a successful
  // read.
  std::string WaitForLines(std::size_t count) {
    std::string text;
    for (int i = 0; i < 250; ++i, Pause()) {
      text = testing::ReadFile(Output());
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count) break;
    }
    return text;
  }

  // A fresh directory per test holds the config, socket, pid and output files.
  testing::TempDir dir_;
};

TEST_F(RsyslogTest, LinesArriveWithSeverityAndId) {
  // The registry file sits in the same temporary directory, so the values checked at the end can
  // only come from this log.
  const platform::RegistryStore registry(dir_ / platform::kRegistryFileName);
  SystemEventLog log(registry, dir_.path(), Socket(), platform::RealClock());
  log.Write("JOB START: x", 4, 1);
  log.Write("ERROR - disk", 1, 66);
  log.Write("WARNING - disk", 2, 33);
  log.Write("CREATE FILE: a", 0, 0);
  // %msg% keeps the space that follows the colon in the sent line, which is why each expected
  // message starts with " ID=".
  const std::string text = WaitForLines(4);
  EXPECT_NE(text.find("info|Quillmere| ID=1 JOB START: x\n"), std::string::npos) << text;
  EXPECT_NE(text.find("err|Quillmere| ID=66 ERROR - disk\n"), std::string::npos) << text;
  EXPECT_NE(text.find("warning|Quillmere| ID=33 WARNING - disk\n"), std::string::npos) << text;
  EXPECT_NE(text.find("notice|Quillmere| ID=0 CREATE FILE: a\n"), std::string::npos) << text;
  // Besides delivering lines, the log records its event-source values in the registry.
  EXPECT_EQ(platform::QueryKeyValue(registry, kEventSourceKey, "TypesSupported"),
            platform::RegistryValue(std::int32_t{7}));
  EXPECT_EQ(platform::QueryKeyValue(registry, kEventSourceKey, "EventMessageFile"),
            platform::RegistryValue(dir_ / "evmsg.dll"));
}

TEST_F(RsyslogTest, UnattendedJobWithEventLogSwitch) {
  testing::MakeDirs(dir_ / "home");
  testing::WriteFile(dir_ / "a/one.txt", "1");
  // The child finds its settings home and the private socket through these environment variables,
  // and runs from the temporary directory so the relative a and b resolve there.
  const std::string command = "cd '" + dir_.path() + "' && QUILLMERE_HOME='" + (dir_ / "home") +
                              "' QUILLMERE_SYSLOG_SOCKET='" + Socket() + "' " +
                              QUILLMERE_EXECUTABLE + " /S /X /A /N /SRC:a /DST:b";
  EXPECT_EQ(testing::RunCommand(command), 0);
  // Three lines are awaited: job start, processing and job end, numbered 1 to 3.
  const std::string text = WaitForLines(3);
  EXPECT_NE(text.find("info|Quillmere| ID=1 JOB START: "), std::string::npos) << text;
  EXPECT_NE(text.find("info|Quillmere| ID=2 PROCESSING: "), std::string::npos) << text;
  EXPECT_NE(text.find("info|Quillmere| ID=3 JOB END: "), std::string::npos) << text;
}

/// A datagram socket bound at `path`, as a system-log daemon holds one.
class DatagramListener {
 public:
  // The path is copied into a zeroed sun_path with one byte kept for the terminating zero, so an
  // over-long path is cut short instead of overrunning the field.
  explicit DatagramListener(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_DGRAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // A failed bind is recorded in bound_ rather than thrown; the test asserts on it before using
    // the listener.
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~DatagramListener() { ::close(fd_); }
  bool bound() const { return bound_; }
  /// The next datagram, waiting at most two seconds; "" when none came.
  std::string Receive() const {
    pollfd entry{fd_, POLLIN, 0};
    // Any poll result other than one ready descriptor, whether a timeout or an error, counts as no
    // datagram.
    if (::poll(&entry, 1, 2000) != 1) return "";
    char buffer[4096];
    // One recv takes exactly one datagram; a longer one is cut at 4096 bytes.
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
  }

 private:
  int fd_;
  bool bound_ = false;
};

// Without a socket a line is lost and nothing else happens; the socket is looked for again at
// every line, so the system log takes the lines once its daemon is up.
TEST(SystemEventLogTest, LinesWithoutASocketAreDroppedAndLaterOnesArrive) {
  testing::TempDir dir;
  const platform::RegistryStore registry(dir / platform::kRegistryFileName);
  const std::string socket = dir / "log.sock";
  SystemEventLog log(registry, dir.path(), socket, platform::RealClock());
  // ENOENT from a direct send shows that no socket exists yet when the first line is written.
  EXPECT_EQ(platform::SendToSystemLog(socket, "x").number, ENOENT);
  // Written with nothing listening; the call must return normally, and the line is not kept.
  log.Write("lost line", 4, 1);

  const DatagramListener daemon(socket);
  ASSERT_TRUE(daemon.bound());
  // The listener now exists at the same path, and this Write reaches it without the log being
  // rebuilt.
  log.Write("kept line", 1, 66);
  const std::string received = daemon.Receive();
  // Type 1 gives priority <11>, the err severity seen in the format test.
  EXPECT_TRUE(received.starts_with("<11>")) << received;
  EXPECT_TRUE(received.ends_with("]: ID=66 kept line")) << received;
  // A second receive times out empty, so the earlier lost line was neither queued nor replayed.
  EXPECT_EQ(daemon.Receive(), "");
  EXPECT_EQ(platform::QueryKeyValue(registry, kEventSourceKey, "TypesSupported"),
            platform::RegistryValue(std::int32_t{7}));
}

}  // namespace
}  // namespace quillmere::logging
