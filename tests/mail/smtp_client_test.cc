/*
 * Tests SMTPClient end to end against SmtpTestServer, a local server that records envelopes,
 * messages and commands for inspection. Its options make it require TLS or AUTH, inject bytes,
 * stay silent, split replies or refuse recipients. Each test sets MailSettings, and Client saves
 * them to the store before building the client, which reads its settings from that store; values
 * added afterwards with StoreExtra are still honoured by the next Send. Results are judged by
 * Send's return value, the Abort flag, the progress lines the context collects and what the server
 * recorded. Bare sockets stand in for a refused port and for a listener that never accepts.
 */
#include "mail/smtp_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/registry.h"
#include "test_support/context_fixture.h"
#include "test_support/smtp_test_server.h"

namespace quillmere::mail {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SmtpTestServer;

// Spaces and punctuation make the password easy to spot if it leaks into the progress text, log
// file or store checked later.
constexpr const char* kPassword = "s3cret-Pass word!";

/// A mail sender over the fixture's settings store, with the local domain fixed.
class SmtpClientTest : public testing::ContextTest {
 protected:
  // The store sits in the fixture's home directory under the usual registry file name.
  SmtpClientTest() : store_(Home() + "/" + platform::kRegistryFileName) {
    settings_.FromName = "Quillmere";
    settings_.FromAddress = "sync@example.org";
    settings_.ToAddress = "admin@example.org";
    settings_.MailServer = "127.0.0.1";
    // With Retries 1, the expected progress lists below show no "Attempt n of m" line.
    settings_.TimeOut = 5;
    settings_.Retries = 1;
    settings_.Priority = 3;
  }

  /// Stores the settings (as the settings window's OK does) and makes the sender.
  SMTPClient& Client(int port) {
    settings_.SMTPPort = port;
    SaveSettings(store_, settings_);
    // The local-domain reader is fixed so the EHLO name is always test.example. The client is held
    // in client_ so the returned reference stays valid, and a later call replaces it.
    client_ = std::make_unique<SMTPClient>(*context_, store_,
                                           [] { return std::vector<std::string>{"test.example"}; });
    return *client_;
  }

  void StoreExtra(const std::string& name, const std::string& value) {
    platform::SetKeyValue(store_, SmtpSettingsKey(), name, value, platform::kRegString);
  }

  std::string Server() const { return dir_ / "server"; }

  platform::RegistryStore store_;
  MailSettings settings_;
  std::unique_ptr<SMTPClient> client_;
};

TEST_F(SmtpClientTest, PlainSendDeliversTheMessageAsComposed) {
  SmtpTestServer server(Server(), {});
  ASSERT_NE(server.port(), 0);
  // With more than one retry allowed, the first progress line names the attempt: "Attempt 1 of 3".
  settings_.Retries = 3;
  settings_.ToName = "Ann";
  SMTPClient& client = Client(server.port());
  const std::string body = "JOB START\r\n.\r\n..twice\r\nJOB END";
  EXPECT_TRUE(client.Send("Synchronization Report", body));

  EXPECT_FALSE(client.Abort);
  EXPECT_THAT(ProgressLines(), ElementsAre("Attempt 1 of 3", "connecting...", "connected",
                                           "sending message(admin@example.org)", "disconnecting...",
                                           "disconnected", "Message sent."));
  // The server un-doubles the dots, so it holds exactly what was composed: a lone "." did not
  // end the message early.
  const std::string received = server.Message(1);
  EXPECT_THAT(received, HasSubstr("\r\n\r\n" + body + "\r\n\r\n"));
  EXPECT_THAT(received, HasSubstr("To: \"Ann\"<admin@example.org>\r\n"));
  EXPECT_THAT(received, HasSubstr("Content-Type: text/plain\r\n"));
  // The client greeted with the fixed local domain and, since the server has no certificate,
  // stayed in plaintext.
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"ehlo\": \"test.example\""));
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"rcpt_tos\": [\"admin@example.org\"]"));
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"tls\": false"));
}

TEST_F(SmtpClientTest, AttachmentsAreDeletedOnlyAfterTheMessageWasSent) {
  SmtpTestServer server(Server(), {});
  ASSERT_NE(server.port(), 0);
  testing::WriteFile(dir_ / "out/job.txt", "attached text");
  SMTPClient& client = Client(server.port());
  // Attachments are set on the client's content directly, before Send.
  client.content.Attachments = dir_ / "out/job.txt";
  client.DeleteAfterSend = true;
  client.Send("Synchronization Report", "report");

  // The file's 13 bytes encode to 20 base64 characters ending in two "=" pads.
  EXPECT_THAT(server.Message(1),
              HasSubstr("\tfilename=\"job.txt\"\r\n\r\nYXR0YWNoZWQgdGV4dA==\r\n"));
  // Deleting is the last progress line, after the message was sent, and the file is gone
  // afterwards.
  EXPECT_EQ(ProgressLines().back(), "Deleting " + dir_ / "out/job.txt");
  EXPECT_FALSE(testing::Exists(dir_ / "out/job.txt"));
}

