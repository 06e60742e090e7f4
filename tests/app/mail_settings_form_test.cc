/*
 * Tests for the mail settings form. FormOfSettings turns MailSettings into text fields and a
 * priority list index. ApplyForm writes the fields back, keeping a member when its box does not
 * convert. UnstorableCharacters and PasswordRefusal check passwords. SaveFormSettings writes to a
 * registry store that LoadSettings reads back. The priority list runs from Very Low (value 5) to
 * Critical (value 1).
 */
#include "app/mail_settings_form.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "test_support/temp_dir.h"

namespace quillmere::app {
namespace {

// Reads one stored SMTP setting as text, and gives "(none)" when it is missing or not stored as a
// string.
std::string Stored(const platform::RegistryStore& store, const std::string& name) {
  const platform::RegistryValue value =
      platform::QueryKeyValue(store, mail::SmtpSettingsKey(), name);
  const auto* text = std::get_if<std::string>(&value);
  return text == nullptr ? "(none)" : *text;
}

TEST(MailSettingsFormTest, PriorityListAndItsValues) {
  const char* texts[] = {"Very Low", "Low", "Normal", "Urgent", "Critical"};
  const int values[] = {5, 4, 3, 2, 1};
  for (std::size_t i = 0; i < PriorityEntries().size(); ++i) {
    EXPECT_STREQ(PriorityEntries()[i].text, texts[i]);
    EXPECT_EQ(PriorityEntries()[i].value, values[i]);
    EXPECT_EQ(PriorityIndexOf(values[i]), static_cast<int>(i));
  }
  // Values outside 1 to 5 have no list entry and give -1.
  EXPECT_EQ(PriorityIndexOf(0), -1);
  EXPECT_EQ(PriorityIndexOf(6), -1);
}

TEST(MailSettingsFormTest, NumberBoxesThatDoNotConvertLeaveTheirMember) {
  struct Case {
    const char* label;
    std::string port, retries, timeout;
    std::int32_t want_port;
    std::int16_t want_retries, want_timeout;
  };
  // Boxes are read after trimming blanks. The port accepts 40000 but refuses 65536, so its limit
  // is 65535. Retries and time-out refuse 32768, the first value past the 16-bit signed range. A
  // minus sign or any non-digit refuses the box, and "0" converts.
  const Case cases[] = {
      {"plain numbers", "2525", "5", "45", 2525, 5, 45},
      {"empty boxes", "", "", "", 25, 3, 30},
      {"blanks around digits", " 587 ", " 2", "9 ", 587, 2, 9},
      {"ports above the 16-bit range", "40000", "4", "30", 40000, 4, 30},
      {"beyond the range", "65536", "32768", "99999", 25, 3, 30},
      {"not digits", "25a", "x", "-1", 25, 3, 30},
      {"zero converts", "0", "0", "0", 0, 0, 0},
  };
  for (const Case& c : cases) {
    mail::MailSettings settings;
    settings.SMTPPort = 25;
    settings.Retries = 3;
    settings.TimeOut = 30;
    settings.Priority = 3;
    MailSettingsForm form = FormOfSettings(settings);
    form.SMTPPort = c.port;
    form.Retries = c.retries;
    form.TimeOut = c.timeout;
    // An index of -1 means nothing is selected in the priority list, so the stored priority must
    // stay at 3.
    form.priority_index = -1;
    ApplyForm(form, settings);
    EXPECT_EQ(settings.SMTPPort, c.want_port) << c.label;
    EXPECT_EQ(settings.Retries, c.want_retries) << c.label;
    EXPECT_EQ(settings.TimeOut, c.want_timeout) << c.label;
    EXPECT_EQ(settings.Priority, 3) << "no selection keeps the priority";
  }
}

TEST(MailSettingsFormTest, FindsThePasswordCharactersTheStoreCannotKeep) {
  struct Case {
    std::string password;
    std::string refused;
  };
  // Spaces and keyboard signs other than the backquote pass. A backquote, a tab and non-ASCII
  // characters are returned, each once and in the order they first appear. For example, "ä"
  // appears twice but is listed once, before "€".
  const Case cases[] = {
      {"Secret-42!", ""},
      {" spaces inside count as characters ", ""},
      {"~!@#$%^&*()_+{}|:\"<>?[]\\;',./=", ""},
      {"back`quote", "`"},
      {"p\xC3\xA4ss\xC3\xA4w\xE2\x82\xAC", "\xC3\xA4\xE2\x82\xAC"},
      {"tab\there", "\t"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnstorableCharacters(c.password), c.refused) << c.password;
    // PasswordRefusal gives an empty text exactly when no character is refused.
    EXPECT_EQ(PasswordRefusal(c.password).empty(), c.refused.empty()) << c.password;
  }
  EXPECT_EQ(PasswordRefusal("a`b"),
            "The password cannot be stored: it holds \"`\", which the stored settings cannot "
            "keep, so every login with it would fail. Use letters, digits, spaces and the signs "
            "on the keyboard other than the backquote.");
}

TEST(MailSettingsFormTest, SavesTheWindowsValuesAndTheTwoExtraSettings) {
  testing::TempDir dir;
  const platform::RegistryStore store(dir / "quillmere.registry");
  mail::MailSettings settings;
  mail::LoadSettings(store, settings);
  MailSettingsForm form = FormOfSettings(settings);
  // Loaded from an empty store, the form shows priority index 2 (Normal, value 3) and port "25".
  EXPECT_EQ(form.priority_index, 2);
  EXPECT_EQ(form.SMTPPort, "25");
  form.MailServer = "mail.example.org";
  form.ToAddress = "ops@example.org;boss@example.org";
  // Index 4 is Critical, which is stored as priority "1".
  form.priority_index = 4;
  form.SMTPPort = "587";
  form.RequiresAuth = true;
  form.RelayUser = "ops";
  form.RelayPassword = " pass word ";
  form.TLSCAFile = "/etc/ssl/private-ca.pem";
  form.AllowPlaintextAuth = true;
  ApplyForm(form, settings);
  SaveFormSettings(store, settings);

  // Flags are stored as "True". Domain is not written by SaveFormSettings, so it reads back as
  // "(none)".
  EXPECT_EQ(Stored(store, "Priority"), "1");
  EXPECT_EQ(Stored(store, "SMTPPort"), "587");
  EXPECT_EQ(Stored(store, "RequireAuth"), "True");
  EXPECT_EQ(Stored(store, "TLSCAFile"), "/etc/ssl/private-ca.pem");
  EXPECT_EQ(Stored(store, "AllowPlaintextAuth"), "True");
  EXPECT_EQ(Stored(store, "Domain"), "(none)") << "never written";

  mail::MailSettings loaded;
  mail::LoadSettings(store, loaded);
  const MailSettingsForm again = FormOfSettings(loaded);
  EXPECT_EQ(again.MailServer, "mail.example.org");
  EXPECT_EQ(again.ToAddress, "ops@example.org;boss@example.org");
  EXPECT_EQ(again.priority_index, 4);
  // The password goes through the store and comes back without its leading and trailing spaces.
  EXPECT_EQ(again.RelayPassword, "pass word") << "stored without its outer spaces";
  EXPECT_TRUE(again.AllowPlaintextAuth);
  EXPECT_EQ(again.TLSCAFile, "/etc/ssl/private-ca.pem");
}

}  // namespace
}  // namespace quillmere::app
