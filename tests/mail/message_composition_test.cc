/*
 * Tests the building of the outgoing message text. PrepareMessage gathers the content and its
 * attachments against the fixture's context and reports progress. ComposeMessage then turns the
 * settings, content, prepared parts, one recipient and a date into the final text, and a fixed
 * date string keeps the output comparable byte for byte. Further tests check the attachment name
 * taken from a path and the line and dot encoding of message data.
 */
#include "mail/message_composition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_support/context_fixture.h"

namespace quillmere::mail {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::WriteFile;

class MessageCompositionTest : public testing::ContextTest {
 protected:
  // Sender, organization and priority are set so every standard header appears in the composed
  // text.
  MessageCompositionTest() {
    settings_.FromName = "Sync";
    settings_.FromAddress = "sync@example.org";
    settings_.Organization = "Brackenfold";
    settings_.Priority = 3;
    content_.Subject = "Synchronization Report";
    content_.Message = "line one\r\nline two";
  }

  // abort is passed as false, so preparation runs through every attachment.
  std::string Compose(const std::string& recipient = "ann@example.org") {
    const bool abort = false;
    const PreparedMessage prepared = PrepareMessage(*context_, content_, abort);
    return ComposeMessage(settings_, content_, prepared, recipient, "05-Mar-2008 14:07:09 GMT");
  }

