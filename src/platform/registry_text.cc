/*
 * Holds a settings file as a list of lines, each keeping its raw bytes and line end plus what
 * Parse recognised: a blank line, a [key] header, a value line inside a section, or anything else.
 * Lookups walk the lines in order, tracking which section they are in. Changes rewrite one line's
 * raw text in place or add lines through Insert, and Render joins the raw texts, so unrecognised
 * lines come back unchanged. Names are compared after ASCII lower-casing, and values are written
 * in the escaped form the reader accepts.
 */
#include "platform/registry_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

namespace quillmere::platform {
namespace {

constexpr const char* kHeaderComment =
    "; Quillmere settings. Edit only while Quillmere is not running.";

// The cast to unsigned char keeps tolower defined for bytes above 0x7F, which it leaves as they
// are.
std::string Folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool SameName(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// `line` without surrounding spaces, tabs and line-end characters.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

void SkipSpaces(std::string_view line, std::size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Backslash and quote get a backslash, and each control byte becomes four characters, so a tab
// (0x09) is written as \x09. ReadQuoted accepts exactly these escapes.
std::string Escape(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

/// Reads the quoted, escaped text whose opening quote is at `at`, leaving `at` just past the
/// closing quote. False for a missing closing quote or an escape other than \\, \" and \xHH.
bool ReadQuoted(std::string_view line, std::size_t& at, std::string& out) {
  if (at >= line.size() || line[at] != '"') return false;
  ++at;
  while (at < line.size()) {
    const char c = line[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c != '\\') {
      out += c;
      ++at;
      continue;
    }
    const char next = at + 1 < line.size() ? line[at + 1] : '\0';
    if (next == '\\' || next == '"') {
      out += next;
      at += 2;
      continue;
    }
    // A \x escape needs two hex digits, and the closing quote must still follow them.
    if (next != 'x' || at + 3 >= line.size()) return false;
    const int high = HexDigit(line[at + 2]);
    const int low = HexDigit(line[at + 3]);
    if (high < 0 || low < 0) return false;
    // The two digits make one byte: \x41 gives 4 * 16 + 1 = 65.
    out += static_cast<char>(high * 16 + low);
    at += 4;
  }
  // The line ended before a closing quote.
  return false;
}

/// Reads `"name"=dword:HHHHHHHH` or `"name"="text"` (the whole of `line`). False for anything
/// else, including a number that is empty, not hexadecimal or wider than 32 bits.
bool ReadValueLine(std::string_view line, std::string& name, RegistryValue& value) {
  std::size_t at = 0;
  if (!ReadQuoted(line, at, name)) return false;
  SkipSpaces(line, at);
  if (at >= line.size() || line[at] != '=') return false;
  ++at;
  SkipSpaces(line, at);
  const std::string_view rest = line.substr(at);
  constexpr std::string_view kNumberPrefix = "dword:";
  // The prefix matches in any case, so DWORD: is read as well.
  if (rest.size() >= kNumberPrefix.size() &&
      SameName(rest.substr(0, kNumberPrefix.size()), kNumberPrefix)) {
    const std::string_view digits = rest.substr(kNumberPrefix.size());
    std::uint32_t number = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    // Parsing into a 32-bit unsigned value rejects empty digits, any trailing character and
    // anything above FFFFFFFF.
    if (error != std::errc{} || end != digits.data() + digits.size()) return false;
    // FFFFFFFF is read as 4294967295 and stored as -1.
    value = static_cast<std::int32_t>(number);
    return true;
  }
  std::string text;
  // The text value must end the line, which Parse has already trimmed of trailing blanks.
  if (!ReadQuoted(line, at, text) || at != line.size()) return false;
  value = std::move(text);
  return true;
}

std::string ValueLineText(const std::string& name, const RegistryValue& value) {
  std::string text = "\"" + Escape(name) + "\"=";
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    char hex[16];
    // The number is written as eight upper-case hex digits of its unsigned form: 42 as
    // dword:0000002A, -1 as dword:FFFFFFFF.
    std::snprintf(hex, sizeof hex, "dword:%08X", static_cast<std::uint32_t>(*number));
    text += hex;
  } else if (const auto* string = std::get_if<std::string>(&value)) {
    text += "\"" + Escape(*string) + "\"";
  }
  return text;
}

}  // namespace

RegistryText RegistryText::Parse(const std::string& text) {
  RegistryText result;
  bool line_end_known = false;
  bool in_section = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    // A last line without a newline keeps its bytes but has no line end.
    const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
    Line line{text.substr(start, end - start), Kind::kOther, {}, {}};
    start = end;
    // raw is never empty here, because start was below the text's size.
    if (!line_end_known && line.raw.back() == '\n') {
      line_end_known = true;
      result.line_end_ = line.raw.ends_with("\r\n") ? "\r\n" : "\n";
    }
    const std::string_view content = Trimmed(line.raw);
    if (content.empty()) {
      line.kind = Kind::kBlank;
    } else if (content.front() == '[') {
      // A broken header still ends the section before it, so the values below it are never
      // taken for that section's.
      in_section = content.size() > 2 && content.back() == ']';
      // "[]" is too short to be a header, while "[a]" names key "a".
      if (in_section) {
        line.kind = Kind::kKey;
        line.name = content.substr(1, content.size() - 2);
      }
    } else if (in_section && ReadValueLine(content, line.name, line.value)) {
      line.kind = Kind::kValue;
    }
    // A failed ReadValueLine may already have filled part of the name.
    if (line.kind == Kind::kOther) line.name.clear();
    result.lines_.push_back(std::move(line));
  }
  return result;
}

std::size_t RegistryText::FindKey(const std::string& key) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name, key)) return i;
  }
  return lines_.size();
}

