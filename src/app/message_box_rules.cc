/*
 * Maps message box style values and button captions to what the box shows and returns, and centres
 * the box over its owner. LookOfFlags splits a style value, and ButtonsOfPart chooses the
 * captions. EscapeResult and DefaultButtonIndex read those captions back.
 */
#include "app/message_box_rules.h"

#include <algorithm>

#include "engine/user_interface.h"

namespace quillmere::app {
namespace {

std::vector<std::string> ButtonsOfPart(int part) {
  switch (part) {
    case engine::kOkOnly:
      return {"OK"};
    case engine::kOkCancel:
      return {"OK", "Cancel"};
    case engine::kAbortRetryIgnore:
      return {"Abort", "Retry", "Ignore"};
    case engine::kYesNoCancel:
      return {"Yes", "No", "Cancel"};
    case engine::kYesNo:
      return {"Yes", "No"};
    case engine::kRetryCancel:
      return {"Retry", "Cancel"};
    default:
      return {};
  }
}

bool Has(const MessageBoxLook& look, const char* caption) {
  return std::find(look.buttons.begin(), look.buttons.end(), caption) != look.buttons.end();
}

}  // namespace

MessageBoxLook LookOfFlags(int flags) {
  static constexpr MessageIcon kIcons[] = {MessageIcon::kCritical, MessageIcon::kQuestion,
                                           MessageIcon::kExclamation, MessageIcon::kInformation};
  MessageBoxLook look;
  int part = flags;
  // Values 16 up to 79 carry an icon. For example, 36 gives 36/16 − 1 = 1, the question icon, and
  // button part 36 % 16 = 4. Any other value is used whole as the button part.
  if (flags >= engine::kIconCritical && flags < engine::kIconInformation + 16) {
    look.icon = kIcons[flags / 16 - 1];
    part = flags % 16;
  }
  look.buttons = ButtonsOfPart(part);
  return look;
}

int ResultOfCaption(const std::string& caption) {
  static const std::pair<const char*, int> kResults[] = {
      {"OK", engine::kResultOk},         {"Cancel", engine::kResultCancel},
      {"Abort", engine::kResultAbort},   {"Retry", engine::kResultRetry},
      {"Ignore", engine::kResultIgnore}, {"Yes", engine::kResultYes},
      {"No", engine::kResultNo}};
  // Matching is exact and case-sensitive, so "ok" gives 0.
  for (const auto& [text, result] : kResults) {
    if (caption == text) return result;
  }
  return 0;
}

int DefaultButtonIndex(const MessageBoxLook& look) { return look.buttons.empty() ? -1 : 0; }

int EscapeResult(const MessageBoxLook& look) {
  // The checks run in this order: a box with Yes, No and Cancel answers Cancel, Yes/No answers No,
  // and Abort/Retry/Ignore answers Abort.
  if (Has(look, "Cancel")) return engine::kResultCancel;
  if (Has(look, "No")) return engine::kResultNo;
  if (Has(look, "Abort")) return engine::kResultAbort;
  if (Has(look, "OK")) return engine::kResultOk;
  return engine::kResultCancel;
}

Rect MessageBoxPlace(const Rect& owner) {
  return CentreOver(owner, MessageBoxMeasures::kWidth, MessageBoxMeasures::kHeight);
}

}  // namespace quillmere::app
