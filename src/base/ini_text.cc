/*
 * Looks up a key in an INI text by scanning it line by line and tracking whether the current line
 * lies inside the wanted section. Lines starting with ';' are skipped. The first matching key
 * returns its trimmed, unquoted value, cut to 4,095 characters.
 */
#include "base/ini_text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quillmere::base {
namespace {

constexpr std::size_t kValueRoom = 4095;

std::string_view Trim(std::string_view text) {
  // Only space, tab and CR count as blanks; a CR left by CRLF line ends is dropped here.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast to unsigned char keeps bytes above 0x7F valid for toupper.
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string FindIniValue(const std::string& content, const std::string& section,
                         const std::string& key) {
  bool in_section = false;
  std::size_t start = 0;
  // Uses <= so that a last line without a newline is still read; start then passes the size and
  // ends the loop.
  while (start <= content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string_view line = Trim(std::string_view(content).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A header without ']' puts the following lines outside every section until the next valid
      // header.
      in_section = close != std::string_view::npos &&
                   EqualNoCase(Trim(line.substr(1, close - 1)), Trim(section));
      continue;
    }
    if (!in_section) continue;
    const std::size_t equals = line.find('=');
    // Lines inside the section that have no '=' are skipped, as are other keys.
    if (equals == std::string_view::npos || !EqualNoCase(Trim(line.substr(0, equals)), Trim(key))) {
      continue;
    }
    std::string_view value = Trim(line.substr(equals + 1));
    // Quotes come off only when both ends carry the same mark: "abc" gives abc, while "abc' is
    // kept as it stands.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, kValueRoom));
  }
  return {};
}

}  // namespace quillmere::base