RegistryValue RegistryText::Find(const std::string& key, const std::string& name) const {
  bool in_key = false;
  for (const Line& line : lines_) {
    // Each header switches the search on or off, so repeated sections of one key are all searched,
    // and the first match in file order wins.
    if (line.kind == Kind::kKey) in_key = SameName(line.name, key);
    if (in_key && line.kind == Kind::kValue && SameName(line.name, name)) return line.value;
  }
  return {};
}

bool RegistryText::HasKey(const std::string& key) const { return FindKey(key) < lines_.size(); }

void RegistryText::Insert(std::size_t at, Line line) {
  // Without this, a new line would be joined onto a last line that had no line end.
  if (at > 0 && !lines_[at - 1].raw.ends_with('\n')) lines_[at - 1].raw += line_end_;
  line.raw += line_end_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void RegistryText::AddKey(const std::string& key) {
  if (HasKey(key)) return;
  // For an empty text this gives a header comment, a blank line and the header, each ending in the
  // default "\n".
  if (lines_.empty()) Insert(0, Line{kHeaderComment, Kind::kOther, {}, {}});
  if (lines_.back().kind != Kind::kBlank) Insert(lines_.size(), Line{{}, Kind::kBlank, {}, {}});
  Insert(lines_.size(), Line{"[" + key + "]", Kind::kKey, key, {}});
}

void RegistryText::Set(const std::string& key, const std::string& name,
                       const RegistryValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return;
  bool in_key = false;
  for (Line& line : lines_) {
    if (line.kind == Kind::kKey) in_key = SameName(line.name, key);
    if (in_key && line.kind == Kind::kValue && SameName(line.name, name)) {
      // The name keeps the spelling it was first stored with, and the line its own line end.
      const std::size_t text_end = line.raw.find_last_not_of("\r\n") + 1;
      line.raw = ValueLineText(line.name, value) + line.raw.substr(text_end);
      line.value = value;
      return;
    }
  }
  AddKey(key);
  // The new value goes after the last value line of the key's first section, or just after its
  // header. Blank or comment lines that end the section stay below it.
  std::size_t at = FindKey(key) + 1;
  for (std::size_t i = at; i < lines_.size() && lines_[i].kind != Kind::kKey; ++i) {
    if (lines_[i].kind == Kind::kValue) at = i + 1;
  }
  Insert(at, Line{ValueLineText(name, value), Kind::kValue, name, value});
}

std::string RegistryText::Render() const {
  std::string text;
  for (const Line& line : lines_) text += line.raw;
  return text;
}

}  // namespace quillmere::platform
