#include "logging/system_event_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/registry.h"
#include "test_support/context_fixture.h"

namespace quillmere::logging {
namespace {

TEST(SystemLogFormatTest, PriorityCarriesSeverityAndTheIdIsInTheMessage) {
  struct Case {
    std::int32_t type;
    std::string priority;
  };
  const Case cases[] = {{1, "<11>"}, {2, "<12>"}, {4, "<14>"}, {0, "<13>"}};
  for (const Case& c : cases) {
    const std::string text = FormatSystemLogMessage("hello", c.type, 66, 0, 42);
    EXPECT_TRUE(text.starts_with(c.priority)) << text;
    EXPECT_TRUE(text.ends_with(" Quillmere[42]: ID=66 hello")) << text;
  }
}

/// A real rsyslog daemon listening on a private socket, writing what it receives to a file.
class RsyslogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::Exists("/usr/sbin/rsyslogd")) GTEST_SKIP() << "rsyslog is not installed";
    const std::string conf = dir_ / "rsyslog.conf";
    testing::WriteFile(conf,
                       "global(workDirectory=\"" + dir_.path() + "\")\n"
                       "module(load=\"imuxsock\" SysSock.Use=\"off\")\n"
                       "input(type=\"imuxsock\" Socket=\"" + Socket() + "\")\n"
                       "template(name=\"t\" type=\"string\" "
                       "string=\"%syslogseverity-text%|%programname%|%msg%\\n\")\n"
                       "*.* action(type=\"omfile\" file=\"" + Output() + "\" template=\"t\")\n");
    ASSERT_EQ(testing::RunCommand("/usr/sbin/rsyslogd -f '" + conf + "' -i '" + (dir_ / "pid") +
                                  "' >/dev/null 2>&1"),
              0);
    for (int i = 0; i < 250 && !testing::Exists(Socket()); ++i) Pause();
    ASSERT_TRUE(testing::Exists(Socket()));
  }
  void TearDown() override {
    const std::string pid = testing::ReadFile(dir_ / "pid");
    if (!pid.empty()) ::kill(std::stoi(pid), SIGTERM);
  }
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
  std::string Socket() const { return dir_ / "log.sock"; }
  std::string Output() const { return dir_ / "out.log"; }
  std::string WaitForLines(std::size_t count) {
    std::string text;
    for (int i = 0; i < 250; ++i, Pause()) {
      text = testing::ReadFile(Output());
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count) break;
    }
    return text;
  }

  testing::TempDir dir_;
};

TEST_F(RsyslogTest, LinesArriveWithSeverityAndId) {
  const platform::RegistryStore registry(dir_ / platform::kRegistryFileName);
  SystemEventLog log(registry, dir_.path(), Socket(), platform::RealClock());
  log.Write("JOB START: x", 4, 1);
  log.Write("ERROR - disk", 1, 66);
  log.Write("WARNING - disk", 2, 33);
  log.Write("CREATE FILE: a", 0, 0);
  const std::string text = WaitForLines(4);
  EXPECT_NE(text.find("info|Quillmere| ID=1 JOB START: x\n"), std::string::npos) << text;
  EXPECT_NE(text.find("err|Quillmere| ID=66 ERROR - disk\n"), std::string::npos) << text;
  EXPECT_NE(text.find("warning|Quillmere| ID=33 WARNING - disk\n"), std::string::npos) << text;
  EXPECT_NE(text.find("notice|Quillmere| ID=0 CREATE FILE: a\n"), std::string::npos) << text;
  EXPECT_EQ(platform::QueryKeyValue(registry, kEventSourceKey, "TypesSupported"),
            platform::RegistryValue(std::int32_t{7}));
  EXPECT_EQ(platform::QueryKeyValue(registry, kEventSourceKey, "EventMessageFile"),
            platform::RegistryValue(dir_ / "evmsg.dll"));
}

TEST_F(RsyslogTest, UnattendedJobWithEventLogSwitch) {
  testing::MakeDirs(dir_ / "home");
  testing::WriteFile(dir_ / "a/one.txt", "1");
  const std::string command = "cd '" + dir_.path() + "' && QUILLMERE_HOME='" + (dir_ / "home") +
                              "' QUILLMERE_SYSLOG_SOCKET='" + Socket() + "' " +
                              QUILLMERE_EXECUTABLE + " /S /X /A /N /SRC:a /DST:b";
  EXPECT_EQ(testing::RunCommand(command), 0);
  const std::string text = WaitForLines(3);
  EXPECT_NE(text.find("info|Quillmere| ID=1 JOB START: "), std::string::npos) << text;
  EXPECT_NE(text.find("info|Quillmere| ID=2 PROCESSING: "), std::string::npos) << text;
  EXPECT_NE(text.find("info|Quillmere| ID=3 JOB END: "), std::string::npos) << text;
}

TEST(SystemEventLogTest, NoSocketNoEventLogNothingReported) {
  testing::TempDir dir;
  const platform::RegistryStore registry(dir / platform::kRegistryFileName);
  SystemEventLog log(registry, dir.path(), dir / "missing.sock", platform::RealClock());
  log.Write("line", 4, 1);  // must simply do nothing
  SUCCEED();
}

}  // namespace
}  // namespace quillmere::logging
