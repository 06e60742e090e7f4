/*
 * Holds stateless rules for the input box: button captions, whether Help shows, which keys and
 * pasted characters the field keeps, what each button returns and where the box stands. A window
 * calls them per event and keeps no state in them.
 */
#include "app/input_box_rules.h"

namespace quillmere::app {
namespace {

constexpr int kBackspace = 8;

}  // namespace

const char* InputBoxCaption(InputBoxButton button) {
  switch (button) {
    case InputBoxButton::kOk:
      return "Ok";
    case InputBoxButton::kCancel:
      return "Cancel";
    case InputBoxButton::kHelp:
      return "Help";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

bool ShowsHelpButton(const InputBoxRequest& request) {
  return !request.help_file.empty() && request.context >= 0;
}

bool InputBoxAcceptsKey(bool numeric_only, int code) {
  // Backspace passes so a numeric field can still be edited.
  return !numeric_only || (code >= '0' && code <= '9') || code == kBackspace;
}

std::string FilterInputText(bool numeric_only, const std::string& typed) {
  std::string kept;
  for (const char c : typed) {
    // Backspace edits the field; inside pasted text it is no character to keep.
    if (!numeric_only || (c >= '0' && c <= '9')) kept += c;
  }
  return kept;
}

std::string InputBoxResult(InputBoxButton button, const std::string& field_text,
                           const std::string& entered_before) {
  switch (button) {
    case InputBoxButton::kOk:
      return field_text;
    case InputBoxButton::kCancel:
      return {};
    case InputBoxButton::kHelp:
      // Help gives back what the box held before, so text typed into the field is not committed.
      return entered_before;
  }
  return {};
}

Rect InputBoxPlace(const InputBoxRequest& request, const Rect& owner) {
  Rect place = CentreOver(owner, InputBoxMeasures::kWidth, InputBoxMeasures::kHeight);
  // Each coordinate is taken on its own, e.g. x 100 and y -1 give left 100 and the centred top.
  if (request.x >= 0) place.left = request.x;
  if (request.y >= 0) place.top = request.y;
  return place;
}

}  // namespace quillmere::app