  MailSettings settings_;
  MessageContent content_;
};

TEST_F(MessageCompositionTest, PlainMessageByteForByte) {
  // The headers end with one empty line, an extra CR LF follows before the body, and two CR LFs
  // close the body.
  EXPECT_EQ(Compose(),
            "Date: 05-Mar-2008 14:07:09 GMT\r\n"
            "From: \"Sync\" <sync@example.org>\r\n"
            "To: <ann@example.org>\r\n"
            "Organization: Brackenfold\r\n"
            "Subject: Synchronization Report\r\n"
            "X-Mailer: Pelterby v1.5.1 (brackenfold.example)\r\n"
            "X-Priority: 3\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain\r\n"
            "\r\n"
            "\r\n"
            "line one\r\nline two\r\n\r\n");
}

TEST_F(MessageCompositionTest, HeaderVariants) {
  struct Case {
    std::function<void(MailSettings&, MessageContent&)> change;
    std::string present;
    std::string absent;
  };
  // A To name puts no space before the angle bracket, unlike From, and an empty From name still
  // prints empty quotes. Priority 9 falls back to 3. The read-receipt header needs both name and
  // address and sits between X-Priority and MIME-Version. HTML gets no transfer-encoding header,
  // and non-ASCII text adds charset=UTF-8.
  const Case cases[] = {
      {[](MailSettings& s, MessageContent&) { s.ToName = "Ann"; },
       "To: \"Ann\"<ann@example.org>\r\n", ""},
      {[](MailSettings& s, MessageContent&) { s.FromName = ""; },
       "From: \"\" <sync@example.org>\r\n", ""},
      {[](MailSettings& s, MessageContent&) { s.Priority = 5; }, "X-Priority: 5\r\n", ""},
      {[](MailSettings& s, MessageContent&) { s.Priority = 9; }, "X-Priority: 3\r\n", ""},
      {[](MailSettings& s, MessageContent&) {
         s.RecieptName = "Bob";
         s.RecieptAddress = "bob@example.org";
       },
       "X-Priority: 3\r\nDisposition-Notification-To: \"Bob\" <bob@example.org>\r\nMIME", ""},
      {[](MailSettings& s, MessageContent&) { s.RecieptName = "Bob"; }, "",
       "Disposition-Notification-To"},
      {[](MailSettings&, MessageContent& c) { c.SendAsHTML = true; },
       "Content-Type: text/html\r\n\r\n", "Content-Transfer-Encoding"},
      {[](MailSettings&, MessageContent& c) { c.Message = "copied /home/ann/caf\xc3\xa9.txt"; },
       "Content-Type: text/plain; charset=UTF-8\r\n\r\n", ""},
  };
  for (const Case& c : cases) {
    // Settings and content are restored after each case, so one change does not leak into the
    // next.
    MailSettings saved_settings = settings_;
    MessageContent saved_content = content_;
    c.change(settings_, content_);
    const std::string text = Compose();
    EXPECT_THAT(text, HasSubstr(c.present));
    if (!c.absent.empty()) {
      EXPECT_THAT(text, Not(HasSubstr(c.absent)));
    }
    settings_ = saved_settings;
    content_ = saved_content;
  }
}

TEST_F(MessageCompositionTest, AttachmentPartsAndTheirLines) {
  // The sizes test how the Kb figure in the progress lines rounds: 3120 bytes shows 3Kb, 512 shows
  // 0Kb and 1536 shows 2Kb, so a half rounds to the even number.
  WriteFile(dir_ / "a/report.txt", std::string(3120, 'r'));
  WriteFile(dir_ / "a/half.bin", std::string(512, 'h'));
  WriteFile(dir_ / "a/one.bin", std::string(1536, 'o'));
  WriteFile(dir_ / "a/exact.bin", std::string(111, 'x'));  // 148 base64 characters
  // The list also holds a blank entry, skipped without any progress line, and a missing file,
  // reported with its full path and no "---" after it.
  content_.Attachments = dir_ / "a/report.txt;" + dir_ / "a/half.bin; ;" + dir_ / "a/gone.txt;" +
                         dir_ / "a/one.bin;" + dir_ / "a/exact.bin";
  const std::string text = Compose();

  EXPECT_THAT(
      ProgressLines(),
      ElementsAre("ATTACHING: report.txt 3Kb (3120 bytes)", "Encoding...", "<1 second", "---",
                  "ATTACHING: half.bin 0Kb (512 bytes)", "Encoding...", "<1 second", "---",
                  dir_ / "a/gone.txt FILE NOT FOUND!", "ATTACHING: one.bin 2Kb (1536 bytes)",
                  "Encoding...", "<1 second", "---", "ATTACHING: exact.bin 0Kb (111 bytes)",
                  "Encoding...", "<1 second", "---"));
  const std::string delimiter = "\r\n------=_Content_Boundary_Next_Part";
  // A multipart message opens with the boundary header and the preamble. Every delimiter starts
  // with CR LF and two extra hyphens, and the body is a 7bit text part. Each attachment is
  // application/octet-stream, named by its file name in both headers, with base64 data.
  EXPECT_THAT(text, HasSubstr("Content-Type: multipart/mixed;\r\n"
                              "\tboundary=\"----=_Content_Boundary_Next_Part\"\r\n\r\n"
                              "This is a multi-part message in MIME format.\r\n\r\n" +
                              delimiter +
                              "\r\nContent-Type: text/plain;\r\n"
                              "Content-Transfer-Encoding: 7bit\r\n"
                              "\r\nline one\r\nline two\r\n\r\n" +
                              delimiter +
                              "\r\n"
                              "Content-Type: application/octet-stream;\r\n"
                              "\tname=\"report.txt\"\r\n"
                              "Content-Transfer-Encoding: base64\r\n"
                              "Content-Disposition: attachment;\r\n"
                              "\tfilename=\"report.txt\"\r\n\r\n"
                              "cnJy"));
  // 111 bytes of "x" encode to "eHh4" repeated; two full lines, each with CR LF, then the
  // part's own CR LF before the closing delimiter.
  std::string encoded;
  // Each 3 bytes of "x" give 4 characters, so 37 groups cover all 111 bytes.
  for (int i = 0; i < 37; ++i) encoded += "eHh4";
  EXPECT_THAT(text, HasSubstr("\tfilename=\"exact.bin\"\r\n\r\n" + encoded.substr(0, 74) + "\r\n" +
                              encoded.substr(74) + "\r\n\r\n" + delimiter + "--\r\n"));
  // The text ends with the closing delimiter, its trailing "--" and a CR LF, four characters after
  // the delimiter itself.
  EXPECT_EQ(text.substr(text.size() - delimiter.size() - 4), delimiter + "--\r\n");
}

TEST(AttachmentNameTest, TextAfterTheLastSeparator) {
  // Only "/" separates, so a colon stays in the name, and a path ending in "/" is returned whole
  // instead of as an empty name.
  EXPECT_EQ(AttachmentName("/var/log/job.txt"), "job.txt");
  EXPECT_EQ(AttachmentName("job.txt"), "job.txt");
  EXPECT_EQ(AttachmentName("logs/a:b.txt"), "a:b.txt");
  EXPECT_EQ(AttachmentName("/var/log/"), "/var/log/");
}

TEST(EncodeDataLinesTest, CanonicalLineEndsAndDoubledDots) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  // Dot doubling follows SMTP data transparency: a line that starts with a dot gets one more,
  // including the very first line and a line already starting with two. A bare LF or lone CR
  // becomes CR LF, and a dot inside a line is left alone.
  const Case cases[] = {
      {"a\r\n.\r\nb", "a\r\n..\r\nb"}, {".start", "..start"},
      {"x\r\n..y", "x\r\n...y"},       {"bare\n.\nlf", "bare\r\n..\r\nlf"},
      {"lone\rcr", "lone\r\ncr"},      {"no.dot at start\r\n", "no.dot at start\r\n"}};
  for (const Case& c : cases) EXPECT_EQ(EncodeDataLines(c.text), c.encoded) << c.text;
}

}  // namespace
}  // namespace quillmere::mail
