/*
 * Answers a message box without the user: the first button of the style's low three bits, so 35 (3
 * | 32) gives kResultYes.
 */
#include "engine/user_interface.h"

namespace quillmere::engine {

int FirstButtonResult(int flags) {
  switch (flags & 7) {
    case kAbortRetryIgnore:
      return kResultAbort;
    case kYesNoCancel:
    case kYesNo:
      return kResultYes;
    case kRetryCancel:
      return kResultRetry;
    default:
      return kResultOk;
  }
}

}  // namespace quillmere::engine
