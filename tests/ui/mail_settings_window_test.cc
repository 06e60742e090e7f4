/*
 * Checks MailSettingsWindow against a RegistryStore file under the test's home: the default values
 * of its controls, the authentication check box, storing at OK and loading in a new window,
 * refusing a password the store cannot keep, and test messages sent to SmtpTestServer. Controls
 * are found by object name, so these tests depend on the window's control names.
 * ShowMailSettingsWindow keeps a cancelled window with its typed texts until a send through
 * ReleasingMailer releases it. The store file exists only once something is stored, which several
 * tests check.
 */
#include "ui/mail_settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/mail_settings_form.h"
#include "platform/registry.h"
#include "test_support/context_fixture.h"
#include "test_support/smtp_test_server.h"
#include "ui/message_box.h"
#include "ui/pending_window_openers.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using quillmere::testing::Exists;
using quillmere::testing::ReadFile;
using quillmere::testing::SmtpTestServer;
using quillmere::testing::WaitFor;
using quillmere::testing::WhenModalOpens;

class MailSettingsWindowTest : public quillmere::testing::ContextTest {
 protected:
  template <typename Control>
  static Control* Find(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static QLineEdit* Box(const QWidget& window, const char* name) {
    return Find<QLineEdit>(window, name);
  }
  std::string Stored(const std::string& name) const {
    const platform::RegistryValue value =
        platform::QueryKeyValue(store_, mail::SmtpSettingsKey(), name);
    // get_if gives null when the value holds anything but a string, which shows as "(none)".
    const auto* text = std::get_if<std::string>(&value);
    return text == nullptr ? "(none)" : *text;
  }
  // Runs a test message from `window` and waits for its end; true when it was sent.
  static bool SendTest(MailSettingsWindow& window) {
    // The optional tells a finished but failed send from one that never finished.
    std::optional<bool> sent;
    QObject::connect(&window, &MailSettingsWindow::TestFinished, [&](bool ok) { sent = ok; });
    Find<QPushButton>(window, "cmdTest")->click();
    // Right after the click the send is still running and OK is disabled, so the send does not
    // block the click.
    EXPECT_TRUE(window.TestRunning());
    EXPECT_FALSE(Find<QPushButton>(window, "cmdOK")->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return sent.has_value(); }, 60000));
    // A send that does not finish within 60 seconds counts as not sent.
    return sent.value_or(false);
  }

  platform::RegistryStore store_{dir_ / "home/quillmere.registry"};
};

TEST_F(MailSettingsWindowTest, OpensWithTheDefaultsWhenNothingIsStored) {
  MailSettingsWindow window(*context_, store_);
  EXPECT_EQ(window.windowTitle(), "SMTP Settings");
  for (const char* name : {"txtTOName", "txtTOAddress", "txtFROMName", "txtFROMAddress",
                           "txtRecieptName", "txtRecieptAddress", "txtOrganization",
                           "txtMailServer", "txtRelayUser", "txtRelayPassword", "txtTLSCAFile"}) {
    EXPECT_EQ(Box(window, name)->text(), "") << name;
  }
  auto* priority = Find<QComboBox>(window, "cmbPriority");
  // Five priorities whose data runs opposite to their index: index 0, Very Low, holds 5, and
  // Normal holds 3.
  ASSERT_EQ(priority->count(), 5);
  EXPECT_EQ(priority->currentText(), "Normal");
  EXPECT_EQ(priority->currentData().toInt(), 3);
  EXPECT_EQ(priority->itemText(0), "Very Low");
  EXPECT_EQ(priority->itemData(0).toInt(), 5);
  EXPECT_FALSE(priority->isEditable());
  EXPECT_EQ(Box(window, "txtSMTPPort")->text(), "25");
  EXPECT_EQ(Box(window, "txtTimeOut")->text(), "30");
  EXPECT_EQ(Box(window, "txtRetries")->text(), "3");
  EXPECT_FALSE(Find<QCheckBox>(window, "chkUseAuth")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(window, "chkAllowPlaintextAuth")->isChecked());
  for (const char* name : {"txtRelayUser", "txtRelayPassword", "Label18", "Label19"}) {
    EXPECT_FALSE(Find<QWidget>(window, name)->isEnabled()) << name;
  }
  EXPECT_EQ(Box(window, "txtRelayPassword")->echoMode(), QLineEdit::Password);

  // The number boxes keep to digits.
  quillmere::testing::ShowAndActivate(window);
  QLineEdit* port = Box(window, "txtSMTPPort");
  port->setFocus();
  // The cursor goes to the end of the loaded "25", so typing "a8b7" keeps only 8 and 7, giving
  // "2587".
  port->end(false);
  QTest::keyClicks(port, "a8b7");
  EXPECT_EQ(port->text(), "2587");
  QTest::keyClick(port, Qt::Key_Backspace);
  EXPECT_EQ(port->text(), "258");
  window.close();
}

