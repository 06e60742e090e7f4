#pragma once

#include <string>
#include <vector>

#include "app/window_geometry.h"

namespace quillmere::app {

/// The picture at the left of the program's message box.
enum class MessageIcon { kNone, kCritical, kQuestion, kExclamation, kInformation };

/// What a message box shows for a style value.
struct MessageBoxLook {
  MessageIcon icon = MessageIcon::kNone;
  /// Button captions, top to bottom; empty when the button part names no set.
  std::vector<std::string> buttons;
};

/// Splits a style value into its icon and its buttons: 16, 32, 48 and 64 add the critical,
/// question, exclamation and information icon to button parts 0 to 15; any other value has no
/// icon and is all button part. Button parts 0 to 5 name a set; others show no button.
MessageBoxLook LookOfFlags(int flags);

/// The result code of a clicked button by its caption: OK 1, Cancel 2, Abort 3, Retry 4,
/// Ignore 5, Yes 6, No 7; 0 for a caption that is none of these.
int ResultOfCaption(const std::string& caption);

/// The button Enter presses: the first one; -1 when the box has none.
int DefaultButtonIndex(const MessageBoxLook& look);

/// What a box answers when Escape closes it without a button: Cancel when it has one, else No,
/// else Abort, else OK; Cancel for a box without buttons. So "Purge ALL logs?" and "Profile
/// exists, overwrite?" do nothing on Escape, and a copy failure prompt cancels the job.
int EscapeResult(const MessageBoxLook& look);

/// Fixed measures of the message box, in twips; the box never grows, a long prompt is cut.
struct MessageBoxMeasures {
  static constexpr int kWidth = 5250;
  static constexpr int kHeight = 1515;
  static constexpr int kButtonLeft = 4020;
  static constexpr int kButtonTops[3] = {150, 480, 810};
  static constexpr int kButtonWidth = 1095;
  static constexpr int kButtonHeight = 285;
  static constexpr int kIconLeft = 120;
  static constexpr int kIconTop = 240;
  static constexpr int kIconSize = 480;
  static constexpr int kTextLeft = 720;
  static constexpr int kTextTop = 180;
  static constexpr int kTextWidth = 3195;
  static constexpr int kTextHeight = 1155;
};

/// Where the message box stands: centred over its owner (screen twips, not kept on screen).
Rect MessageBoxPlace(const Rect& owner);

}  // namespace quillmere::app
