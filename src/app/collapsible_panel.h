#pragma once

#include <cstdint>
#include <functional>

#include "app/window_geometry.h"

namespace quillmere::app {

/// A captioned panel that folds to its header bar and unfolds to its full height, as a state
/// machine over its timer's ticks. Heights are in twips; a window converts them to pixels.
/// A toggle flips the state at once; the height follows on the next tick (at once) or over
/// several ticks (smooth mode).
class CollapsiblePanel {
 public:
  /// The timer's interval.
  static constexpr int kTimerMilliseconds = 1;
  /// One animation step is DragSpeed times this many twips.
  static constexpr int kTwipsPerSpeed = 15;
  /// The panel colour.
  static constexpr Rgb kBackColour = {0xD6, 0xDF, 0xF7};

  /// A panel created at `height` with a header `header_height` tall: expanded, and that
  /// height is the one it unfolds to. DragSpeed 15, no smooth mode.
  CollapsiblePanel(int height, int header_height);

  /// Raised when the state toggles (before the height changes).
  std::function<void()> on_click;
  /// Raised after every re-layout, that is after every change of height.
  std::function<void()> on_resize;

  int Height() const { return height_; }
  int ExpandedHeight() const { return expanded_height_; }
  int CollapsedHeight() const { return collapsed_height_; }
  /// 0 expanded, 1 collapsed.
  int State() const { return collapsed_ ? 1 : 0; }
  /// The state button's tool tip: "Up" while expanded, "Down" while collapsed.
  const char* ButtonToolTip() const { return collapsed_ ? "Down" : "Up"; }
  bool TimerRunning() const { return timer_running_; }

  /// Writing a state other than the current one toggles, as a click does; writing the current
  /// one does nothing.
  void SetState(int state);
  /// A click on the header, the caption or the state button.
  void Toggle();
  /// The owner sizes the panel: never below the header; a height above it is remembered as the
  /// height to unfold to. Raises on_resize.
  void SetHeight(int height);
  /// One timer tick: at once, the folded or unfolded height; in smooth mode one step towards
  /// it. The timer stops when the height is reached.
  void Tick();

  std::uint8_t DragSpeed() const { return drag_speed_; }
  void SetDragSpeed(std::uint8_t speed) { drag_speed_ = speed; }
  bool SmoothDrag() const { return smooth_drag_; }
  void SetSmoothDrag(bool smooth) { smooth_drag_ = smooth; }

 private:
  void Relayout(int height, bool remember);

  int height_ = 0;
  int expanded_height_ = 0;
  int collapsed_height_ = 0;
  bool collapsed_ = false;
  bool timer_running_ = false;
  std::uint8_t drag_speed_ = 15;
  bool smooth_drag_ = false;
};

/// Where the parts of a panel `width` x `height` (twips) stand, with a header `header_height`
/// tall and a state button of the given size.
struct PanelParts {
  Rect header;
  Rect caption;         ///< at (70, 70), as wide as the panel
  Rect caption_shadow;  ///< 20 twips lower and further right, in a lighter colour
  Rect button;          ///< 21 twips from the header's right end, centred in its height
  Rect left_border;     ///< below the header
  Rect right_border;
  Rect bottom_border;
  Rect header_line;  ///< under the header
};
PanelParts LayoutPanelParts(int width, int height, int header_height, int button_width,
                            int button_height);

}  // namespace quillmere::app
