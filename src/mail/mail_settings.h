#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/registry_store.h"

namespace quillmere::mail {

/// Where the mail settings are stored: one key per major version of the program.
std::string SmtpSettingsKey();

/// The stored mail settings, with the names the settings window and the store use.
struct MailSettings {
  std::string MailServer;
  std::string FromName;
  std::string FromAddress;
  std::string ToName;
  std::string ToAddress;  ///< several addresses are separated by ";"
  std::string RecieptName;
  std::string RecieptAddress;  ///< empty: no read receipt is asked for
  std::int16_t Priority = 0;   ///< 1 "Critical" ... 5 "Very Low"
  std::string Organization;
  std::string Domain;         ///< never written; the greeting uses the local domain
  std::int32_t SMTPPort = 0;  ///< 1..65535
  std::int16_t TimeOut = 0;   ///< seconds, for connecting and for each reply
  bool RequiresAuth = false;
  std::string RelayUser;
  std::string RelayPassword;  ///< in clear only in memory; stored scrambled
  std::int16_t Retries = 0;

  /// An extra trusted CA certificate file for the server's TLS certificate (administrators
  /// add it by hand; the settings window never writes it).
  std::string TLSCAFile;
  /// "True" lets AUTH LOGIN run over an unencrypted connection (for an old relay on a trusted
  /// network); added by hand, never written by the settings window.
  bool AllowPlaintextAuth = false;
};

/// Reads every stored value into `settings`, applying the defaults (priority 3, port 25,
/// time-out 30, retries 3). `after_doubling` paces the password's unscrambling.
void LoadSettings(const platform::RegistryStore& store, MailSettings& settings,
                  const std::function<void()>& after_doubling = {});

/// Writes the settings the window edits, each as a string; a failing write is skipped.
void SaveSettings(const platform::RegistryStore& store, const MailSettings& settings,
                  const std::function<void()>& after_doubling = {});

}  // namespace quillmere::mail
