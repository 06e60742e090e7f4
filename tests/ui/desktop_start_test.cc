// The real executable started the ways a user and cron start it: with a display the windows
// open (and /A /X runs the job and ends); without one Qt is never started.
#include <gtest/gtest.h>

#include <string>

#include "test_support/temp_dir.h"

namespace quillmere::testing {
namespace {

class DesktopStartTest : public ::testing::Test {
 protected:
  DesktopStartTest() {
    MakeDirs(dir_ / "home");
    WriteFile(dir_ / "src/one.txt", "1");
    WriteFile(dir_ / "src/sub/two.txt", "2");
  }

  // Runs the executable with `args` under `environment` (assignments for env), in the test
  // directory.
  int Run(const std::string& environment, const std::string& args, std::string* out = nullptr) {
    return RunCommand("cd '" + dir_.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          "-u QT_QPA_PLATFORM QUILLMERE_HOME='" + (dir_ / "home") + "' " +
                          environment + " " + QUILLMERE_EXECUTABLE + " " + args + " 2>&1",
                      out);
  }

  TempDir dir_;
};

TEST_F(DesktopStartTest, AutoSyncWithExitAfterOpensTheWindowRunsAndEnds) {
  const std::string args = "/A /X /D /L /SRC:src /DST:dst";
  std::string out;
  ASSERT_EQ(Run("QT_QPA_PLATFORM=offscreen", args, &out), 0) << out;
  EXPECT_EQ(ReadFile(dir_ / "dst/sub/two.txt"), "2");
  EXPECT_EQ(RunCommand("ls '" + (dir_ / "home/LOGS") + "' | grep -q '^LOG.quillmere'"), 0);

  // The same on a real X server, where there is one to start.
  if (RunCommand("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  WriteFile(dir_ / "src/three.txt", "3");
  ASSERT_EQ(RunCommand("cd '" + dir_.path() +
                           "' && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                           "QUILLMERE_HOME='" +
                           (dir_ / "home") +
                           "' xvfb-run -a -s '-screen 0 "
                           "1280x1024x24' " +
                           QUILLMERE_EXECUTABLE + " " + args + " 2>&1",
                       &out),
            0)
      << out;
  EXPECT_EQ(ReadFile(dir_ / "dst/three.txt"), "3");
}

// cron has no display: nothing of Qt's platform layer may be loaded, or the start would end
// the process before the job.
TEST_F(DesktopStartTest, WithoutADisplayQtIsNeverStarted) {
  if (RunCommand("command -v strace >/dev/null") != 0) GTEST_SKIP() << "no strace";
  std::string out;
  EXPECT_EQ(Run("", "/S /X /SRC:src /DST:dst", &out), 2) << out;
  EXPECT_NE(out.find("no display"), std::string::npos) << out;
  ASSERT_EQ(Run("", "/A /SRC:src /DST:dst", &out), 0) << out;
  EXPECT_EQ(ReadFile(dir_ / "dst/one.txt"), "1");

  const std::string trace = dir_ / "trace";
  ASSERT_EQ(RunCommand("cd '" + dir_.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u " +
                       "QT_QPA_PLATFORM QUILLMERE_HOME='" + (dir_ / "home") + "' strace -f -qq " +
                       "-e trace=openat -o '" + trace + "' " + QUILLMERE_EXECUTABLE +
                       " /A /SRC:src /DST:dst2 2>&1"),
            0);
  const std::string opened = ReadFile(trace);
  EXPECT_NE(opened.find("quillmere"), std::string::npos);
  EXPECT_EQ(opened.find("platforms/"), std::string::npos);
  EXPECT_EQ(opened.find("libqxcb"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "dst2/one.txt"), "1");
}

}  // namespace
}  // namespace quillmere::testing
