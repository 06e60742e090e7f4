#include "app/busy_indicator.h"

#include <algorithm>
#include <cstdlib>

namespace quillmere::app {
namespace {

// Moves `value` alpha/255 of the way towards `target`, rounding the move away from zero so a
// trail always fades out completely instead of stopping a shade short of the background.
std::uint8_t Fade(std::uint8_t value, std::uint8_t target, int alpha) {
  const int distance = target - value;
  const int scaled = distance * alpha;
  const int move = scaled >= 0 ? (scaled + 254) / 255 : -((-scaled + 254) / 255);
  return static_cast<std::uint8_t>(value + move);
}

}  // namespace

std::optional<PropertyError> BusyIndicator::SetEffect(int effect) {
  if (effect < 1 || effect > 3) return kNoSuchEffect;
  effect_ = effect;
  ApplyStartRule();
  return std::nullopt;
}

std::optional<PropertyError> BusyIndicator::SetSpeed(int speed) {
  if (speed == 0) return kIllegalZeroValue;
  step_ = step_ < 0 ? -speed : speed;
  return std::nullopt;
}

void BusyIndicator::SetEnabled(bool enabled) {
  enabled_ = enabled;
  pending_milliseconds_ = 0;
  if (!enabled) Clear();
}

void BusyIndicator::SetBackColour(Rgb colour) {
  back_ = colour;
  Clear();
}

void BusyIndicator::Resize(int width, int height) {
  columns_.assign(static_cast<std::size_t>(std::max(width, 0)), back_);
  surface_height_ = std::max(height, 0);
  ApplyStartRule();
}

void BusyIndicator::Elapse(int milliseconds) {
  if (!enabled_) return;
  pending_milliseconds_ += milliseconds;
  for (; pending_milliseconds_ >= kTickMilliseconds; pending_milliseconds_ -= kTickMilliseconds) {
    Tick();
  }
}

void BusyIndicator::Tick() {
  const int alpha = ConstantAlpha();
  for (Rgb& column : columns_) {
    column = {Fade(column.red, back_.red, alpha), Fade(column.green, back_.green, alpha),
              Fade(column.blue, back_.blue, alpha)};
  }
  // The bar spans the columns between its position and position + step - 1, both included,
  // whichever way it moves.
  const int first = std::max(std::min(position_, position_ + step_ - 1), 0);
  const int last = std::min(std::max(position_, position_ + step_ - 1), SurfaceWidth() - 1);
  for (int x = first; x <= last; ++x) columns_[static_cast<std::size_t>(x)] = fore_;

  position_ += step_;
  const int width = SurfaceWidth();
  switch (effect_) {
    case 1:
      if (position_ > width) position_ = 0;
      break;
    case 2:
      if (position_ < 0) position_ = width;
      break;
    case 3:
      // The position is not pulled back: the next tick draws from there and moves inwards.
      if (position_ < 0 || position_ > width) step_ = -step_;
      break;
  }
}

void BusyIndicator::ApplyStartRule() {
  switch (effect_) {
    case 1:
      position_ = 0;
      step_ = std::abs(step_);
      break;
    case 2:
      position_ = SurfaceWidth();
      step_ = -std::abs(step_);
      break;
    case 3:
      position_ = 1;
      break;
  }
}

void BusyIndicator::Clear() { std::fill(columns_.begin(), columns_.end(), back_); }

}  // namespace quillmere::app
