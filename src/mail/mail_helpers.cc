/*
 * Byte and text helpers for mail: base64 encoding, conversion between strings and byte vectors,
 * wrapping of encoded output with CR LF, and picking an address out of free text. Callers chain
 * these steps as string, then bytes, then base64, then wrapped lines. EncodeB64FromStringToString
 * runs that chain without the wrapping.
 */
#include "mail/mail_helpers.h"

#include <algorithm>

namespace quillmere::mail {
namespace {

constexpr char kBase64Table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool CanBelongToAddress(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@' ||
         c == '.' || c == '_' || c == '-';
}

}  // namespace

void EncodeB64(const ByteArray& in, ByteArray& out) {
  out.clear();
  out.reserve((in.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    // Three bytes form a 24-bit group, which is read as four 6-bit table indices, high bits first.
    const std::uint32_t group = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kBase64Table[(group >> shift) & 63]);
  }
  const std::size_t rest = in.size() - i;
  if (rest == 0) return;
  // Example: a single leftover byte 0x4D gives group 0x4D0000, which yields indices 19 and 16
  // followed by two "=".
  const std::uint32_t group = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
  out.push_back(kBase64Table[(group >> 18) & 63]);
  out.push_back(kBase64Table[(group >> 12) & 63]);
  out.push_back(rest == 2 ? kBase64Table[(group >> 6) & 63] : '=');
  out.push_back('=');
}

std::string EncodeB64FromStringToString(const std::string& text) {
  if (text.empty()) return "";
  ByteArray bytes;
  Str2ByteArray(text, bytes);
  ByteArray encoded;
  EncodeB64(bytes, encoded);
  std::string result;
  ByteArray2String(encoded, result);
  return result;
}

void Str2ByteArray(const std::string& text, ByteArray& bytes) {
  bytes.assign(text.begin(), text.end());
}

void ByteArray2String(const ByteArray& bytes, std::string& text) {
  text.assign(bytes.begin(), bytes.end());
  // Only one NUL is removed, so "ab\0\0" becomes "ab\0".
  if (!text.empty() && text.back() == '\0') text.pop_back();
}

void Span(int chars_per_line, const ByteArray& in, ByteArray& out) {
  out.clear();
  // A width below 1 copies the input unchanged, with no line breaks.
  if (chars_per_line < 1) {
    out = in;
    return;
  }
  const std::size_t width = static_cast<std::size_t>(chars_per_line);
  out.reserve(in.size() + in.size() / width * 2);
  for (std::size_t start = 0; start < in.size(); start += width) {
    const std::size_t end = std::min(start + width, in.size());
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(start),
               in.begin() + static_cast<std::ptrdiff_t>(end));
    // CR LF follows only full-width groups. With width 4, ten bytes give "aaaa\r\nbbbb\r\ncc", and
    // eight bytes end with CR LF.
    if (end - start == width) {
      out.push_back('\r');
      out.push_back('\n');
    }
  }
}

bool IsSMTPAddress(const std::string& address) { return address.find('@') != std::string::npos; }

std::string FindEmailAddress(const std::string& address) {
  std::string word;
  for (std::size_t i = 0; i <= address.size(); ++i) {
    // A space read past the end flushes the last word, so an address at the very end of the text
    // is still found.
    const unsigned char c = i < address.size() ? static_cast<unsigned char>(address[i]) : ' ';
    if (CanBelongToAddress(c)) {
      word += static_cast<char>(c);
      continue;
    }
    if (IsSMTPAddress(word)) return word;
    word.clear();
  }
  return "";
}

}  // namespace quillmere::mail
