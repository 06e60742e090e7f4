/*
 * Checks the help window's list of switches and its update check against a real HTTPS server.
 * VersionServer starts a Python script as a child process, reads the port the script prints as its
 * first line, and kills the process when it goes out of scope. HelpWindowTest builds windows that
 * ask that server, trust the test certificate and record the addresses they would open instead of
 * opening them. Check clicks Version and runs events until CheckFinished arrives.
 * MessageBox::SetNextAnswer answers a question without showing a box, and WhenModalOpens handles
 * any box that is shown for real.
 */
#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/switch_table.h"
#include "app/update_check.h"
#include "test_support/context_fixture.h"
#include "test_support/smtp_test_server.h"
#include "ui/message_box.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using quillmere::testing::ReadFile;
using quillmere::testing::WaitFor;
using quillmere::testing::WhenModalOpens;
using quillmere::testing::WriteFile;

// tests/ui/version_server.py on a free loopback port: HTTPS with the test's certificate,
// answering every request with `body`, or (silent) never answering at all.
class VersionServer {
 public:
  // Writes the body file and an empty log before starting the script, so the script finds both;
  // the non-silent server also needs the certificate the fixture made in directory/tls.
  VersionServer(const std::string& directory, const std::string& body, bool silent = false)
      : log_(directory + "/requests.log") {
    WriteFile(directory + "/body", body);
    // Emptying the log matters because every case of the table test reuses the same directory, and
    // Requests must show only this server's requests.
    WriteFile(log_, "");
    // The script path is joined from the source directory macro by adjacent string literals at
    // compile time.
    QStringList args = {QString::fromLatin1(QUILLMERE_TEST_SOURCE_DIR "/ui/version_server.py")};
    if (silent) {
      // A silent server gets no certificate, body or log, so it never answers and Requests stays
      // the empty file written above.
      args << "--silent";
    } else {
      args << "--cert" << QString::fromStdString(directory + "/tls/cert.pem") << "--key"
           << QString::fromStdString(directory + "/tls/key.pem") << "--body"
           << QString::fromStdString(directory + "/body") << "--log"
           << QString::fromStdString(log_);
    }
    process_.start(QStringLiteral("/usr/bin/python3"), args);
    // Each waitForReadyRead blocks up to 20 seconds; the loop also ends when it returns false, and
    // then readLine yields nothing and the port becomes 0.
    while (!process_.canReadLine() && process_.waitForReadyRead(20000)) {
    }
    // The script's first output line is its port number; trimmed drops the line ending before
    // toInt.
    port_ = process_.readLine().trimmed().toInt();
  }
  ~VersionServer() {
    // Waiting after the kill lets the process end before the QProcess member is destroyed.
    process_.kill();
    process_.waitForFinished();
  }

  // The path here is the one the request log is expected to show in
  // JudgesTheAnswerOfARealHttpsServer.
  std::string Address() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/product/version.ini";
  }
  std::string Requests() const { return ReadFile(log_); }

 private:
  std::string log_;
  QProcess process_;
  int port_ = 0;
};

class HelpWindowTest : public quillmere::testing::ContextTest {
 protected:
  HelpWindowTest() {
    EXPECT_TRUE(quillmere::testing::MakeTestCertificate(dir_ / "tls", "IP:127.0.0.1"));
  }

  // A window that checks at `server` trusting the test's certificate, and remembers what it
  // would open.
  std::unique_ptr<HelpWindow> NewWindow(const std::string& address, int timeout_ms = 20000,
                                        bool trust_test_certificate = true) {
    UpdateSource source;
    source.address = address;
    // With an empty ca_file the self-made certificate has no trust, which
    // AnUntrustedCertificateIsAFailure relies on.
    source.ca_file = trust_test_certificate ? dir_ / "tls/cert.pem" : "";
    source.timeout_ms = timeout_ms;
    auto window = std::make_unique<HelpWindow>(*context_, nullptr, source);
    // Recording replaces the desktop's opener, so no browser starts; the table test clears opened_
    // for each case.
    window->SetAddressOpener([this](const std::string& address) { opened_.push_back(address); });
    return window;
  }

  // Presses Version and lets events run until the check has ended.
  static bool Check(HelpWindow& window) {
    bool finished = false;
    // Connecting before the click catches a check that finishes quickly.
    const QMetaObject::Connection connection =
        QObject::connect(&window, &HelpWindow::CheckFinished, [&] { finished = true; });
    window.VersionButton()->click();
    // False when 30 seconds pass without CheckFinished.
    const bool ended = WaitFor([&] { return finished; }, 30000);
    // The lambda holds a reference to the local flag, and the window outlives this call, so the
    // connection must not survive it.
    QObject::disconnect(connection);
    return ended;
  }

