#pragma once

#include <string>
#include <vector>

namespace quillmere::base {

/// The line end of mail, of the logs and of profiles.
inline constexpr const char* kCrLf = "\r\n";

/// `text` between double quotes, as it stands (nothing inside is escaped).
std::string Quoted(const std::string& text);

/// `text` without its leading and trailing spaces (only the space character).
std::string TrimSpaces(const std::string& text);

/// `text` up to (not including) its first NUL character; `text` unchanged when it has none.
std::string TrimAtNull(const std::string& text);

/// The entries of `text` between every `separator`; empty entries count and nothing is trimmed.
std::vector<std::string> SplitText(const std::string& text, char separator);

/// `text` with its ASCII letters in upper case; other bytes are kept as they are.
std::string ToUpper(std::string text);

/// `text` with every control character written as an escape ("\n", "\r", "\t", "\x1B"), so
/// a file name holding a line end cannot split or forge a log line. Other bytes are kept.
std::string EscapeControlCharacters(const std::string& text);

/// The last `limit` characters of `text` (UTF-8 characters, each counted once however many
/// bytes it takes; CR and LF count one each). The cut may fall inside a line but never inside
/// a character.
std::string KeepLastCharacters(std::string text, std::size_t limit);

}  // namespace quillmere::base
