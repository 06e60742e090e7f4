/*
 * Tests how mail settings are read from and written to the registry store under SmtpSettingsKey.
 * It covers the defaults when nothing is stored, the range checks applied while reading numbers,
 * and what SaveSettings writes to the file, including its permission bits. Values are planted as
 * registry strings through Store and read back with LoadSettings into a fresh MailSettings.
 */
#include "mail/mail_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/registry.h"
#include "test_support/temp_dir.h"

namespace quillmere::mail {
namespace {

using testing::ReadFile;

class MailSettingsTest : public ::testing::Test {
 protected:
  void Store(const std::string& name, const std::string& value) {
    // Numbers are stored as text too, which is why the range cases below can hold values such as
    // "abc" and "2.5".
    platform::SetKeyValue(store_, SmtpSettingsKey(), name, value, platform::kRegString);
  }
  testing::TempDir dir_;
  // Declared after dir_ because members are built in declaration order, and the store's path comes
  // from dir_.
  platform::RegistryStore store_{dir_ / "quillmere.registry"};
};

TEST_F(MailSettingsTest, DefaultsWithoutAnyStoredValue) {
  MailSettings s;
  LoadSettings(store_, s);
  EXPECT_EQ(s.MailServer, "");
  EXPECT_EQ(s.ToAddress, "");
  EXPECT_EQ(s.Priority, 3);
  EXPECT_EQ(s.SMTPPort, 25);
  EXPECT_EQ(s.TimeOut, 30);
  EXPECT_EQ(s.Retries, 3);
  EXPECT_FALSE(s.RequiresAuth);
  EXPECT_FALSE(s.AllowPlaintextAuth);
  EXPECT_EQ(SmtpSettingsKey(), "Software\\Brackenfold\\Quillmere\\1\\SMTP");
}

TEST_F(MailSettingsTest, NumbersAreReadWithTheirRangeRules) {
  struct Case {
    const char* name;
    std::string stored;
    std::int32_t expected;
  };
  // Priority 0 and 7 fall back to 3 while 5 is kept; a port of 0, "abc" or 70000 gives 25 while
  // 40000 is kept; TimeOut -4 and 99999 give 30; Retries reads the leading 2 of "2.5", and 0 falls
  // back to 3.
  const Case cases[] = {
      {"Priority", "7", 3},         {"Priority", "5", 5},      {"Priority", "0", 3},
      {"SMTPPort", "0", 25},        {"SMTPPort", "abc", 25},   {"SMTPPort", "2525", 2525},
      {"SMTPPort", "40000", 40000}, {"SMTPPort", "70000", 25}, {"TimeOut", "-4", 30},
      {"TimeOut", "12", 12},        {"TimeOut", "99999", 30},  {"Retries", "2.5", 2},
      {"Retries", "0", 3}};
  // The store is shared by all cases, so each Store overwrites that name's earlier value; only the
  // named field is compared, so values left under other names do not matter.
  for (const Case& c : cases) {
    Store(c.name, c.stored);
    MailSettings s;
    LoadSettings(store_, s);
    const std::string name = c.name;
    const std::int32_t value = name == "Priority"   ? s.Priority
                               : name == "SMTPPort" ? s.SMTPPort
                               : name == "TimeOut"  ? s.TimeOut
                                                    : s.Retries;
    EXPECT_EQ(value, c.expected) << c.name << "=" << c.stored;
  }
}

TEST_F(MailSettingsTest, SaveWritesTextsAndTheScrambledPasswordOwnerOnly) {
  MailSettings s;
  LoadSettings(store_, s);
  s.MailServer = "mail.example.org";
  s.ToAddress = "a@example.org;b@example.org";
  s.Priority = 5;
  s.SMTPPort = 587;
  s.RequiresAuth = true;
  s.RelayUser = "relay";
  s.RelayPassword = "  correct horse battery staple  ";
  SaveSettings(store_, s);

  const std::string file = ReadFile(store_.path());
  // The flag is written as the text "True" under the name RequireAuth, and numbers are written as
  // quoted text.
  EXPECT_NE(file.find("\"RequireAuth\"=\"True\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"SMTPPort\"=\"587\""), std::string::npos);
  EXPECT_NE(file.find("\"Priority\"=\"5\""), std::string::npos);
  // No part of the password is readable in the file, and no Domain value is written.
  EXPECT_EQ(file.find("horse"), std::string::npos);
  EXPECT_EQ(file.find("\"Domain\""), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(store_.path().c_str(), &info), 0);
  // Only the owner may read or write the store file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  MailSettings loaded;
  LoadSettings(store_, loaded);
  EXPECT_EQ(loaded.MailServer, "mail.example.org");
  EXPECT_EQ(loaded.ToAddress, "a@example.org;b@example.org");
  EXPECT_EQ(loaded.Priority, 5);
  EXPECT_EQ(loaded.SMTPPort, 587);
  EXPECT_TRUE(loaded.RequiresAuth);
  // The password comes back without the outer spaces it was saved with.
  EXPECT_EQ(loaded.RelayPassword, "correct horse battery staple");

  s.RequiresAuth = false;
  SaveSettings(store_, s);
  // Turning the flag off writes "False".
  EXPECT_NE(ReadFile(store_.path()).find("\"RequireAuth\"=\"False\""), std::string::npos);
}

}  // namespace
}  // namespace quillmere::mail