TEST_F(SmtpClientTest, IncompleteValuesSendNothing) {
  settings_.ToAddress = "";
  SMTPClient& client = Client(25);
  // An empty recipient ends Send before any connection: the only progress line is the abort
  // message, and Abort is set.
  EXPECT_FALSE(client.Send("Synchronization Report", "body"));
  EXPECT_TRUE(client.Abort);
  EXPECT_THAT(ProgressLines(), ElementsAre("Send aborted due to incomplete messaging values9 0 4"));
}

TEST_F(SmtpClientTest, AuthRunsOverStartTlsWithTheCertificateVerified) {
  ASSERT_TRUE(testing::MakeTestCertificate(dir_ / "tls", "DNS:localhost,IP:127.0.0.1"));
  SmtpTestServer server(Server(), {.cert = dir_ / "tls/cert.pem",
                                   .key = dir_ / "tls/key.pem",
                                   .auth = std::string("relay:") + kPassword});
  ASSERT_NE(server.port(), 0);
  settings_.RequiresAuth = true;
  settings_.RelayUser = "relay";
  settings_.RelayPassword = kPassword;
  SMTPClient& client = Client(server.port());
  // Written after the client was made; the Send below still uses it.
  StoreExtra("TLSCAFile", dir_ / "tls/cert.pem");
  EXPECT_TRUE(client.Send("Synchronization Report", "report"));

  EXPECT_FALSE(client.Abort);
  // STARTTLS and "encrypted" come before the AUTH request, so the credentials travel over the
  // encrypted channel.
  EXPECT_THAT(ProgressLines(), ElementsAre("connecting...", "connected", "STARTTLS", "encrypted",
                                           "AUTH REQUEST", "sending message(admin@example.org)",
                                           "disconnecting...", "disconnected", "Message sent."));
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"tls\": true"));
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"login\": \"relay\""));
  // The password appears nowhere the program writes text.
  EXPECT_THAT(ui_.progress_text, Not(HasSubstr(kPassword)));
  // The log file for the current clock time and the settings store are both searched.
  EXPECT_THAT(testing::ReadFile(context_->log.LogFileName(clock_.now)), Not(HasSubstr(kPassword)));
  EXPECT_THAT(testing::ReadFile(store_.path()), Not(HasSubstr(kPassword)));
}

// Half a reply line that arrived in plaintext behind the reply to STARTTLS ("5" here, from a
// machine in the middle) stayed in front of the first encrypted reply: "5250-..." read as an
// error and ended the attempt, and other bytes could have forged a reply. What came before
// encryption no longer counts.
TEST_F(SmtpClientTest, PlaintextLeftBeforeTlsIsForgotten) {
  ASSERT_TRUE(testing::MakeTestCertificate(dir_ / "tls", "DNS:localhost,IP:127.0.0.1"));
  SmtpTestServer server(
      Server(),
      {.cert = dir_ / "tls/cert.pem", .key = dir_ / "tls/key.pem", .starttls_injection = "5"});
  ASSERT_NE(server.port(), 0);
  SMTPClient& client = Client(server.port());
  StoreExtra("TLSCAFile", dir_ / "tls/cert.pem");
  // With the stray byte discarded, the progress matches a clean run line for line.
  EXPECT_TRUE(client.Send("Synchronization Report", "report"));
  EXPECT_THAT(ProgressLines(), ElementsAre("connecting...", "connected", "STARTTLS", "encrypted",
                                           "sending message(admin@example.org)", "disconnecting...",
                                           "disconnected", "Message sent."));
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"tls\": true"));
}

TEST_F(SmtpClientTest, UntrustedCertificateStopsTheAttemptBeforeAnythingIsSent) {
  ASSERT_TRUE(testing::MakeTestCertificate(dir_ / "tls", "DNS:mail.example.com"));
  SmtpTestServer server(Server(), {.cert = dir_ / "tls/cert.pem", .key = dir_ / "tls/key.pem"});
  ASSERT_NE(server.port(), 0);
  SMTPClient& client = Client(server.port());
  StoreExtra("TLSCAFile", dir_ / "tls/cert.pem");  // trusted, but it names another host
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));

  EXPECT_TRUE(client.Abort);
  const std::vector<std::string> lines = ProgressLines();
  ASSERT_GE(lines.size(), 4u);
  // The verification failure is reported as the fourth progress line, and the server received no
  // message.
  EXPECT_THAT(lines[3], HasSubstr("TLS_ERR: certificate verification failed"));
  EXPECT_THAT(lines, Not(::testing::Contains("Message sent.")));
  EXPECT_EQ(server.Message(1), "");
}

