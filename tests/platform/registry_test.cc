#include "platform/registry.h"

#include <gtest/gtest.h>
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
  EXPECT_EQ(QueryKeyValue(store_, key, "Odd"), RegistryValue(std::string("a \"quoted\"\\ line\r\nnext")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(QueryKeyValue(store_, key, "Ignored")));
  SetKeyValue(store_, "other", "n", std::int32_t{-1}, kRegNumber);
  EXPECT_EQ(QueryKeyValue(store_, "OTHER", "N"), RegistryValue(std::int32_t{-1}));
  const std::string text = testing::ReadFile(store_.path());
  EXPECT_NE(text.find("\"Port\"=dword:00000007"), std::string::npos) << text;
}

TEST_F(RegistryTest, FileIsOwnerOnlyAndNeverLeftHalfWritten) {
  SetKeyValue(store_, "k", "secret", std::string("s"), kRegString);
  struct stat st {};
  ASSERT_EQ(::stat(store_.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::chmod(store_.path().c_str(), 0600);
  SetKeyValue(store_, "k", "secret", std::string("t"), kRegString);
  ASSERT_EQ(::stat(store_.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(testing::Exists(store_.path() + ".new"));
  RegistryValue value;
  EXPECT_EQ(QueryRegistryValue(RegistryKey{store_, "k"}, "missing", &value).number, ENOENT);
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
      EXPECT_EQ(QueryKeyValue(store_, "k", name + std::to_string(i)), RegistryValue(std::int32_t{i}))
          << name << i;
    }
  }
}

}  // namespace
}  // namespace quillmere::platform