TEST_F(MailSettingsWindowTest, TheAuthenticationControlsFollowTheCheckBox) {
  MailSettingsWindow window(*context_, store_);
  quillmere::testing::ShowAndActivate(window);
  auto* use_auth = Find<QCheckBox>(window, "chkUseAuth");
  QLineEdit* user = Box(window, "txtRelayUser");
  // A disabled text box uses the window background as its base colour, and an enabled one does
  // not.
  const QColor window_background = window.palette().color(QPalette::Window);
  EXPECT_EQ(user->palette().color(QPalette::Base), window_background);

  // The click lands 6 pixels from the left, on the indicator, rather than at the centre of the
  // widget.
  QTest::mouseClick(use_auth, Qt::LeftButton, {}, QPoint(6, use_auth->height() / 2));
  ASSERT_TRUE(use_auth->isChecked());
  for (const char* name : {"txtRelayUser", "txtRelayPassword", "Label18", "Label19"}) {
    EXPECT_TRUE(Find<QWidget>(window, name)->isEnabled()) << name;
  }
  EXPECT_NE(user->palette().color(QPalette::Base), window_background);
  EXPECT_TRUE(Find<QPushButton>(window, "cmdOK")->hasFocus()) << "ApplyAuthState moves focus";
  // Only the four authentication controls follow it.
  EXPECT_TRUE(Box(window, "txtMailServer")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>(window, "chkAllowPlaintextAuth")->isEnabled());

  QTest::mouseClick(use_auth, Qt::LeftButton, {}, QPoint(6, use_auth->height() / 2));
  EXPECT_FALSE(user->isEnabled());
  EXPECT_FALSE(Find<QLabel>(window, "Label19")->isEnabled());
  window.close();
}

TEST_F(MailSettingsWindowTest, OkStoresWhatWasTypedAndANewWindowLoadsIt) {
  {
    MailSettingsWindow window(*context_, store_);
    Box(window, "txtTOName")->setText("Operations");
    Box(window, "txtTOAddress")->setText("ops@example.org;boss@example.org");
    Box(window, "txtFROMAddress")->setText("quillmere@example.org");
    Box(window, "txtRecieptAddress")->setText("receipts@example.org");
    Box(window, "txtOrganization")->setText("Brackenfold");
    // Index 3 shows Urgent and carries 2, which is what the store keeps.
    Find<QComboBox>(window, "cmbPriority")->setCurrentIndex(3);
    Box(window, "txtMailServer")->setText("mail.example.org");
    Box(window, "txtSMTPPort")->setText("587");
    // An emptied box leaves the value loaded into the window, the default 3.
    Box(window, "txtRetries")->setText("");
    Box(window, "txtTimeOut")->setText("45");
    Find<QCheckBox>(window, "chkUseAuth")->click();
    Box(window, "txtRelayUser")->setText("ops");
    Box(window, "txtRelayPassword")->setText("s3cret pass");
    Box(window, "txtTLSCAFile")->setText("/etc/ssl/our-ca.pem");
    Find<QPushButton>(window, "cmdOK")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Stored("Priority"), "2");
  EXPECT_EQ(Stored("SMTPPort"), "587");
  EXPECT_EQ(Stored("Retries"), "3") << "an empty box leaves the loaded value";
  EXPECT_EQ(Stored("RequireAuth"), "True");
  // The password is stored in another form, yet a new window shows it as typed.
  EXPECT_NE(Stored("RelayPassword"), "s3cret pass") << "stored scrambled";
  EXPECT_EQ(Stored("AllowPlaintextAuth"), "False");

  MailSettingsWindow again(*context_, store_);
  EXPECT_EQ(Box(again, "txtTOAddress")->text(), "ops@example.org;boss@example.org");
  EXPECT_EQ(Find<QComboBox>(again, "cmbPriority")->currentText(), "Urgent");
  EXPECT_EQ(Box(again, "txtSMTPPort")->text(), "587");
  EXPECT_EQ(Box(again, "txtTimeOut")->text(), "45");
  EXPECT_EQ(Box(again, "txtRelayPassword")->text(), "s3cret pass");
  EXPECT_EQ(Box(again, "txtTLSCAFile")->text(), "/etc/ssl/our-ca.pem");
  EXPECT_TRUE(Box(again, "txtRelayUser")->isEnabled());
}

