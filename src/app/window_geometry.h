#pragma once

#include <cstdint>

namespace quillmere::app {

/// A rectangle of a window or control, in whatever unit its owner measures (twips or pixels).
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

/// A colour by its red, green and blue parts.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

/// `size_width` x `size_height` centred over `owner`: half the owner's size less half its own
/// from the owner's corner, without keeping it on the screen.
Rect CentreOver(const Rect& owner, int size_width, int size_height);

}  // namespace quillmere::app
