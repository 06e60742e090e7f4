#pragma once

#include <string>

#include "engine/job_context.h"
#include "mail/host_info.h"
#include "mail/mail_settings.h"
#include "mail/message_composition.h"
#include "mail/time_zone_record.h"
#include "platform/registry_store.h"
#include "platform/tcp_connection.h"

namespace quillmere::mail {

/// Mails a text to every configured recipient over SMTP, reporting every step as a log line.
/// The conversation runs on the calling thread; its waits poll the connection every 100 ms and
/// let the user interface handle its events in between.
class SMTPClient : public engine::ReportMailer {
 public:
  /// `store` holds the settings; `host_source` overrides where the local domain is read from.
  SMTPClient(engine::JobContext& context, const platform::RegistryStore& store,
             HostInfo::LocationSource host_source = {});

  /// Sets Subject and Message, then sends.
  bool Send(const std::string& subject, const std::string& body) override;
  /// Sends Message with Subject to every address of ToAddress; returns when all are handled.
  /// True when every recipient's message was accepted.
  bool Send();
  /// Stops the send in progress and every further attempt and recipient.
  void AbortSend();

  /// Reads the stored settings now, as opening the settings window does.
  void LoadStoredSettings();
  /// Writes the settings as the settings window's OK button does.
  void SaveStoredSettings();

  MailSettings settings;
  MessageContent content;  ///< Subject, Message, Attachments, SendAsHTML
  bool DeleteAfterSend = false;
  bool Abort = false;

 private:
  void INIT();
  /// True when the server accepted the message for `address`.
  bool SendToRecipient(const std::string& address);
  void SendText(const std::string& text);
  void WaitForReply(const std::string& code);
  void PauseSeconds(int seconds);
  void UpgradeToTls();
  void AuthLogin();
  void HandleReply(const std::string& text);
  void DeleteAttachments();
  /// One poll: lets the interface run, then handles what the connection reports. A reply line
  /// longer than a server may send ends the attempt and closes the connection.
  void PollOnce();
  void Report(const std::string& text);
  /// Reports a failure of the connection and aborts the attempt.
  void ReportSocketError(const platform::OsError& error);
  void PaceKeyDoubling();

  engine::JobContext& context_;
  const platform::RegistryStore& store_;
  HostInfo host_info_;
  TimeZoneRecord time_zone_;
  platform::TcpConnection socket_;
  PreparedMessage prepared_;
  bool settings_loaded_ = false;
  bool Prepared = false;
  bool AbortRequested = false;
  bool Delivered = false;
  bool start_tls_offered_ = false;
  std::string ReplyBuffer;
  std::string partial_line_;  ///< received bytes after the last complete line
  std::string AuthCapability;
};

}  // namespace quillmere::mail