TEST_F(SmtpClientTest, AuthOverPlaintextIsRefusedUnlessAllowed) {
  // The server offers AUTH without STARTTLS, so logging in would send the password in plaintext.
  SmtpTestServer server(Server(),
                        {.auth = std::string("relay:") + kPassword, .auth_over_plain = true});
  ASSERT_NE(server.port(), 0);
  settings_.RequiresAuth = true;
  settings_.RelayUser = "relay";
  settings_.RelayPassword = kPassword;
  SMTPClient& client = Client(server.port());
  // Refused by default: Send fails, the progress names AUTH REFUSED and nothing reaches the
  // server.
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));
  EXPECT_TRUE(client.Abort);
  EXPECT_THAT(ProgressLines(), ::testing::Contains(HasSubstr("AUTH REFUSED")));
  EXPECT_EQ(server.Message(1), "");

  // Cleared so the checks below see only the second Send's lines; the same client object is used
  // again.
  ui_.progress_text.clear();
  // Only the store changes, not settings_, yet the next Send on the existing client now logs in.
  StoreExtra("AllowPlaintextAuth", "True");
  EXPECT_TRUE(client.Send("Synchronization Report", "report"));
  EXPECT_FALSE(client.Abort);
  EXPECT_THAT(ProgressLines(), ::testing::Contains("AUTH REQUEST"));
  EXPECT_THAT(server.Envelope(1), HasSubstr("\"login\": \"relay\""));
}

TEST_F(SmtpClientTest, TemporaryRcptFailureIsRetriedAsOftenAsSet) {
  // 451 is a temporary reply, so each of the three attempts reconnects, sends one RCPT and
  // disconnects.
  SmtpTestServer server(Server(), {.rcpt_reply = "451 4.3.0 Try again later"});
  ASSERT_NE(server.port(), 0);
  settings_.Retries = 3;
  SMTPClient& client = Client(server.port());
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));

  EXPECT_TRUE(client.Abort);
  const std::vector<std::string> lines = ProgressLines();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_THAT(lines, ::testing::Contains("Attempt " + std::to_string(i) + " of 3"));
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "disconnected"), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SMTP_ERR: 451 4.3.0 Try again later"), 3);
  EXPECT_THAT(lines, Not(::testing::Contains("Message sent.")));
  // The server recorded exactly one RCPT per attempt.
  EXPECT_EQ(server.Commands(),
            "RCPT admin@example.org\nRCPT admin@example.org\n"
            "RCPT admin@example.org\n");
}

TEST_F(SmtpClientTest, ServerThatNeverAnswersTimesOut) {
  // The silent server accepts the connection but never sends a greeting.
  SmtpTestServer server(Server(), {.silent = true});
  ASSERT_NE(server.port(), 0);
  settings_.TimeOut = 1;
  settings_.Retries = 2;
  SMTPClient& client = Client(server.port());
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));
  EXPECT_TRUE(client.Abort);
  // Each attempt reports SMTP_TIMEOUT after one second, and the remaining step lines follow before
  // the disconnect. A timeout is retried, unlike the refused and unreachable cases below.
  EXPECT_THAT(
      ProgressLines(),
      ElementsAre("Attempt 1 of 2", "connecting...", "SMTP_TIMEOUT", "connected",
                  "sending message(admin@example.org)", "disconnecting...", "disconnected",
                  "Attempt 2 of 2", "connecting...", "SMTP_TIMEOUT", "connected",
                  "sending message(admin@example.org)", "disconnecting...", "disconnected"));
}

// A greeting line that never ended made the sender read on without bound (1.6 GB within five
// seconds); the line is capped now and the connection given up.
TEST_F(SmtpClientTest, EndlessReplyLineGivesUpTheConnection) {
  SmtpTestServer server(Server(), {.endless_line = true});
  ASSERT_NE(server.port(), 0);
  SMTPClient& client = Client(server.port());
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));
  EXPECT_TRUE(client.Abort);
  EXPECT_THAT(ProgressLines(), ElementsAre("connecting...", "SMTP_ERR: reply line too long",
                                           "connected", "sending message(admin@example.org)",
                                           "disconnecting...", "disconnected"));
  // The server saw the client hang up, well before its own limit.
  std::string ending;
  // Polls the server's record for up to 200 × 50 ms, ten seconds, until it is not empty.
  for (int i = 0; i < 200 && (ending = server.Commands()).empty(); ++i) {
    platform::SleepMilliseconds(50);
  }
  EXPECT_THAT(ending, HasSubstr("CLIENT HUNG UP")) << ending;
}

