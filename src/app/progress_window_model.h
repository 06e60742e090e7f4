#pragma once

#include <cstddef>
#include <string>

#include "app/window_geometry.h"
#include "engine/user_interface.h"

namespace quillmere::app {

using engine::kProgressCharacterLimit;

/// The progress window's text and life, without the window: created hidden on first use, shown
/// by the Progress button, hidden by OK (the text stays), discarded by its close box (the next
/// use creates it afresh, empty, and places it again).
class ProgressWindowModel {
 public:
  static constexpr const char* kCaption = "Progress";
  static constexpr const char* kOkCaption = "OK";
  /// The size the window is created with, in twips.
  static constexpr int kCreatedWidth = 4560;
  static constexpr int kCreatedHeight = 3825;

  /// Whether the window exists (it has been used since it was last closed).
  bool Exists() const { return exists_; }
  bool Visible() const { return visible_; }
  /// The text shown, at most kProgressCharacterLimit characters.
  const std::string& Text() const { return text_; }

  /// Adds `text` (a line with its CR LF, or several) at the end, dropping the oldest part
  /// beyond the limit; creates the window, hidden, when it does not exist.
  void Append(const std::string& text);
  /// Empties the text (Sync does this at the start of each job).
  void Clear() { text_.clear(); }
  /// The Progress button. True when the window was created now, so the caller places it with
  /// PlaceBesideMain.
  bool Show();
  /// The OK button: hides the window and keeps its text.
  void HideByOk() { visible_ = false; }
  /// The frame's close box: the window and its text are discarded.
  void CloseBox();

 private:
  bool Create();

  std::string text_;
  bool exists_ = false;
  bool visible_ = false;
};

/// Where a newly created progress window stands: as tall as the main window, level with its
/// top, against its right edge; against its left edge instead when the right-hand place would
/// begin beyond the screen's right edge (a window only partly off screen is not moved).
Rect PlaceBesideMain(const Rect& main, int own_width, int screen_width);

/// The margins the progress window keeps around its controls, in one unit.
struct ProgressSpacing {
  int width_margin = 200;   ///< the window is this much wider than the text area
  int height_margin = 800;  ///< and this much taller
  int ok_gap = 100;         ///< between the text area and the OK button below it

  /// The margins in pixels at `logical_dpi`, converted from their twips.
  static ProgressSpacing ForDpi(double logical_dpi);
};

/// The text area and the OK button after a resize to `window_width` x `window_height`.
struct ProgressControls {
  Rect text;
  Rect ok;
};

/// Re-lays the controls: the text area fills the window less the margins; OK stands right-
/// aligned under it. A size the text area cannot take (negative) leaves that size as it was.
ProgressControls LayoutProgressControls(int window_width, int window_height,
                                        const ProgressControls& current,
                                        const ProgressSpacing& spacing);

}  // namespace quillmere::app
