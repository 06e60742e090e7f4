// The store as a user may leave it after editing it by hand.
#include "platform/registry_store.h"

#include <gtest/gtest.h>

#include "test_support/temp_dir.h"

namespace quillmere::platform {
namespace {

constexpr const char* kKey = "Software\\Brackenfold\\Quillmere\\1\\SMTP";

class RegistryStoreTest : public ::testing::Test {
 protected:
  /// The stored value; a store that cannot be read fails the test.
  RegistryValue Query(const std::string& key, const std::string& name) {
    RegistryValue value;
    const OsError error = store_.QueryValue(key, name, &value);
    EXPECT_FALSE(error.failed()) << error.text;
    return value;
  }

  testing::TempDir dir_;
  RegistryStore store_{dir_ / "quillmere.registry"};
};

bool IsEmpty(const RegistryValue& value) { return std::holds_alternative<std::monostate>(value); }

// A malformed line used to throw out of the parser and abort the program; now it reads as
// no value, and a rewrite for another value keeps it byte for byte where it was.
TEST_F(RegistryStoreTest, MalformedLinesAreKeptAsWrittenAndNeverThrow) {
  const std::vector<std::string> malformed = {
      "\"a\"=\"\\xZZ\"",
      "\"a\"=\"\\x4\"",
      "\"a\"=\"\\x",
      "\"a\"=dword:",
      "\"a\"=dword:100000000",
      "\"a\"=dword:FFFFFFFFFFFFFFFFFFFFFFFFFFFF",
      "\"a\"=dword:-1",
      "\"a\"=dword:12G4",
      "\"a\"=dword:0x10",
      "\"a\"=\"unterminated",
      "\"a\"=\"text\" and more",
      "\"a\"=\"ends in a backslash\\",
      "\"a\"=\"\\q\"",
      "\"a\"=",
      "\"a\"",
      "\"a",
      "\"a\"=hex:00,01",
      "a=\"b\"",
      "[",
      "[]",
      std::string("\"a\"=\"\0", 6),
      "\xFF\xFE\"a\"=\"b\"",
  };
  for (const std::string& line : malformed) {
    const std::string before = std::string("; edited by hand\n[") + kKey +
                               "]\n\"Before\"=\"1\"\n\"After\"=dword:00000002\n";
    const std::string after = line + "\n\n[Other]\n\"x\"=\"y\"\n";
    testing::WriteFile(store_.path(), before + after);

    EXPECT_TRUE(IsEmpty(Query(kKey, "a"))) << line;
    EXPECT_EQ(Query(kKey, "Before"), RegistryValue(std::string("1"))) << line;
    EXPECT_EQ(Query(kKey, "After"), RegistryValue(std::int32_t{2})) << line;
    EXPECT_EQ(Query("Other", "x"), RegistryValue(std::string("y"))) << line;

    ASSERT_FALSE(store_.SetValue(kKey, "New", std::string("v")).failed()) << line;
    EXPECT_EQ(testing::ReadFile(store_.path()), before + "\"New\"=\"v\"\n" + after) << line;

    // Storing the value the broken line meant adds a readable line and still keeps the edit.
    ASSERT_FALSE(store_.SetValue(kKey, "a", std::int32_t{5}).failed()) << line;
    EXPECT_EQ(Query(kKey, "a"), RegistryValue(std::int32_t{5})) << line;
    EXPECT_NE(testing::ReadFile(store_.path()).find("\n" + line + "\n"), std::string::npos) << line;
  }
}

// A broken header must not lend its values to the key above it.
TEST_F(RegistryStoreTest, ValuesBelowABrokenHeaderBelongToNoKey) {
  testing::WriteFile(store_.path(), "[k]\n\"a\"=\"1\"\n[other\n\"b\"=\"2\"\n");
  EXPECT_TRUE(IsEmpty(Query("k", "b")));
  ASSERT_FALSE(store_.SetValue("k", "c", std::string("3")).failed());
  EXPECT_EQ(testing::ReadFile(store_.path()),
            "[k]\n\"a\"=\"1\"\n\"c\"=\"3\"\n[other\n\"b\"=\"2\"\n");
  EXPECT_EQ(Query("k", "c"), RegistryValue(std::string("3")));
}

// A store with CR LF line ends used to be unreadable (no key matched) and a rewrite dropped
// every value in it.
TEST_F(RegistryStoreTest, CrLfStoreIsReadAndKeptOnRewrite) {
  const std::string original = std::string("; Quillmere settings\r\n\r\n[") + kKey +
                               "]\r\n"
                               "\"MailServer\"=\"mail.example.org\"\r\n"
                               "\"SMTPPort\" = \"587\"  \r\n"
                               "\"Retries\"=dword:00000003\r\n"
                               "\"ToAddress\"=\"a@example.org;b@example.org\"";
  testing::WriteFile(store_.path(), original);
  EXPECT_EQ(Query(kKey, "mailserver"), RegistryValue(std::string("mail.example.org")));
  EXPECT_EQ(Query(kKey, "SMTPPort"), RegistryValue(std::string("587")));
  EXPECT_EQ(Query(kKey, "Retries"), RegistryValue(std::int32_t{3}));
  EXPECT_EQ(Query(kKey, "ToAddress"), RegistryValue(std::string("a@example.org;b@example.org")));

  // A value in another key is added at the end, in the file's own line ends.
  ASSERT_FALSE(store_.SetValue("Events", "TypesSupported", std::int32_t{7}).failed());
  const std::string added = "\r\n\r\n[Events]\r\n\"TypesSupported\"=dword:00000007\r\n";
  EXPECT_EQ(testing::ReadFile(store_.path()), original + added);

  // A changed value is rewritten in place; its neighbours stay as they were.
  ASSERT_FALSE(store_.SetValue(kKey, "smtpport", std::string("25")).failed());
  std::string expected = original + added;
  expected.replace(expected.find("\"SMTPPort\" = \"587\"  "), 20, "\"SMTPPort\"=\"25\"");
  EXPECT_EQ(testing::ReadFile(store_.path()), expected);
  EXPECT_EQ(Query(kKey, "MailServer"), RegistryValue(std::string("mail.example.org")));
}

TEST_F(RegistryStoreTest, NewStoreStartsWithItsHeaderComment) {
  ASSERT_FALSE(store_.CreateKey("k").failed());
  ASSERT_FALSE(store_.SetValue("k", "n", std::string("a\"b\\c\x01")).failed());
  ASSERT_FALSE(store_.CreateKey("K").failed());
  EXPECT_EQ(testing::ReadFile(store_.path()),
            "; Quillmere settings. Edit only while Quillmere is not running.\n\n[k]\n"
            "\"n\"=\"a\\\"b\\\\c\\x01\"\n");
  EXPECT_EQ(Query("k", "N"), RegistryValue(std::string("a\"b\\c\x01")));
}

}  // namespace
}  // namespace quillmere::platform
