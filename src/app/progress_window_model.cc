/*
 * Keeps the progress window's text and its exists and visible flags without a real window, and
 * works out where the window stands and how its controls are laid out. Append and Show both go
 * through Create, which empties the text only when the window did not exist. Text gathered while
 * the window is hidden therefore survives until the close box discards it.
 */
#include "app/progress_window_model.h"

#include "app/twips.h"
#include "base/text.h"

namespace quillmere::app {
void ProgressWindowModel::Append(const std::string& text) {
  Create();
  text_ += text;
  // Trimming keeps the newest characters: a text ten characters over the limit loses its first
  // ten.
  if (text_.size() > kProgressCharacterLimit) {
    text_ = base::KeepLastCharacters(std::move(text_), kProgressCharacterLimit);
  }
}

bool ProgressWindowModel::Show() {
  const bool created = Create();
  visible_ = true;
  return created;
}

void ProgressWindowModel::CloseBox() {
  exists_ = false;
  visible_ = false;
  text_.clear();
}

bool ProgressWindowModel::Create() {
  if (exists_) return false;
  exists_ = true;
  text_.clear();
  return true;
}

Rect PlaceBesideMain(const Rect& main, int own_width, int screen_width) {
  Rect place{main.left + main.width, main.top, own_width, main.height};
  // Only a left edge past the screen moves the window. For example, a main window at left 800 and
  // width 600 on a screen 1,300 wide gives 1,400, which is more than 1,300, so the window goes to
  // 800 - own_width.
  if (place.left > screen_width) place.left = main.left - own_width;
  return place;
}

ProgressSpacing ProgressSpacing::ForDpi(double logical_dpi) {
  const ProgressSpacing twips;
  return {TwipsToPixels(twips.width_margin, logical_dpi),
          TwipsToPixels(twips.height_margin, logical_dpi),
          TwipsToPixels(twips.ok_gap, logical_dpi)};
}

ProgressControls LayoutProgressControls(int window_width, int window_height,
                                        const ProgressControls& current,
                                        const ProgressSpacing& spacing) {
  ProgressControls next = current;
  if (window_width - spacing.width_margin >= 0) {
    next.text.width = window_width - spacing.width_margin;
  }
  if (window_height - spacing.height_margin >= 0) {
    next.text.height = window_height - spacing.height_margin;
  }
  // OK's right edge lines up with the text area's right edge.
  next.ok.left = next.text.left + next.text.width - next.ok.width;
  next.ok.top = next.text.top + next.text.height + spacing.ok_gap;
  return next;
}

}  // namespace quillmere::app
