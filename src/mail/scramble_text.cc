#include "mail/scramble_text.h"

#include <cstring>

#include "base/text.h"

namespace quillmere::mail {

const char kScrambleAlphabet[] =
    "u<|Q8rGvcA37>=i+}F6VOxT^fSYXW1aZ;jP%4h?Ioz*ECe529#R{@J]gqk,N m_pK)Un0(B$bts-'!&.wH:L\"/"
    "y[l\\d~MD";
const char kPasswordKey[] = "k7#Qe!w2Z$";

namespace {

constexpr int kAlphabetSize = 94;
static_assert(sizeof kScrambleAlphabet - 1 == kAlphabetSize);

/// The 1-based position of `c` in the alphabet; 0 when it is not there.
int AlphabetPosition(char c) {
  if (c == '\0') return 0;
  const char* found = std::strchr(kScrambleAlphabet, c);
  return found == nullptr ? 0 : static_cast<int>(found - kScrambleAlphabet) + 1;
}

}  // namespace

std::string ScrambleText(const std::string& text, std::string key, bool decode,
                         const std::function<void()>& after_doubling) {
  // The space is a scrambled character too, so a scrambled text is taken whole.
  const std::string trimmed = decode ? text : base::TrimSpaces(text);
  if (trimmed.empty() || key.empty()) return "";
  while (key.size() < trimmed.size()) {
    key += key;
    if (after_doubling) after_doubling();
  }
  std::string result;
  result.reserve(trimmed.size());
  for (const char character : trimmed) {
    const int a = AlphabetPosition(character);
    if (a == 0) continue;
    // The key advances with the output, not the input: a dropped character must not shift
    // the key under the characters after it, or unscrambling would garble them.
    int b = AlphabetPosition(key[result.size()]);
    if (decode) b = kAlphabetSize - b;
    int c = a + b;
    if (c > kAlphabetSize) c -= kAlphabetSize;
    result += kScrambleAlphabet[c - 1];
  }
  return result;
}

}  // namespace quillmere::mail
