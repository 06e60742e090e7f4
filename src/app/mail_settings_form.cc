/*
 * Moves SMTP settings between the stored MailSettings and the text and choices of the settings
 * form. FormOfSettings fills the form, turning numbers into decimal text and the priority into a
 * list row. ApplyForm writes the form back; a number box changes its setting only when it holds
 * plain digits within range, otherwise the old value stays. PasswordRefusal checks a password
 * against the scramble alphabet before saving, and SaveFormSettings saves through
 * mail::SaveSettings and then writes TLSCAFile and AllowPlaintextAuth itself under the SMTP key.
 */
#include "app/mail_settings_form.h"

#include <optional>

#include "base/text.h"
#include "mail/scramble_text.h"
#include "platform/registry.h"

namespace quillmere::app {
namespace {

// A whole number of at most `highest`, written as decimal digits with blanks around them.
std::optional<int> BoxNumber(const std::string& text, int highest) {
  const std::string digits = base::TrimSpaces(text);
  // Nine digits at most keep value * 10 within int; " 25 " gives 25, while "+25", "-1" and "2 5"
  // are refused.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // E.g. 70000 against a limit of 65535 is refused.
  if (value > highest) return std::nullopt;
  return value;
}

template <typename Number>
void TakeNumber(const std::string& text, int highest, Number& member) {
  // Refused text leaves the member as it was.
  if (const std::optional<int> value = BoxNumber(text, highest)) {
    member = static_cast<Number>(*value);
  }
}

bool InAlphabet(const std::string& character) {
  // A character of more than one byte never matches, since the alphabet is compared byte by byte.
  if (character.size() != 1 || character[0] == '\0') return false;
  for (const char* c = mail::kScrambleAlphabet; *c != '\0'; ++c) {
    if (*c == character[0]) return true;
  }
  return false;
}

}  // namespace

const std::array<PriorityEntry, 5>& PriorityEntries() {
  // Row 0 is Very Low (5) down to row 4, Critical (1): the row is the list position, the value the
  // stored priority.
  static const std::array<PriorityEntry, 5> entries = {{
      {"Very Low", 5},
      {"Low", 4},
      {"Normal", 3},
      {"Urgent", 2},
      {"Critical", 1},
  }};
  return entries;
}

int PriorityIndexOf(int priority) {
  const auto& entries = PriorityEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].value == priority) return static_cast<int>(i);
  }
  // A stored priority outside 1 to 5 gives -1, a form with no row chosen.
  return -1;
}

MailSettingsForm FormOfSettings(const mail::MailSettings& s) {
  MailSettingsForm form;
  form.ToName = s.ToName;
  form.ToAddress = s.ToAddress;
  form.FromName = s.FromName;
  form.FromAddress = s.FromAddress;
  form.RecieptName = s.RecieptName;
  form.RecieptAddress = s.RecieptAddress;
  form.Organization = s.Organization;
  form.priority_index = PriorityIndexOf(s.Priority);
  form.MailServer = s.MailServer;
  form.SMTPPort = std::to_string(s.SMTPPort);
  form.Retries = std::to_string(s.Retries);
  form.TimeOut = std::to_string(s.TimeOut);
  form.RequiresAuth = s.RequiresAuth;
  form.RelayUser = s.RelayUser;
  form.RelayPassword = s.RelayPassword;
  form.TLSCAFile = s.TLSCAFile;
  form.AllowPlaintextAuth = s.AllowPlaintextAuth;
  return form;
}

void ApplyForm(const MailSettingsForm& form, mail::MailSettings& s) {
  s.MailServer = form.MailServer;
  s.FromName = form.FromName;
  s.FromAddress = form.FromAddress;
  s.ToName = form.ToName;
  s.ToAddress = form.ToAddress;
  s.RecieptName = form.RecieptName;
  s.RecieptAddress = form.RecieptAddress;
  s.Organization = form.Organization;
  s.RelayUser = form.RelayUser;
  s.RelayPassword = form.RelayPassword;
  const auto& entries = PriorityEntries();
  // A row of -1 or out of range keeps the stored priority.
  if (form.priority_index >= 0 && form.priority_index < static_cast<int>(entries.size())) {
    s.Priority =
        static_cast<std::int16_t>(entries[static_cast<std::size_t>(form.priority_index)].value);
  }
  // Ports above the 16-bit signed range are valid, so the port box takes every port number.
  TakeNumber(form.SMTPPort, 65535, s.SMTPPort);
  // The limit makes an entry above INT16_MAX a refusal instead of a value cast into the field.
  TakeNumber(form.TimeOut, INT16_MAX, s.TimeOut);
  TakeNumber(form.Retries, INT16_MAX, s.Retries);
  s.RequiresAuth = form.RequiresAuth;
  s.TLSCAFile = form.TLSCAFile;
  s.AllowPlaintextAuth = form.AllowPlaintextAuth;
}

std::string UnstorableCharacters(const std::string& password) {
  // The trimmed password is checked, so leading and trailing spaces are not judged.
  const std::string stored = base::TrimSpaces(password);
  std::string refused;
  for (std::size_t at = 0; at < stored.size();) {
    // One UTF-8 character: its lead byte and the continuation bytes after it.
    std::size_t end = at + 1;
    while (end < stored.size() && (static_cast<unsigned char>(stored[end]) & 0xC0) == 0x80) ++end;
    const std::string character = stored.substr(at, end - at);
    // Each refused character is reported once, in the order first met.
    if (!InAlphabet(character) && refused.find(character) == std::string::npos) {
      refused += character;
    }
    at = end;
  }
  return refused;
}

std::string PasswordRefusal(const std::string& password) {
  const std::string refused = UnstorableCharacters(password);
  // Empty means the password can be stored.
  if (refused.empty()) return {};
  return "The password cannot be stored: it holds " + base::Quoted(refused) +
         ", which the stored settings cannot keep, so every login with it would fail. "
         "Use letters, digits, spaces and the signs on the keyboard other than the backquote.";
}

void SaveFormSettings(const platform::RegistryStore& store, const mail::MailSettings& settings) {
  mail::SaveSettings(store, settings);
  const std::string key = mail::SmtpSettingsKey();
  // Both values are written as strings, the flag as "True" or "False".
  platform::SetKeyValue(store, key, "TLSCAFile", settings.TLSCAFile, platform::kRegString);
  platform::SetKeyValue(store, key, "AllowPlaintextAuth",
                        settings.AllowPlaintextAuth ? "True" : "False", platform::kRegString);
}

}  // namespace quillmere::app
