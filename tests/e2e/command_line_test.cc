// Runs the real executable as a user or a cron job would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "test_support/temp_dir.h"

namespace quillmere::testing {
namespace {

class CommandLineRunTest : public ::testing::Test {
 protected:
  CommandLineRunTest() { MakeDirs(dir_ / "home"); }

  /// Runs the executable with `args` in the test directory, without a display (as cron does);
  /// `shell_setup` runs first in the same shell (for example to lower a limit that the
  /// executable inherits).
  int Run(const std::string& args, std::string* out = nullptr,
          const std::string& shell_setup = "") {
    const std::string command =
        "cd '" + dir_.path() + "' && " + shell_setup + "QUILLMERE_HOME='" + (dir_ / "home") +
        "' TMPDIR='" + dir_.path() + "' env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
        QUILLMERE_EXECUTABLE + " " + args + " 2>'" + (dir_ / "stderr") + "'";
    return RunCommand(command, out);
  }
  std::string Stderr() { return ReadFile(dir_ / "stderr"); }
  /// Everything the daily logs hold.
  std::string Logs() {
    std::string logs;
    RunCommand("cat '" + (dir_ / "home/LOGS") + "'/*.txt 2>/dev/null", &logs);
    return logs;
  }

  TempDir dir_;
};

TEST_F(CommandLineRunTest, HelpPrintsTheSwitchList) {
  for (const std::string args : {"/?", "--help", "-h"}) {
    std::string out;
    EXPECT_EQ(Run(args, &out), 0) << args;
    EXPECT_TRUE(out.starts_with("/?                 Help\n\n/SRC:[dir]")) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 31) << args;
  }
  EXPECT_TRUE(Exists(dir_ / "home/LOGS"));
}

// A misspelt switch or an unquoted space is passed over by the parser: the user is told.
TEST_F(CommandLineRunTest, TokensThatAreNoSwitchAreNamed) {
  WriteFile(dir_ / "a/one.txt", "1");
  EXPECT_EQ(Run("/S /X /A /SRC:a /DST:b /Dx /SRC:my docs"), 0) << Stderr();
  EXPECT_NE(Stderr().find("\"/Dx\" is not a switch and was ignored"), std::string::npos)
      << Stderr();
  EXPECT_NE(Stderr().find("\"docs\" is not a switch"), std::string::npos) << Stderr();
  EXPECT_EQ(Stderr().find("/SRC"), std::string::npos) << Stderr();
  EXPECT_EQ(ReadFile(dir_ / "b/one.txt"), "1");
}

TEST_F(CommandLineRunTest, WithoutADisplayOnlyARequestedJobRuns) {
  WriteFile(dir_ / "a/one.txt", "1");
  EXPECT_EQ(Run("/S /X /SRC:a /DST:b"), 2);
  EXPECT_NE(Stderr().find("run a job with /A"), std::string::npos) << Stderr();
  EXPECT_FALSE(Exists(dir_ / "b/one.txt"));

  // /A alone runs as a scheduled job does: silent, ending with the job's status.
  EXPECT_EQ(Run("/A /SRC:a /DST:b"), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir_ / "b/one.txt"), "1");
  EXPECT_EQ(Run("/A /SRC:a /DST:a/one.txt/b"), 1);
  EXPECT_NE(Stderr().find("ERROR"), std::string::npos) << Stderr();
}

TEST_F(CommandLineRunTest, UnattendedMirrorUpdatesAndCleans) {
  WriteFile(dir_ / "a/one.txt", "1");
  WriteFile(dir_ / "a/sub/two.txt", "2");
  WriteFile(dir_ / "c/stale.txt", "old");
  EXPECT_EQ(Run("/S /X /A /D /C /L /SRC:a \"/DST:b;c\""), 0) << Stderr();
  for (const char* dst : {"b", "c"}) {
    EXPECT_EQ(ReadFile(dir_ / (std::string(dst) + "/one.txt")), "1");
    EXPECT_EQ(ReadFile(dir_ / (std::string(dst) + "/sub/two.txt")), "2");
  }
  EXPECT_FALSE(Exists(dir_ / "c/stale.txt"));
  std::string logs;
  RunCommand("cat '" + (dir_ / "home/LOGS") + "'/LOG.quillmere*.txt", &logs);
  EXPECT_NE(logs.find("JOB START: "), std::string::npos);
  EXPECT_NE(logs.find("(Delete) c/stale.txt"), std::string::npos) << logs;
  EXPECT_NE(logs.find("JOB END: "), std::string::npos);
  EXPECT_EQ(Stderr(), "");
}

TEST_F(CommandLineRunTest, ErrorsGiveExitStatusOne) {
  EXPECT_EQ(Run("/S /X /A /SRC:missing /DST:b"), 1);
  EXPECT_EQ(Run("/S /X /A /SRC:. /DST:."), 1);
}

