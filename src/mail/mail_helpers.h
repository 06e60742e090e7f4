#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::mail {

/// Bytes as the mail code handles them.
using ByteArray = std::vector<std::uint8_t>;

/// Standard base64 (RFC 4648, with "=" padding) of `in`, without line breaks.
void EncodeB64(const ByteArray& in, ByteArray& out);

/// The base64 text of the bytes of `text`, on one line; "" for "".
std::string EncodeB64FromStringToString(const std::string& text);

/// The bytes of `text`.
void Str2ByteArray(const std::string& text, ByteArray& bytes);

/// The text of `bytes`, without one trailing NUL character.
void ByteArray2String(const ByteArray& bytes, std::string& text);

/// `in` with CR LF after every `chars_per_line` bytes (also after a last full group).
void Span(int chars_per_line, const ByteArray& in, ByteArray& out);

/// True when `address` contains "@".
bool IsSMTPAddress(const std::string& address);

/// The first word of `address` that looks like an address, once every character that cannot
/// belong to one (anything but letters, digits and "@._-") is read as a space; "" when none.
std::string FindEmailAddress(const std::string& address);

}  // namespace quillmere::mail
