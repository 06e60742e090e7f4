#pragma once

#include <string>

#include "app/window_geometry.h"

namespace quillmere::app {

/// What a caller asks of the input box.
struct InputBoxRequest {
  std::string prompt;
  std::string title;         ///< the window caption
  std::string default_text;  ///< the field's first text, shown wholly selected
  int x = -1;                ///< left edge in screen twips; negative centres over the owner
  int y = -1;                ///< top edge in screen twips; negative centres over the owner
  std::string help_file;     ///< with `context` >= 0, offers the Help button
  int context = -1;
  bool numeric_only = false;  ///< the field takes only digits
};

/// The input box's buttons, top to bottom at the right.
enum class InputBoxButton { kOk, kCancel, kHelp };

/// Button captions: "Ok", "Cancel", "Help".
const char* InputBoxCaption(InputBoxButton button);

/// True when the Help button is shown: a help file is named and the context is 0 or more.
bool ShowsHelpButton(const InputBoxRequest& request);

/// True when a typed character code reaches the field: every code when `numeric_only` is
/// false, otherwise only "0" to "9" and backspace (8).
bool InputBoxAcceptsKey(bool numeric_only, int code);

/// `typed` (pasted text) as the field takes it: only its digits when `numeric_only`.
std::string FilterInputText(bool numeric_only, const std::string& typed);

/// What the box returns after `button`: the field's text for Ok, empty for Cancel; Help leaves
/// `entered_before` (what the box held already, empty for a fresh box).
std::string InputBoxResult(InputBoxButton button, const std::string& field_text,
                           const std::string& entered_before = {});

/// Fixed measures of the input box, in twips.
struct InputBoxMeasures {
  static constexpr int kWidth = 6270;
  static constexpr int kHeight = 1815;
  static constexpr Rect kPrompt = {780, 150, 4275, 1185};
  static constexpr Rect kField = {90, 1380, 6105, 315};
  static constexpr int kIconLeft = 120;
  static constexpr int kIconTop = 150;
};

/// Where the input box stands: at (x, y), each coordinate that is negative taken from the box
/// centred over `owner`.
Rect InputBoxPlace(const InputBoxRequest& request, const Rect& owner);

}  // namespace quillmere::app