TEST_F(SmtpClientTest, RepliesSplitInTransitAreReadWhole) {
  // The split option makes the server deliver replies in pieces, so the client must join them
  // before reading a reply.
  SmtpTestServer server(Server(), {.split = true});
  ASSERT_NE(server.port(), 0);
  SMTPClient& client = Client(server.port());
  EXPECT_TRUE(client.Send("Synchronization Report", "report"));
  EXPECT_FALSE(client.Abort);
  EXPECT_EQ(ProgressLines().back(), "Message sent.");
}

/// Binds `fd` to a free loopback port; the address it got.
sockaddr_in BindLoopback(int fd) {
  // Port 0 lets the kernel pick a free port, and getsockname reads back the one assigned, in
  // network byte order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return address;
}

/// A loopback port with nothing listening on it.
int ClosedPort() {
  // The socket is bound and closed without listen, so the port it got has no listener when the
  // client connects.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = BindLoopback(fd);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST_F(SmtpClientTest, RefusedConnectionIsNotRetried) {
  // Three retries are allowed, yet the expected lines stop after the first attempt: a refused
  // connection ends Send at once.
  settings_.Retries = 3;
  SMTPClient& client = Client(ClosedPort());
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));
  EXPECT_TRUE(client.Abort);
  // The error line carries the errno value and its text.
  EXPECT_THAT(ProgressLines(),
              ElementsAre("Attempt 1 of 3", "connecting...", "WINSOCK_ERR:111 Connection refused"));
}

TEST_F(SmtpClientTest, UnreachableServerGivesUpAfterTheTimeOut) {
  // A listener whose queue is full drops further connection requests, so connecting hangs.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = BindLoopback(listener);
  const socklen_t length = sizeof address;
  ASSERT_NE(address.sin_port, 0);
  // Nothing ever accepts, so three pending non-blocking connects fill the zero-length queue before
  // the client tries.
  ASSERT_EQ(::listen(listener, 0), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
  }
  settings_.TimeOut = 1;
  // Retries is 2, but after the one-second timeout SMTP_CONNECT_ERR ends Send after the first
  // attempt.
  settings_.Retries = 2;
  SMTPClient& client = Client(ntohs(address.sin_port));
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));
  EXPECT_TRUE(client.Abort);
  EXPECT_THAT(ProgressLines(), ElementsAre("Attempt 1 of 2", "connecting...", "SMTP_CONNECT_ERR"));
  // The fillers and listener are closed only after Send returns, so the queue stays full
  // throughout.
  for (const int fd : fillers) ::close(fd);
  ::close(listener);
}

TEST_F(SmtpClientTest, RecipientListWithAnEmptyEntry) {
  SmtpTestServer server(Server(), {});
  ASSERT_NE(server.port(), 0);
  // The empty middle entry still counts as a message: each recipient gets a "Message n of m" line
  // and a "=====" separator, but the empty one connects nowhere.
  settings_.ToAddress = "a@example.org;;b@example.org";
  SMTPClient& client = Client(server.port());
  EXPECT_TRUE(client.Send("Synchronization Report", "report"));
  EXPECT_THAT(ProgressLines(),
              ElementsAre("Message 1 of 3 (a@example.org)", "connecting...", "connected",
                          "sending message(a@example.org)", "disconnecting...", "disconnected",
                          "Message sent.", "=====", "Message 2 of 3 ()",
                          "=====", "Message 3 of 3 (b@example.org)", "connecting...", "connected",
                          "sending message(b@example.org)", "disconnecting...", "disconnected",
                          "Message sent.", "====="));
  // The server numbers messages as it receives them, so b's message is the second one it saw.
  EXPECT_THAT(server.Message(1), HasSubstr("To: <a@example.org>\r\n"));
  EXPECT_THAT(server.Message(2), HasSubstr("To: <b@example.org>\r\n"));
}

TEST_F(SmtpClientTest, FailedFirstRecipientStopsTheList) {
  // 550 is a permanent refusal of the first recipient.
  SmtpTestServer server(Server(), {.rcpt_reply = "550 5.1.1 No such user"});
  ASSERT_NE(server.port(), 0);
  settings_.ToAddress = "a@example.org;b@example.org";
  SMTPClient& client = Client(server.port());
  EXPECT_FALSE(client.Send("Synchronization Report", "report"));
  // The second recipient was never tried: the server saw only a's RCPT.
  EXPECT_EQ(server.Commands(), "RCPT a@example.org\n");
  // The list still ends with its separator line.
  EXPECT_EQ(ProgressLines().back(), "=====");
  EXPECT_THAT(ProgressLines(), Not(::testing::Contains(HasSubstr("Message 2 of 2"))));
}

}  // namespace
}  // namespace quillmere::mail
