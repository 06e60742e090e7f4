#include "platform/registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "test_support/temp_dir.h"

namespace quillmere::platform {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  RegistryStore store_{dir_ / kRegistryFileName};
};

TEST_F(RegistryTest, ValuesRoundTripWithTheirKinds) {
  const std::string key = "Software\\Brackenfold\\Quillmere\\1\\SMTP";
  EXPECT_TRUE(std::holds_alternative<std::monostate>(QueryKeyValue(store_, key, "Host")));
  SetKeyValue(store_, key, "Host", std::string("abc"), kRegString);
  SetKeyValue(store_, key, "WithNul", std::string("abc\0", 4), kRegString);
  SetKeyValue(store_, key, "Port", std::int32_t{7}, kRegNumber);
  SetKeyValue(store_, key, "Odd", std::string("a \"quoted\"\\ line\r\nnext"), kRegString);
  SetKeyValue(store_, key, "Ignored", std::string("x"), 3);
  EXPECT_EQ(QueryKeyValue(store_, key, "host"), RegistryValue(std::string("abc")));
  EXPECT_EQ(QueryKeyValue(store_, key, "WithNul"), RegistryValue(std::string("abc")));
  EXPECT_EQ(QueryKeyValue(store_, key, "Port"), RegistryValue(std::int32_t{7}));
  EXPECT_EQ(QueryKeyValue(store_, key, "Odd"),
            RegistryValue(std::string("a \"quoted\"\\ line\r\nnext")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(QueryKeyValue(store_, key, "Ignored")));
  SetKeyValue(store_, "other", "n", std::int32_t{-1}, kRegNumber);
  EXPECT_EQ(QueryKeyValue(store_, "OTHER", "N"), RegistryValue(std::int32_t{-1}));
  const std::string text = testing::ReadFile(store_.path());
  EXPECT_NE(text.find("\"Port\"=dword:00000007"), std::string::npos) << text;
}

/// The permission bits of `path`; -1 when it is missing.
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The store holds the relay password: it is owner-only whatever the umask, and a store (or a
// temporary file left by a crash) that a user opened up is closed again by the next write.
TEST_F(RegistryTest, StoreIsOwnerOnlyWhateverTheUmaskAndEarlierModes) {
  const mode_t old_umask = ::umask(0);
  EXPECT_FALSE(SetKeyValue(store_, "k", "secret", std::string("s"), kRegString).failed());
  EXPECT_EQ(ModeOf(store_.path()), 0600);
  testing::WriteFile(store_.path() + ".new", "left by a crash");
  ::chmod((store_.path() + ".new").c_str(), 0666);
  ::chmod(store_.path().c_str(), 0644);
  EXPECT_FALSE(SetKeyValue(store_, "k", "secret", std::string("t"), kRegString).failed());
  ::umask(old_umask);
  EXPECT_EQ(ModeOf(store_.path()), 0600);
  EXPECT_EQ(ModeOf(store_.path() + ".new"), -1);
  EXPECT_EQ(QueryKeyValue(store_, "k", "secret"), RegistryValue(std::string("t")));
  RegistryValue value;
  EXPECT_EQ(QueryRegistryValue(RegistryKey{store_, "k"}, "missing", &value).number, ENOENT);
}

// A write that fails halfway (here the file-size limit, as a full disk would) leaves the old
// store exactly as it was, no temporary file, and says why.
TEST_F(RegistryTest, FailedRewriteLeavesTheOldStoreWhole) {
  ASSERT_FALSE(SetKeyValue(store_, "k", "kept", std::string("old"), kRegString).failed());
  const std::string before = testing::ReadFile(store_.path());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The limit and the ignored signal stay in this child.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const OsError error = SetKeyValue(store_, "k", "big", std::string(100000, 'b'), kRegString);
    ::_exit(error.number == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail with EFBIG";
  EXPECT_EQ(testing::ReadFile(store_.path()), before);
  EXPECT_FALSE(testing::Exists(store_.path() + ".new"));
}

TEST_F(RegistryTest, TwoWritingProcessesLoseNothing) {
  constexpr int kEach = 40;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const std::string who = child == 0 ? "child" : "parent";
  for (int i = 0; i < kEach; ++i) {
    SetKeyValue(store_, "k", who + std::to_string(i), std::int32_t{i}, kRegNumber);
  }
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (const std::string name : {"child", "parent"}) {
    for (int i = 0; i < kEach; ++i) {
      EXPECT_EQ(QueryKeyValue(store_, "k", name + std::to_string(i)),
                RegistryValue(std::int32_t{i}))
          << name << i;
    }
  }
}

}  // namespace
}  // namespace quillmere::platform
