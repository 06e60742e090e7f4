#include "mail/mail_helpers.h"

#include <algorithm>

namespace quillmere::mail {
namespace {

constexpr char kBase64Table[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool CanBelongToAddress(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@' || c == '.' || c == '_' || c == '-';
}

}  // namespace

void EncodeB64(const ByteArray& FileIn, ByteArray& Out) {
  Out.clear();
  Out.reserve((FileIn.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= FileIn.size(); i += 3) {
    const std::uint32_t group = (FileIn[i] << 16) | (FileIn[i + 1] << 8) | FileIn[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) Out.push_back(kBase64Table[(group >> shift) & 63]);
  }
  const std::size_t rest = FileIn.size() - i;
  if (rest == 0) return;
  const std::uint32_t group = (FileIn[i] << 16) | (rest == 2 ? FileIn[i + 1] << 8 : 0);
  Out.push_back(kBase64Table[(group >> 18) & 63]);
  Out.push_back(kBase64Table[(group >> 12) & 63]);
  Out.push_back(rest == 2 ? kBase64Table[(group >> 6) & 63] : '=');
  Out.push_back('=');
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

void Str2ByteArray(const std::string& StringIn, ByteArray& ByteArray) {
  ByteArray.assign(StringIn.begin(), StringIn.end());
}

void ByteArray2String(const ByteArray& ArrayIn, std::string& StringOut) {
  StringOut.assign(ArrayIn.begin(), ArrayIn.end());
  if (!StringOut.empty() && StringOut.back() == '\0') StringOut.pop_back();
}

void Span(int CharsPerLine, const ByteArray& InArray, ByteArray& OutArray) {
  OutArray.clear();
  if (CharsPerLine < 1) {
    OutArray = InArray;
    return;
  }
  const std::size_t width = static_cast<std::size_t>(CharsPerLine);
  OutArray.reserve(InArray.size() + InArray.size() / width * 2);
  for (std::size_t start = 0; start < InArray.size(); start += width) {
    const std::size_t end = std::min(start + width, InArray.size());
    OutArray.insert(OutArray.end(), InArray.begin() + static_cast<std::ptrdiff_t>(start),
                    InArray.begin() + static_cast<std::ptrdiff_t>(end));
    if (end - start == width) {
      OutArray.push_back('\r');
      OutArray.push_back('\n');
    }
  }
}

bool IsSMTPAddress(const std::string& strAddress) {
  return strAddress.find('@') != std::string::npos;
}

std::string FindEmailAddress(const std::string& strAddress) {
  std::string word;
  for (std::size_t i = 0; i <= strAddress.size(); ++i) {
    const unsigned char c = i < strAddress.size() ? static_cast<unsigned char>(strAddress[i]) : ' ';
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
