#pragma once

#include <functional>
#include <string>

namespace quillmere::mail {

/// The 94 characters a scrambled text is made of, in the order that defines the scramble.
extern const char kScrambleAlphabet[];
/// The key that scrambles the stored relay password.
extern const char kPasswordKey[];

/// The keyed position-wise substitution of `text` over kScrambleAlphabet (a text to scramble is
/// first trimmed of spaces; a scrambled one is taken whole, since it may begin or end with one):
/// scrambled when `decode` is false, restored when true. Characters outside the alphabet are
/// dropped. While the key is shorter than the text it is doubled, and `after_doubling` runs
/// after each doubling.
std::string ScrambleText(const std::string& text, std::string key, bool decode,
                         const std::function<void()>& after_doubling = {});

}  // namespace quillmere::mail
