#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "app/mail_settings_form.h"
#include "engine/job_context.h"
#include "mail/mail_settings.h"
#include "platform/registry_store.h"
#include "ui/job_thread.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillmere::ui {

/// @brief The mail settings window ("SMTP Settings"): recipient, sender, read receipt,
/// organisation, priority and the server's settings, with the authentication boxes enabled
/// only while "Server Requires Authentication" is ticked, the extra CA file, the choice to
/// allow authentication without encryption, and Send Test Message, which mails a one-line test
/// through the settings as they stand in the window on a job thread of its own, showing its
/// status lines while the window stays live. OK saves (refusing a password the store cannot
/// keep) and hides; Cancel hides without saving, and the boxes keep what was typed until the
/// window is loaded again. The controls carry the names and tags of the settings window
/// (txtTOName ... cmdOK). GUI thread only.
class MailSettingsWindow : public QDialog {
  Q_OBJECT

 public:
  /// The window over `store`, owned by `owner` (the main window when nullptr), loaded: the
  /// stored settings are read into the boxes. Not shown yet.
  MailSettingsWindow(engine::JobContext& context, const platform::RegistryStore& store,
                     QWidget* owner = nullptr);
  /// A test send that still runs is left to finish with what it uses.
  ~MailSettingsWindow() override;

  /// The loaded settings as the last load or OK left them.
  const mail::MailSettings& Settings() const { return settings_; }
  /// What the controls hold now.
  app::MailSettingsForm Form() const;

  /// Enables the controls tagged for authentication as the check box says, then moves the
  /// focus to OK.
  void ApplyAuthState();
  /// OK: refuses a password the store cannot keep, with a message; otherwise saves and hides.
  void OkClicked();
  /// Starts the test message; nothing while one is on its way.
  void SendTestMessage();
  /// True while the test message is on its way.
  bool TestRunning() const { return test_ != nullptr; }
  /// The status lines of the test messages so far.
  std::string TestStatusText() const;

 Q_SIGNALS:
  /// A test message has been handled; `sent` when the server accepted it for every recipient.
  void TestFinished(bool sent);

 protected:
  void showEvent(QShowEvent* event) override;
  /// Escape and the window's close: Cancel, except while a test message is on its way.
  void reject() override;

 private:
  struct TestSend;

  void Build();
  void LoadSettings();
  void ShowForm(const app::MailSettingsForm& form);
  void TestSendEnded();
  void AppendStatus(const std::string& text);
  void SetBusy(bool busy);

  engine::JobContext& context_;
  const platform::RegistryStore& store_;
  mail::MailSettings settings_;
  std::unique_ptr<TestSend> test_;
  JobThread test_thread_;

  QLineEdit* to_name_ = nullptr;
  QLineEdit* to_address_ = nullptr;
  QLineEdit* from_name_ = nullptr;
  QLineEdit* from_address_ = nullptr;
  QLineEdit* reciept_name_ = nullptr;
  QLineEdit* reciept_address_ = nullptr;
  QLineEdit* organization_ = nullptr;
  QComboBox* priority_ = nullptr;
  QLineEdit* server_ = nullptr;
  QLineEdit* port_ = nullptr;
  QLineEdit* retries_ = nullptr;
  QLineEdit* timeout_ = nullptr;
  QCheckBox* use_auth_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* ca_file_ = nullptr;
  QCheckBox* plaintext_auth_ = nullptr;
  QLabel* plaintext_warning_ = nullptr;
  QPlainTextEdit* test_status_ = nullptr;
  QPushButton* test_button_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quillmere::ui
