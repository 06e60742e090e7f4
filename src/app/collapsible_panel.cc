/*
 * Runs a captioned panel that folds to its header bar and unfolds again. Toggle flips the state
 * and starts the timer; each Tick then either jumps straight to the target height or moves
 * DragSpeed × 15 twips towards it, stopping the timer when it arrives. Every height change goes
 * through Relayout, which clamps the height to the header, remembers the unfold height only for
 * sizes the owner sets, and raises on_resize. LayoutPanelParts works out the part rectangles from
 * the sizes alone.
 */
#include "app/collapsible_panel.h"

#include <algorithm>

namespace quillmere::app {
namespace {

constexpr int kBorder = 15;

}  // namespace

CollapsiblePanel::CollapsiblePanel(int height, int header_height)
    : height_(height), expanded_height_(height), collapsed_height_(header_height) {
  // Remembering the first height makes it the unfold target, e.g. (3000, 500) gives height 3000
  // and expanded height 3000.
  Relayout(height, true);
}

void CollapsiblePanel::SetState(int state) {
  // State() is only ever 0 or 1, so any other written value also differs from it and toggles.
  if (state != State()) Toggle();
}

void CollapsiblePanel::Toggle() {
  collapsed_ = !collapsed_;
  // Raised before the timer starts, so handlers see the new State but the old Height.
  if (on_click) on_click();
  timer_running_ = true;
}

void CollapsiblePanel::SetHeight(int height) { Relayout(height, true); }

void CollapsiblePanel::Tick() {
  if (!timer_running_) return;
  const int target = collapsed_ ? collapsed_height_ : expanded_height_;
  const int step = drag_speed_ * kTwipsPerSpeed;
  // Relayout with remember here cannot overwrite the unfold height when folding, because the
  // folded target equals the header height.
  if (!smooth_drag_ || height_ == target) {
    timer_running_ = false;
    Relayout(target, true);
    return;
  }
  // The steps of the animation are not heights to unfold to: only the owner's sizes are
  // remembered, so an interrupted unfolding still returns to the full height.
  int next = collapsed_ ? height_ - step : height_ + step;
  // Unfolding from 500 to 3000 at speed 15 (225 twips) goes 725, 950, … 2975; the next step, 3200,
  // is clamped to 3000 and the timer stops.
  if (collapsed_ ? next <= target : next >= target) {
    next = target;
    timer_running_ = false;
  }
  Relayout(next, false);
}

void CollapsiblePanel::Relayout(int height, bool remember) {
  height_ = std::max(height, collapsed_height_);
  if (remember && height_ > collapsed_height_) expanded_height_ = height_;
  if (on_resize) on_resize();
}

PanelParts LayoutPanelParts(int width, int height, int header_height, int button_width,
                            int button_height) {
  PanelParts parts;
  parts.header = {0, 0, width, header_height};
  // The caption sits 70 twips in from the header's corner and loses that much height, never below
  // 0.
  parts.caption = {70, 70, width, std::max(header_height - 70, 0)};
  parts.caption_shadow = {90, 90, width, std::max(header_height - 90, 0)};
  // Vertical centring, e.g. header 600 and button 300 gives top 150.
  parts.button = {width - button_width - 21, header_height / 2 - button_height / 2, button_width,
                  button_height};
  parts.left_border = {0, header_height, kBorder, height - header_height};
  // Unlike the left border, the right border runs the full height, header included.
  parts.right_border = {width - kBorder, 0, kBorder, height};
  parts.bottom_border = {0, height - kBorder, width, kBorder};
  parts.header_line = {0, header_height, width, kBorder};
  return parts;
}

}  // namespace quillmere::app
