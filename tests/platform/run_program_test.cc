#include "platform/run_program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "test_support/temp_dir.h"

namespace quillmere::platform {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(RunProgramTest, FeedsInputAndCapturesOutputErrorAndStatus) {
  ProgramResult result;
  const OsError error = RunProgram({"/bin/sh", "-c", "cat; printf 'to error' >&2; exit 3"},
                                   "line one\nline two", 5000, &result);
  EXPECT_FALSE(error.failed()) << error.text;
  EXPECT_EQ(result.output, "line one\nline two");
  EXPECT_EQ(result.error_output, "to error");
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.signal_number, 0);
}

// Input and output far beyond a pipe's buffer in both directions at once: a caller that wrote
// all input before reading would wait forever on a program that writes as it reads.
TEST(RunProgramTest, LargeInputAndOutputDoNotBlockEachOther) {
  std::string input;
  for (int i = 0; input.size() < (4u << 20); ++i) input += "line " + std::to_string(i) + "\n";
  ProgramResult result;
  ASSERT_FALSE(RunProgram({"cat"}, input, 30000, &result).failed());
  EXPECT_EQ(result.output.size(), input.size());
  EXPECT_TRUE(result.output == input);
  EXPECT_EQ(result.exit_status, 0);
}

// A program that ends without reading its input must not take the caller down with SIGPIPE.
TEST(RunProgramTest, ProgramThatIgnoresItsInputIsNoFailure) {
  ProgramResult result;
  const OsError error = RunProgram({"true"}, std::string(1 << 20, 'x'), 5000, &result);
  EXPECT_FALSE(error.failed()) << error.text;
  EXPECT_EQ(result.exit_status, 0);
}

TEST(RunProgramTest, ProgramThatCannotStartFailsWithExecError) {
  ProgramResult result;
  EXPECT_EQ(RunProgram({"/nonexistent/program"}, "", 5000, &result).number, ENOENT);
  EXPECT_EQ(RunProgram({}, "", 5000, &result).number, EINVAL);
}

TEST(RunProgramTest, ProgramEndedBySignalReportsIt) {
  ProgramResult result;
  ASSERT_FALSE(RunProgram({"/bin/sh", "-c", "kill -TERM $$"}, "", 5000, &result).failed());
  EXPECT_EQ(result.signal_number, SIGTERM);
  EXPECT_EQ(result.exit_status, -1);
}

// A program that hangs is killed at the time-out together with what it started in the
// background, even though the background child still holds the output pipe open.
TEST(RunProgramTest, TimeOutKillsTheWholeGroup) {
  TempDir dir;
  const std::string pid_file = dir / "pid";
  ProgramResult result;
  const OsError error =
      RunProgram({"/bin/sh", "-c", "sleep 60 & echo $! > '" + pid_file + "'; echo started; wait"},
                 "", 500, &result);
  EXPECT_EQ(error.number, ETIMEDOUT);
  EXPECT_EQ(result.output, "started\n");
  const pid_t background = static_cast<pid_t>(std::stol(ReadFile(pid_file)));
  // The killed sleep may linger a moment as a zombie of init; it must not be running.
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    const std::string state = ReadFile("/proc/" + std::to_string(background) + "/stat");
    gone = state.empty() || state.find(") Z") != std::string::npos;
    if (!gone) ::usleep(20000);
  }
  EXPECT_TRUE(gone) << "background child " << background << " survived the time-out";
}

}  // namespace
}  // namespace quillmere::platform
