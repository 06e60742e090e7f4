/*
 * Small string helpers for quoting, trimming, splitting, ASCII upper-casing, escaping control
 * bytes and keeping the last UTF-8 characters of a text. Each returns a new string.
 */
#include "base/text.h"

#include <algorithm>
#include <cctype>

namespace quillmere::base {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string TrimSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // A non-space exists at this point, so find_last_not_of finds one.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimAtNull(const std::string& text) { return text.substr(0, text.find('\0')); }

std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // With npos, substr takes the rest. "a,,b" gives a, an empty entry and b; an empty text gives
    // one empty entry.
    entries.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return entries;
    start = end + 1;
  }
}

std::string ToUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::toupper(c) : c); });
  return text;
}

std::string EscapeControlCharacters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // DEL (0x7F) is escaped along with the bytes below 0x20.
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      static const char* const kHex = "0123456789ABCDEF";
      out += "\\x";
      // Two hex digits, from the high and the low nibble.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string KeepLastCharacters(std::string text, std::size_t limit) {
  // A text of no more bytes than the limit has no more characters either.
  if (text.size() <= limit) return text;
  // A UTF-8 continuation byte has the bit pattern 10xxxxxx.
  const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::size_t count = 0;
  std::size_t cut = text.size();
  // Walks back counting only lead bytes, so cut stops on the first byte of the limit-th character
  // from the end. For "aé" (3 bytes) with limit 1, cut moves back two bytes to é's lead byte and
  // the result is "é".
  while (cut > 0 && count < limit) {
    --cut;
    if (!continuation(text[cut])) ++count;
  }
  text.erase(0, cut);
  return text;
}

}  // namespace quillmere::base
