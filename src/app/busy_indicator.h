#pragma once

#include <optional>
#include <vector>

#include "app/window_geometry.h"

namespace quillmere::app {

/// A property write the busy indicator refuses, with the number and text it reports.
struct PropertyError {
  int number;
  const char* description;
};

/// The scanner light that stands in for the Sync button while a job runs, as a state machine
/// over its 200 ms timer. Each tick fades the whole picture (31 - Tail)/255 of the way towards
/// the background and draws the bar at its position, so the bar leaves a fading trail. The
/// bar and the fade span the full height, so the picture is one colour per column: a window
/// paints Columns() and nothing else. Coordinates are pixels of the drawing surface.
class BusyIndicator {
 public:
  static constexpr int kTickMilliseconds = 200;
  static constexpr PropertyError kNoSuchEffect = {381, "No such Effect"};
  static constexpr PropertyError kIllegalZeroValue = {382, "Illegal Zero Value"};

  /// An indicator as the window loads it: black background, green bar, disabled, effect 3
  /// (back and forth) with step 2 to the right, tail 15, no surface until the first Resize.
  BusyIndicator() = default;

  /// 1 left to right, 2 right to left, 3 back and forth.
  int Effect() const { return effect_; }
  /// Sets the effect and restarts its pattern (1: at 0 moving right; 2: at the right edge
  /// moving left; 3: at 1, direction kept). Any other value is refused and changes nothing.
  std::optional<PropertyError> SetEffect(int effect);

  /// The distance the bar moves per tick.
  int Speed() const { return step_ < 0 ? -step_ : step_; }
  /// Sets the distance and keeps the direction; a negative speed reverses it. Zero is refused.
  std::optional<PropertyError> SetSpeed(int speed);

  /// The trail's length, 0 to 31: only the low five bits of a written value count.
  int Tail() const { return tail_; }
  void SetTail(int tail) { tail_ = tail & 31; }
  /// How far one tick fades the picture, in 255ths: 31 - Tail (0 with tail 31: no fading).
  int ConstantAlpha() const { return 31 - tail_; }

  /// Whether the timer runs. Switching it off repaints the surface, which clears the trail.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  Rgb BackColour() const { return back_; }
  /// Sets the background; the surface is repainted in it.
  void SetBackColour(Rgb colour);
  Rgb ForeColour() const { return fore_; }
  void SetForeColour(Rgb colour) { fore_ = colour; }

  /// The control took a new size: a fresh surface in the background colour, and the effect's
  /// pattern restarts.
  void Resize(int width, int height);
  /// `milliseconds` pass: one tick per full 200 ms while enabled.
  void Elapse(int milliseconds);
  /// One animation step: fade, draw the bar, move it, and turn or wrap at the edges.
  void Tick();

  int Position() const { return position_; }
  /// The signed distance per tick; positive moves right.
  int Step() const { return step_; }
  int SurfaceWidth() const { return static_cast<int>(columns_.size()); }
  int SurfaceHeight() const { return surface_height_; }
  /// The picture: the colour of each column of the surface, left to right.
  const std::vector<Rgb>& Columns() const { return columns_; }

 private:
  void ApplyStartRule();
  void Clear();

  int effect_ = 3;
  int step_ = 2;
  int position_ = 0;
  int tail_ = 15;
  bool enabled_ = false;
  Rgb back_{0, 0, 0};
  Rgb fore_{0, 255, 0};
  int surface_height_ = 0;
  int pending_milliseconds_ = 0;
  std::vector<Rgb> columns_;
};

}  // namespace quillmere::app
