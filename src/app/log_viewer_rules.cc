/*
 * Holds stateless rules for the log viewer's printing and closing. PrintPieces cuts the text at
 * line breaks, PrintedLines wraps each piece into indented lines of at most kPrintedCharacters
 * UTF-8 characters between the start and end lines, and CloseStepsFor turns the job options into
 * what Close does.
 */
#include "app/log_viewer_rules.h"

namespace quillmere::app {
namespace {

// UTF-8 continuation bytes have 10 as their top two bits.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The byte where the piece's next printed line begins, `characters` UTF-8 characters after
// `start`; a stray continuation byte counts with the character before it.
std::size_t AdvanceCharacters(const std::string& piece, std::size_t start, std::size_t characters) {
  std::size_t at = start;
  for (std::size_t counted = 0; counted < characters && at < piece.size(); ++counted) {
    // Step over the lead byte, then over its continuation bytes.
    ++at;
    while (at < piece.size() && IsContinuationByte(piece[at])) ++at;
  }
  return at;
}

}  // namespace

std::vector<std::string> PrintPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t position = 0;
  while (true) {
    const std::size_t line_feed = text.find('\n', position);
    if (line_feed == std::string::npos) {
      pieces.push_back(text.substr(position));
      return pieces;
    }
    const std::size_t carriage_return = text.find('\r', position);
    // For "a\r\nb" the CR cuts "a", then the LF right after gives an empty piece, then "b" is the
    // rest.
    const std::size_t cut = carriage_return < line_feed ? carriage_return : line_feed;
    pieces.push_back(text.substr(position, cut - position));
    position = cut + 1;
  }
}

std::vector<std::string> PrintedLines(const std::string& text) {
  std::vector<std::string> lines = {kPrintStartLine};
  for (const std::string& piece : PrintPieces(text)) {
    // An empty piece, as from a CR LF pair, prints no line.
    for (std::size_t start = 0; start < piece.size();) {
      const std::size_t end = AdvanceCharacters(piece, start, kPrintedCharacters);
      lines.push_back(kPrintIndent + piece.substr(start, end - start));
      start = end;
    }
  }
  lines.emplace_back(kPrintEndLine);
  return lines;
}

std::string PrintFailureText(int number, const std::string& description) {
  return "Error #" + std::to_string(number) + " while printing log\n" + description;
}

LogViewerCloseSteps CloseStepsFor(const engine::JobOptions& options) {
  // Without AutoSync the defaults apply: unload, and nothing else.
  if (!options.AutoSync) return {};
  return {false, true, options.ExitAfter};
}

}  // namespace quillmere::app