// Regression: a password character outside the scramble alphabet was dropped on the way into
// the store, so the stored password silently differed from the typed one and every send
// failed to authenticate.
TEST_F(MailSettingsWindowTest, APasswordTheStoreCannotKeepIsRefusedAtOk) {
  MailSettingsWindow window(*context_, store_);
  quillmere::testing::ShowAndActivate(window);
  Find<QCheckBox>(window, "chkUseAuth")->click();
  Box(window, "txtRelayPassword")->setText("pa`ss");
  // OK answers the refusal box so the click returns with the window still open.
  MessageBox::SetNextAnswer(engine::kResultOk);
  Find<QPushButton>(window, "cmdOK")->click();
  ASSERT_TRUE(MessageBox::LastAnsweredQuestion().has_value());
  EXPECT_EQ(MessageBox::LastAnsweredQuestion()->prompt, app::PasswordRefusal("pa`ss"));
  EXPECT_TRUE(window.isVisible()) << "the window stays open to mend it";
  EXPECT_EQ(Stored("RelayPassword"), "(none)");
  // Nothing was written, so the store file was never created.
  EXPECT_FALSE(Exists(dir_ / "home/quillmere.registry"));

  // A quote is kept by the store, so OK now stores and closes, and LoadSettings gives back the
  // same text.
  Box(window, "txtRelayPassword")->setText("pa'ss");
  Find<QPushButton>(window, "cmdOK")->click();
  EXPECT_FALSE(window.isVisible());
  mail::MailSettings loaded;
  mail::LoadSettings(store_, loaded);
  EXPECT_EQ(loaded.RelayPassword, "pa'ss");
}

