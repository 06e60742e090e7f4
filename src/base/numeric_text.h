#pragma once

#include <optional>
#include <string>

namespace quillmere::base {

/// The number that `text` begins with: blanks anywhere are ignored, then an optional sign,
/// digits with an optional decimal part and exponent; reading stops at the first character
/// that cannot continue the number. A text that does not begin with a number gives 0.
double LeadingNumber(const std::string& text);

/// LeadingNumber rounded to the nearest integer, halves to the even neighbour; nothing when the
/// result lies outside the 16-bit signed range.
std::optional<short> LeadingNumberAsInt16(const std::string& text);

}  // namespace quillmere::base