  std::vector<std::string> opened_;
};

TEST_F(HelpWindowTest, ShowsTheSwitchesUnderItsCaption) {
  HelpWindow window(*context_);
  EXPECT_EQ(window.windowTitle(), "CommandLine Switches - Quillmere v1.5.1");
  // All 31 lines of SwitchHelpLines are compared in order, the last being the profile switch.
  ASSERT_EQ(window.SwitchList()->count(), 31);
  const std::vector<std::string>& lines = app::SwitchHelpLines();
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(window.SwitchList()->item(i)->text().toStdString(),
              lines[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(window.SwitchList()->item(30)->text(), "/P:[profile]       Load a saved profile");
  EXPECT_TRUE(QFontInfo(window.SwitchList()->font()).fixedPitch());
  EXPECT_EQ(window.SwitchList()->palette().color(QPalette::Base), QColor(0xE0E0E0));

  quillmere::testing::ShowAndActivate(window);
  // Visibility of the scroll bar only means something once the window is shown, hence the show
  // above.
  EXPECT_FALSE(window.SwitchList()->horizontalScrollBar()->isVisible()) << "the longest line fits";
  // Return on the window goes to the default button, OK, so the dialog is accepted.
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible()) << "Enter presses OK";
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(HelpWindowTest, JudgesTheAnswerOfARealHttpsServer) {
  const std::string download = "https://brackenfold.example/get/quillmere-1.6.0.tar.gz";
  struct Case {
    const char* label;
    std::string body;
    int answer;
    std::string prompt;
    std::vector<std::string> opened;
  };
  // The question built for the running 1.5.1 and the offered 1.6.0; the window caption above shows
  // the same running version.
  const std::string newer_question = app::UpdateQuestion("1.5.1", "1.6.0");
  const Case cases[] = {
      {"the same version",
       "[APPVERSION]\r\nquillmere=1.5.1\r\n[APPDOWNLOAD]\r\nquillmere=" + download + "\r\n",
       1,
       app::kMostRecentVersion,
       {}},
      // Regression: "1.05.1" differed as text and was offered as an update.
      {"the same version with a leading zero",
       "[APPVERSION]\r\nquillmere=1.05.1\r\n",
       1,
       app::kMostRecentVersion,
       {}},
      // Regression: any difference counted, so an older release was offered.
      {"an older version", "[APPVERSION]\r\nquillmere=1.4.0\r\n", 1, app::kMostRecentVersion, {}},
      {"a newer version, declined",
       "[APPVERSION]\r\nquillmere=1.6.0\r\n[APPDOWNLOAD]\r\nquillmere=" + download + "\r\n",
       engine::kResultNo,
       newer_question,
       {}},
      {"a newer version, taken",
       "[APPVERSION]\r\nquillmere=1.6.0\r\n[APPDOWNLOAD]\r\nquillmere=" + download + "\r\n",
       engine::kResultYes,
       newer_question,
       {download}},
      {"a newer version without a download address",
       "[APPVERSION]\r\nquillmere=1.6.0\r\n",
       engine::kResultYes,
       newer_question,
       {}},
      // Regression: a missing key offered an update with an empty version.
      {"no key for this program",
       "[APPVERSION]\r\notherproduct=9.0.0\r\n",
       1,
       app::kNoVersionInformation,
       {}},
      {"no version section", "<html>Not here</html>\n", 1, app::kNoVersionInformation, {}},
      {"the section in another case",
       "[appversion]\r\nquillmere=1.6.0\r\n",
       1,
       app::kNoVersionInformation,
       {}},
  };
  // Each case gets its own server, window and answer; answer is what SetNextAnswer gives the first
  // box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VersionServer server(dir_.path(), c.body);
    std::unique_ptr<HelpWindow> window = NewWindow(server.Address());
    opened_.clear();
    std::string second_box;
    // When yes is chosen but nothing is to be opened, a second box follows the question; it is
    // shown for real, so its prompt is read and its first button clicked.
    if (c.opened.empty() && c.answer == engine::kResultYes) {
      // Without a download address the refusal follows the question.
      WhenModalOpens([&](QWidget& modal) {
        second_box = static_cast<MessageBox&>(modal).PromptLabel()->text().toStdString();
        static_cast<MessageBox&>(modal).Button(0)->click();
      });
    }
    MessageBox::SetNextAnswer(c.answer);
    ASSERT_TRUE(Check(*window));
    ASSERT_TRUE(MessageBox::LastAnsweredQuestion().has_value());
    EXPECT_EQ(MessageBox::LastAnsweredQuestion()->prompt, c.prompt);
    // Caption and Yes/No flags are only checked for the update question, not for the notices.
    if (c.prompt == newer_question) {
      EXPECT_EQ(MessageBox::LastAnsweredQuestion()->caption, "Update available.");
      EXPECT_EQ(MessageBox::LastAnsweredQuestion()->flags, engine::kYesNo);
    }
    EXPECT_EQ(opened_, c.opened);
    if (!second_box.empty()) {
      EXPECT_EQ(second_box, app::RefusedAddressText(""));
    }
    // The raw body is saved under home even when it holds no usable version.
    EXPECT_EQ(ReadFile(dir_ / "home/version.ini"), c.body) << "the answer is kept";
    // Exactly one GET per case, which holds only because the server's constructor emptied the
    // shared log.
    EXPECT_EQ(server.Requests(), "GET /product/version.ini HTTP/1.1\n");
    // gtest builds the streamed message only on failure, so front() is read only when the list is
    // not empty.
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
  }
}

// Regression: the address came from the network and any text went to the desktop's opener.
TEST_F(HelpWindowTest, ADownloadAddressThatIsNoWebAddressIsRefused) {
  // The download address has the file scheme; the window must show the refusal with that address
  // and open nothing.
  VersionServer server(dir_.path(),
                       "[APPVERSION]\r\nquillmere=2.0.0\r\n[APPDOWNLOAD]\r\nquillmere=file:///etc/"
                       "passwd\r\n");
  std::unique_ptr<HelpWindow> window = NewWindow(server.Address());
  std::string refusal;
  WhenModalOpens([&](QWidget& modal) {
    refusal = static_cast<MessageBox&>(modal).PromptLabel()->text().toStdString();
    static_cast<MessageBox&>(modal).Button(0)->click();
  });
  MessageBox::SetNextAnswer(engine::kResultYes);
  ASSERT_TRUE(Check(*window));
  EXPECT_EQ(refusal, app::RefusedAddressText("file:///etc/passwd"));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(HelpWindowTest, AnUntrustedCertificateIsAFailure) {
  VersionServer server(dir_.path(), "[APPVERSION]\r\nquillmere=9.9.9\r\n");
  // The last argument turns off trust of the test certificate, so the TLS handshake fails.
  std::unique_ptr<HelpWindow> window = NewWindow(server.Address(), 20000, false);
  ASSERT_TRUE(Check(*window));
  ASSERT_EQ(ui_.messages.size(), 1u);
  // rfind at position 0 is a starts-with test on the error prefix.
  EXPECT_EQ(ui_.messages[0].rfind("ERROR: Application Update-(6)", 0), 0u) << ui_.messages[0];
  EXPECT_TRUE(opened_.empty());
  // The log stays empty because the request is never sent before the certificate is verified.
  EXPECT_EQ(server.Requests(), "") << "nothing was asked over an unverified connection";
}

TEST_F(HelpWindowTest, AServerThatNeverAnswersTimesOutWhileTheWindowStaysLive) {
  VersionServer server(dir_.path(), "", true);
  // A 700 millisecond limit keeps the wait short; the expected error text quotes that number.
  std::unique_ptr<HelpWindow> window = NewWindow(server.Address(), 700);
  window->show();
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  // A 20 ms ticker counts how often events ran; more than 10 ticks means the loop kept running
  // through at least about 200 ms of waiting.
  ticker.start(20);
  bool disabled_while_checking = false;
  // Sampled 100 ms in, while the silent server still holds the check open.
  QTimer::singleShot(100, [&] {
    disabled_while_checking = window->Checking() && !window->VersionButton()->isEnabled();
  });
  ASSERT_TRUE(Check(*window));
  EXPECT_TRUE(disabled_while_checking);
  EXPECT_GT(ticks, 10) << "events ran while the check waited";
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0],
            "ERROR: Application Update-(408)The update server did not answer within 700 "
            "milliseconds.");
  EXPECT_TRUE(window->VersionButton()->isEnabled());
  EXPECT_FALSE(window->Checking());
}

TEST_F(HelpWindowTest, ClosingTheWindowEndsAWaitingCheck) {
  VersionServer server(dir_.path(), "", true);
  std::unique_ptr<HelpWindow> window = NewWindow(server.Address(), 20000);
  bool finished = false;
  QObject::connect(window.get(), &HelpWindow::CheckFinished, [&] { finished = true; });
  // OK is clicked at 200 ms, long before the 20 second limit, so the check is still waiting when
  // the window closes.
  QTimer::singleShot(200, [&] { window->OkButton()->click(); });
  // The check is started directly rather than through the button, then exec runs the window until
  // OK.
  window->CheckForUpdate();
  window->exec();
  EXPECT_FALSE(window->Checking());
  // The short wait gives a late CheckFinished or message the chance to appear before the checks
  // below.
  QTest::qWait(100);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace quillmere::ui