TEST_F(MailSettingsWindowTest, CancelKeepsTheTypedTextsUntilASendReleasesTheWindow) {
  // Seeds the store with a server name; the snapshot shows later that cancelling writes nothing.
  platform::SetKeyValue(store_, mail::SmtpSettingsKey(), "MailServer", std::string("stored.org"),
                        platform::kRegString);
  const std::string before = ReadFile(dir_ / "home/quillmere.registry");
  // Each call opens the window modally, records the server box's text as it opens, types a new
  // name and cancels.
  const auto type_and_cancel = [&](std::string* seen) {
    WhenModalOpens([seen](QWidget& modal) {
      auto* server = modal.findChild<QLineEdit*>(QStringLiteral("txtMailServer"));
      *seen = server->text().toStdString();
      server->setText("typed.org");
      modal.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    ShowMailSettingsWindow(nullptr, *context_, store_);
  };
  std::string first;
  std::string second;
  std::string third;
  type_and_cancel(&first);
  type_and_cancel(&second);
  EXPECT_EQ(first, "stored.org");
  EXPECT_EQ(second, "typed.org") << "Cancel keeps what was typed";
  EXPECT_EQ(ReadFile(dir_ / "home/quillmere.registry"), before) << "and stores nothing";

  // A send of the job's report releases the window: the next one loads the store.
  struct NoMail : engine::ReportMailer {
    bool Send(const std::string&, const std::string&) override { return false; }
  } no_mail;
  ReleasingMailer mailer(no_mail);
  mailer.Send("Synchronization Report", "body");
  type_and_cancel(&third);
  EXPECT_EQ(third, "stored.org");
  // Releasing at the end keeps the kept window from reaching other tests.
  ReleaseMailSettingsWindow();
}

TEST_F(MailSettingsWindowTest, SendsATestMessageThroughTheSettingsInTheWindow) {
  // Default options give a server without TLS or login on a free port, which is 0 when it failed
  // to start.
  SmtpTestServer server(dir_ / "smtp", {});
  ASSERT_GT(server.port(), 0);
  MailSettingsWindow window(*context_, store_);
  window.show();
  Box(window, "txtMailServer")->setText("127.0.0.1");
  Box(window, "txtSMTPPort")->setText(QString::number(server.port()));
  Box(window, "txtTOAddress")->setText("ops@example.org");
  Box(window, "txtFROMAddress")->setText("quillmere@example.org");
  Box(window, "txtTimeOut")->setText("10");

  EXPECT_TRUE(SendTest(window)) << window.TestStatusText();
  // Message(1) is the first message the server received.
  const std::string message = server.Message(1);
  EXPECT_NE(message.find("Subject: Quillmere test message"), std::string::npos) << message;
  EXPECT_NE(message.find("This is a test message"), std::string::npos);
  const std::string status = window.TestStatusText();
  EXPECT_NE(status.find("connecting..."), std::string::npos) << status;
  EXPECT_NE(status.find("Message sent."), std::string::npos) << status;
  EXPECT_NE(status.find("The test message was sent."), std::string::npos) << status;
  EXPECT_TRUE(Find<QPushButton>(window, "cmdOK")->isEnabled());
  // A test send neither stores the settings nor writes the day's log.
  EXPECT_FALSE(Exists(dir_ / "home/quillmere.registry")) << "a test stores nothing";
  EXPECT_EQ(DailyLogs(), "") << "nor writes the day's log";
  window.close();
}

TEST_F(MailSettingsWindowTest, ATestMessageUsesTheExtraCaFileAndTheLogin) {
  ASSERT_TRUE(quillmere::testing::MakeTestCertificate(dir_ / "tls", "IP:127.0.0.1"));
  SmtpTestServer::Options options;
  options.cert = dir_ / "tls/cert.pem";
  options.key = dir_ / "tls/key.pem";
  // The server asks for this user and password, which contains a space.
  options.auth = "ops:pa ss";
  SmtpTestServer server(dir_ / "smtp", options);
  ASSERT_GT(server.port(), 0);
  MailSettingsWindow window(*context_, store_);
  window.show();
  Box(window, "txtMailServer")->setText("127.0.0.1");
  Box(window, "txtSMTPPort")->setText(QString::number(server.port()));
  Box(window, "txtTOAddress")->setText("ops@example.org");
  Box(window, "txtFROMAddress")->setText("quillmere@example.org");
  // A single try keeps the failing first send short.
  Box(window, "txtRetries")->setText("1");
  Find<QCheckBox>(window, "chkUseAuth")->click();
  Box(window, "txtRelayUser")->setText("ops");
  Box(window, "txtRelayPassword")->setText("pa ss");

  EXPECT_FALSE(SendTest(window)) << "without the CA file the certificate is not trusted";
  EXPECT_NE(window.TestStatusText().find("TLS_ERR"), std::string::npos) << window.TestStatusText();

  // The same window now trusts the test certificate through the CA file, and the second send goes
  // through.
  Box(window, "txtTLSCAFile")->setText(QString::fromStdString(dir_ / "tls/cert.pem"));
  EXPECT_TRUE(SendTest(window)) << window.TestStatusText();
  EXPECT_NE(server.Message(1).find("Subject: Quillmere test message"), std::string::npos);
  window.close();
}

}  // namespace
}  // namespace quillmere::ui
