#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::mail {

/// Bytes as the mail code handles them.
using ByteArray = std::vector<std::uint8_t>;

/// Standard base64 (RFC 4648, with "=" padding) of `FileIn`, without line breaks.
void EncodeB64(const ByteArray& FileIn, ByteArray& Out);

/// The base64 text of the bytes of `text`, on one line; "" for "".
std::string EncodeB64FromStringToString(const std::string& text);

/// The bytes of `StringIn`.
void Str2ByteArray(const std::string& StringIn, ByteArray& ByteArray);

/// The text of `ArrayIn`, without one trailing NUL character.
void ByteArray2String(const ByteArray& ArrayIn, std::string& StringOut);

/// `InArray` with CR LF after every `CharsPerLine` bytes (also after a last full group).
void Span(int CharsPerLine, const ByteArray& InArray, ByteArray& OutArray);

/// True when `strAddress` contains "@".
bool IsSMTPAddress(const std::string& strAddress);

/// The first word of `strAddress` that looks like an address, once every character that cannot
/// belong to one (anything but letters, digits and "@._-") is read as a space; "" when none.
std::string FindEmailAddress(const std::string& strAddress);

}  // namespace quillmere::mail
