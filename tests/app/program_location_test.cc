#include "app/program_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support/temp_dir.h"

namespace quillmere::app {
namespace {

using testing::ScopedEnv;

TEST(UserDataDirectoryTest, FollowsTheDesktopsDataHome) {
  const ScopedEnv home("HOME", "/home/ann");
  struct Case {
    const char* data_home;
    const char* expected;
  };
  for (const Case& c :
       {Case{"", "/home/ann/.local/share/quillmere"}, Case{"/data/ann", "/data/ann/quillmere"},
        Case{"/data/ann/", "/data/ann/quillmere"},
        // A relative value is invalid and ignored.
        Case{"relative/share", "/home/ann/.local/share/quillmere"}}) {
    const ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    EXPECT_EQ(UserDataDirectory(), c.expected) << c.data_home;
  }
}

// An installed copy lives in a directory its user cannot write: its logs go to the user's data
// directory instead, while a copy in a writable directory (a build tree) keeps them beside it.
TEST(ProgramDirectoryTest, AnInstalledCopyKeepsItsFilesWithTheUser) {
  const testing::TempDir dir;
  testing::MakeDirs(dir / "home");
  testing::MakeDirs(dir / "src");
  testing::WriteFile(dir / "src/a.txt", "a");
  const std::string as_user = testing::UnprivilegedPrefix(dir.path());
  if (as_user.empty()) GTEST_SKIP() << "needs root to run as another user";
  // Made after the hand-over: root's directory, which that user cannot write to.
  testing::MakeDirs(dir / "bin");
  ASSERT_EQ(testing::RunCommand("cp '" QUILLMERE_EXECUTABLE "' '" + (dir / "bin") + "/'"), 0);
  const std::string run = "cd '" + dir.path() + "' && env -i HOME='" + (dir / "home") + "' " +
                          as_user + "'" + (dir / "bin/quillmere") +
                          "' /A /S /X /L /SRC:src /DST:dst 2>&1";
  std::string out;
  ASSERT_EQ(testing::RunCommand(run, &out), 0) << out;
  EXPECT_EQ(testing::ReadFile(dir / "dst/a.txt"), "a");
  EXPECT_TRUE(testing::Exists(dir / "home/.local/share/quillmere/LOGS"));
  EXPECT_FALSE(testing::Exists(dir / "bin/LOGS"));
}

}  // namespace
}  // namespace quillmere::app
