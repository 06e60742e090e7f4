/*
 * Reads the number a text begins with. All whitespace is dropped first, then a canonical prefix
 * that strtod can parse is copied out. A second function rounds that number to a 16-bit integer
 * when it fits.
 */
#include "base/numeric_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace quillmere::base {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

double LeadingNumber(const std::string& text) {
  std::string compact;
  // Blanks anywhere are removed, so "1 2.5" reads as 12.5.
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
  }
  // Cut the longest prefix of the form [sign] digits [. digits] [E [sign] digits].
  std::string number;
  std::size_t i = 0;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
  std::size_t digits = 0;
  while (i < compact.size() && IsDigit(compact[i])) number += compact[i++], ++digits;
  if (i < compact.size() && compact[i] == '.') {
    number += compact[i++];
    while (i < compact.size() && IsDigit(compact[i])) number += compact[i++], ++digits;
  }
  // A sign or point alone, such as "-.", has no digits and gives 0.
  if (digits == 0) return 0;
  // D is taken as an exponent mark and rewritten to e for strtod: "1.5D2" gives 150.
  if (i < compact.size() &&
      (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
    const std::size_t exponent_start = j;
    while (j < compact.size() && IsDigit(compact[j])) exponent += compact[j++];
    // An exponent mark with no digits after it is dropped, so "3E" reads as 3.
    if (j > exponent_start) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

std::optional<short> LeadingNumberAsInt16(const std::string& text) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  const double rounded = std::nearbyint(LeadingNumber(text));
  // "1E9" lies outside the range and gives nothing; 2.5 rounds to 2 and 3.5 to 4.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<short>(rounded);
}

}  // namespace quillmere::base
