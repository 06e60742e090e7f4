#pragma once

#include <array>
#include <string>

#include "mail/mail_settings.h"
#include "platform/registry_store.h"

namespace quillmere::app {

/// One entry of the priority list: its text and its item value.
struct PriorityEntry {
  const char* text;
  int value;
};

/// The priority list in list order: "Very Low" 5, "Low" 4, "Normal" 3, "Urgent" 2,
/// "Critical" 1.
const std::array<PriorityEntry, 5>& PriorityEntries();

/// The list index of the entry whose item value is `priority`; -1 when none has it.
int PriorityIndexOf(int priority);

/// What the mail settings window's controls hold.
struct MailSettingsForm {
  std::string ToName;
  std::string ToAddress;
  std::string FromName;
  std::string FromAddress;
  std::string RecieptName;
  std::string RecieptAddress;
  std::string Organization;
  int priority_index = -1;  ///< the selected priority entry; -1 none
  std::string MailServer;
  std::string SMTPPort;  ///< the digits-only boxes, as typed
  std::string Retries;
  std::string TimeOut;
  bool RequiresAuth = false;
  std::string RelayUser;
  std::string RelayPassword;
  std::string TLSCAFile;
  bool AllowPlaintextAuth = false;
};

/// The controls as loading fills them from `settings`: the numbers as decimal text, the
/// priority entry whose value equals Priority.
MailSettingsForm FormOfSettings(const mail::MailSettings& settings);

/// Copies the controls into `settings` as OK does. A number box whose text is not a whole
/// number in range (the port 0..65535, the others 0..32767; an empty box included), or a list
/// without a selection, leaves its member as it was. Domain is not touched.
void ApplyForm(const MailSettingsForm& form, mail::MailSettings& settings);

/// The characters of `password` (UTF-8) that the stored form cannot hold, each once, in the
/// order they first appear; leading and trailing spaces are not stored and do not count.
std::string UnstorableCharacters(const std::string& password);

/// Why OK refuses `password`: its stored form would lose the characters UnstorableCharacters
/// finds, so every later login would fail. Empty when it can be stored.
std::string PasswordRefusal(const std::string& password);

/// Writes `settings` as OK does: the window's values in their order (mail::SaveSettings), then
/// the extra CA file and whether authentication may go without encryption. A failing write is
/// skipped.
void SaveFormSettings(const platform::RegistryStore& store, const mail::MailSettings& settings);

/// The line that warns about authentication without encryption, shown while it is allowed.
inline constexpr const char* kPlaintextAuthWarning =
    "Warning: without encryption the user name and password cross the network readable by "
    "anyone on the way.";

}  // namespace quillmere::app
