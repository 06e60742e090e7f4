#pragma once

#include <string>
#include <vector>

#include "engine/job_context.h"
#include "mail/mail_settings.h"

namespace quillmere::mail {

/// The boundary between the parts of a message with attachments.
inline constexpr const char* kBoundary = "----=_Content_Boundary_Next_Part";
/// The site named at the end of the X-Mailer line.
inline constexpr const char* kMailerSite = "brackenfold.example";

/// The pieces of a message that are prepared once and serve every later message.
struct PreparedMessage {
  bool HasAttachments = false;
  std::string ContentType;
  std::string Delimiter;
  std::vector<std::string> AttachmentParts;
  std::string AttachmentBlock;  ///< every attachment part and the closing delimiter
};

/// What one send carries besides the settings.
struct MessageContent {
  std::string Subject;
  std::string Message;
  std::string Attachments;  ///< file paths separated by ";"
  bool SendAsHTML = false;
};

/// The name an attachment is sent under: the text after the path's last separator (the whole
/// path when it ends in one).
std::string AttachmentName(const std::string& path);

/// Prepares the content type, the delimiter and, with attachments, every encoded attachment,
/// reporting each attachment's progress through WriteLogLine. Stops early once `abort` is set.
PreparedMessage PrepareMessage(engine::JobContext& context, const MessageContent& content,
                               const bool& abort);

/// The whole message text for one recipient: header block, the multipart preamble (with
/// attachments), body and attachment block. `Priority` outside 1..5 is sent, and set, as 3.
std::string ComposeMessage(MailSettings& settings, const MessageContent& content,
                           const PreparedMessage& prepared, const std::string& recipient,
                           const std::string& date_text);

/// `text` as it travels between DATA and the final ".": every line end is CR LF, and a line that
/// begins with "." has the dot doubled, so no content can end the message early.
std::string EncodeDataLines(const std::string& text);

}  // namespace quillmere::mail