TEST_F(CommandLineRunTest, ProfileReplacesTheCommandLine) {
  WriteFile(dir_ / "a/one.txt", "1");
  WriteFile(dir_ / "home/nightly.profile", " /SRC:\"a\" /DST:\"b\" /A /S /X\r\n");
  EXPECT_EQ(Run("/P:nightly /D /SRC:elsewhere"), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir_ / "b/one.txt"), "1");
  WriteFile(dir_ / "home/help.profile", " /?\r\n");
  std::string out;
  EXPECT_EQ(Run("/P:help", &out), 0);
  EXPECT_TRUE(out.starts_with("/?"));
}

TEST_F(CommandLineRunTest, TwoWayWithCleanOpensNoUnattendedJob) {
  EXPECT_EQ(Run("/X /A /2 /C /SRC:a /DST:b"), 2);
  EXPECT_NE(Stderr().find(
                "Initialization error: Sync 2-Ways and Clean Destination cannot both be enabled"),
            std::string::npos);
  EXPECT_FALSE(Exists(dir_ / "b"));
}

// An unclosed quote dropped /DST:, the destination fell back to the current directory and /C
// deleted every file there that the source lacked. Such a run, and a clean run that never
// named its destination, are now refused before anything is touched or logged.
TEST_F(CommandLineRunTest, CleanRunWithoutANamedDestinationIsRefused) {
  WriteFile(dir_ / "home/lost.profile", " /SRC:\"src\" /A /S /X /C \"/DST:x\r\n");
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {R"(/S /X /A /C /L /SRC:src '"/DST:x')",
       "quillmere: the command line has an unclosed quote; nothing was done\n"},
      {R"(/S /X /A /L '"/SRC:src' /DST:x)",
       "quillmere: the command line has an unclosed quote; nothing was done\n"},
      {"/S /X /A /C /L /SRC:src",
       "quillmere: the command line cleans a destination but names none with /DST:; nothing was "
       "done\n"},
      {"/S /X /A /CR /L /SRC:src /DST:",
       "quillmere: the command line cleans a destination but names none with /DST:; nothing was "
       "done\n"},
      {"/P:lost", "quillmere: profile \"lost\" has an unclosed quote; nothing was done\n"},
  };
  for (const Case& c : cases) {
    WriteFile(dir_ / "src/new.txt", "new");
    WriteFile(dir_ / "precious.txt", "keep");
    EXPECT_EQ(Run(c.args), 1) << c.args;
    EXPECT_EQ(Stderr(), c.message) << c.args;
    EXPECT_EQ(ReadFile(dir_ / "precious.txt"), "keep") << c.args;
    EXPECT_FALSE(Exists(dir_ / "new.txt")) << c.args;
    EXPECT_FALSE(Exists(dir_ / "x")) << c.args;
    EXPECT_EQ(Logs(), "") << c.args;
  }
  // Naming the current directory is a choice, and is honoured.
  EXPECT_EQ(Run("/S /X /A /C /SRC:src /DST:."), 0) << Stderr();
  EXPECT_FALSE(Exists(dir_ / "precious.txt"));
  EXPECT_EQ(ReadFile(dir_ / "new.txt"), "new");
}

// A /P: profile that does not exist used to give an empty command line and say nothing; a
// run on the default directories is exactly what the user did not ask for.
TEST_F(CommandLineRunTest, MissingProfileIsRefused) {
  WriteFile(dir_ / "precious.txt", "keep");
  for (const std::string args : {"/P:nosuch", "/P:nosuch /S /X /A /C /L", "/P:../home/x"}) {
    EXPECT_EQ(Run(args), 1) << args;
    const std::string name = args.substr(3, args.find(' ') - 3);
    EXPECT_EQ(Stderr(), "quillmere: profile \"" + name + "\" was not found\n") << args;
  }
  EXPECT_EQ(ReadFile(dir_ / "precious.txt"), "keep");
  EXPECT_EQ(Logs(), "");
}

// The walk keeps directories open level by level; with the soft limit a shell or service
// hands down (here 64) a deep tree ran out of descriptors although the hard limit allowed more.
TEST_F(CommandLineRunTest, DeepTreeRunsUnderALowSoftDescriptorLimit) {
  std::string path = "a";
  for (int level = 0; level < 80; ++level) path += "/d";
  WriteFile(dir_ / (path + "/deep.txt"), "deep");
  EXPECT_EQ(Run("/S /X /A /D /L /SRC:a /DST:b", nullptr, "ulimit -Sn 64 && "), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir_ / ("b" + path.substr(1) + "/deep.txt")), "deep");
  EXPECT_EQ(Stderr(), "");
}

}  // namespace
}  // namespace quillmere::testing
