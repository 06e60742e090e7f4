/*
 * Loads and saves the mail settings in the registry store under SmtpSettingsKey. Every value is
 * first read as text, with a stored 32-bit number turned into decimal text. Numbers are then
 * parsed and clamped to their defaults, and flags are compared against "TRUE". The relay password
 * passes through ScrambleText: it is unscrambled on load and scrambled on save, with
 * after_doubling forwarded to pace the key doubling. Saving writes each edited field as a string
 * value and leaves Domain, TLSCAFile and AllowPlaintextAuth untouched.
 */
#include "mail/mail_settings.h"

#include <cmath>

#include "base/numeric_text.h"
#include "base/program_version.h"
#include "base/text.h"
#include "mail/scramble_text.h"
#include "platform/registry.h"

namespace quillmere::mail {
namespace {

std::string ReadText(const platform::RegistryStore& store, const std::string& key,
                     const char* name) {
  const platform::RegistryValue value = platform::QueryKeyValue(store, key, name);
  // A string is returned as it is and a 32-bit number as decimal text; any other alternative gives
  // "".
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return "";
}

/// Reads a number; a value outside the 16-bit range leaves `member` as it was, and a value
/// below `lowest` (or above `highest`) takes `fallback`.
void ReadNumber(const platform::RegistryStore& store, const std::string& key, const char* name,
                std::int16_t& member, std::int16_t lowest, std::int16_t highest,
                std::int16_t fallback) {
  if (const auto number = base::LeadingNumberAsInt16(ReadText(store, key, name))) {
    member = *number;
  }
  // Example: a stored "7" for Priority parses to 7, which is above 5, so it becomes 3. An
  // unparsable value leaves the member unchanged, and a fresh member of 0 then falls to the
  // fallback.
  if (member < lowest || member > highest) member = fallback;
}

/// Ports above the 16-bit signed range are valid, so the port is read as a 32-bit number.
void ReadPort(const platform::RegistryStore& store, const std::string& key, std::int32_t& port) {
  // Example: "587" gives 587; "0", "70000" or a fraction that rounds outside 1..65535 gives 25.
  const double number = std::nearbyint(base::LeadingNumber(ReadText(store, key, "SMTPPort")));
  port = number >= 1 && number <= 65535 ? static_cast<std::int32_t>(number) : 25;
}

bool ReadFlag(const platform::RegistryStore& store, const std::string& key, const char* name) {
  // " true " and "True" both match; any other text, including an empty one, reads as false.
  return base::ToUpper(base::TrimSpaces(ReadText(store, key, name))) == "TRUE";
}

}  // namespace

std::string SmtpSettingsKey() {
  return std::string("Software\\Brackenfold\\") + base::kProductName + "\\" +
         std::to_string(base::kVersionMajor) + "\\SMTP";
}

void LoadSettings(const platform::RegistryStore& store, MailSettings& s,
                  const std::function<void()>& after_doubling) {
  const std::string key = SmtpSettingsKey();
  // With kMax as the upper limit, TimeOut and Retries accept any positive 16-bit value.
  constexpr std::int16_t kMax = INT16_MAX;
  s.MailServer = ReadText(store, key, "MailServer");
  s.FromName = ReadText(store, key, "FromName");
  s.FromAddress = ReadText(store, key, "FromAddress");
  s.ToName = ReadText(store, key, "ToName");
  s.ToAddress = ReadText(store, key, "ToAddress");
  s.RecieptName = ReadText(store, key, "RecieptName");
  s.RecieptAddress = ReadText(store, key, "RecieptAddress");
  ReadNumber(store, key, "Priority", s.Priority, 1, 5, 3);
  s.Organization = ReadText(store, key, "Organization");
  s.Domain = ReadText(store, key, "Domain");
  ReadPort(store, key, s.SMTPPort);
  ReadNumber(store, key, "TimeOut", s.TimeOut, 1, kMax, 30);
  s.RelayUser = ReadText(store, key, "RelayUser");
  // Passing true unscrambles the stored text into the in-memory clear password.
  s.RelayPassword =
      ScrambleText(ReadText(store, key, "RelayPassword"), kPasswordKey, true, after_doubling);
  ReadNumber(store, key, "Retries", s.Retries, 1, kMax, 3);
  s.RequiresAuth = ReadFlag(store, key, "RequireAuth");
  s.TLSCAFile = ReadText(store, key, "TLSCAFile");
  s.AllowPlaintextAuth = ReadFlag(store, key, "AllowPlaintextAuth");
}

void SaveSettings(const platform::RegistryStore& store, const MailSettings& s,
                  const std::function<void()>& after_doubling) {
  const std::string key = SmtpSettingsKey();
  const auto write = [&](const char* name, const std::string& text) {
    platform::SetKeyValue(store, key, name, text, platform::kRegString);
  };
  write("MailServer", s.MailServer);
  write("FromName", s.FromName);
  write("FromAddress", s.FromAddress);
  write("ToName", s.ToName);
  write("ToAddress", s.ToAddress);
  write("RecieptName", s.RecieptName);
  write("RecieptAddress", s.RecieptAddress);
  // Numbers are saved as decimal strings, which ReadText returns unchanged on the next load.
  write("Priority", std::to_string(s.Priority));
  write("Organization", s.Organization);
  write("SMTPPort", std::to_string(s.SMTPPort));
  write("TimeOut", std::to_string(s.TimeOut));
  write("RelayUser", s.RelayUser);
  write("RelayPassword", ScrambleText(s.RelayPassword, kPasswordKey, false, after_doubling));
  write("Retries", std::to_string(s.Retries));
  // Written as "True" or "False", which ReadFlag reads back because its compare ignores case.
  write("RequireAuth", s.RequiresAuth ? "True" : "False");
}

}  // namespace quillmere::mail
