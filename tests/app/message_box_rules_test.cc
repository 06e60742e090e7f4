/*
 * Checks the pure rules a message box is drawn and answered by: how its flags give an icon and a
 * set of buttons, which result code each button caption gives, which button Enter and Escape
 * press, and where the box sits over its owner. Every function here takes plain values, so the
 * tests need no window or context.
 */
#include "app/message_box_rules.h"

#include <gtest/gtest.h>

#include "engine/user_interface.h"

namespace quillmere::app {
namespace {

using Buttons = std::vector<std::string>;

TEST(MessageBoxRulesTest, FlagsGiveIconAndButtons) {
  struct Case {
    int flags;
    MessageIcon icon;
    Buttons buttons;
  };
  // The low part of the flags (0 to 5) picks the buttons and 16, 32, 48 or 64 picks the icon, so
  // 53 = 48 + 5 gives exclamation with Retry and Cancel; 6 to 15 give no buttons, and 80 and up or
  // a negative value give neither icon nor buttons.
  const Case cases[] = {
      {0, MessageIcon::kNone, {"OK"}},
      {1, MessageIcon::kNone, {"OK", "Cancel"}},
      {2, MessageIcon::kNone, {"Abort", "Retry", "Ignore"}},
      {3, MessageIcon::kNone, {"Yes", "No", "Cancel"}},
      {4, MessageIcon::kNone, {"Yes", "No"}},
      {5, MessageIcon::kNone, {"Retry", "Cancel"}},
      {6, MessageIcon::kNone, {}},
      {15, MessageIcon::kNone, {}},
      {16, MessageIcon::kCritical, {"OK"}},
      {17, MessageIcon::kCritical, {"OK", "Cancel"}},
      {32, MessageIcon::kQuestion, {"OK"}},
      {36, MessageIcon::kQuestion, {"Yes", "No"}},
      {48, MessageIcon::kExclamation, {"OK"}},
      {53, MessageIcon::kExclamation, {"Retry", "Cancel"}},
      {64, MessageIcon::kInformation, {"OK"}},
      {79, MessageIcon::kInformation, {}},
      {80, MessageIcon::kNone, {}},
      {81, MessageIcon::kNone, {}},
      {-1, MessageIcon::kNone, {}},
  };
  for (const Case& c : cases) {
    const MessageBoxLook look = LookOfFlags(c.flags);
    EXPECT_EQ(look.icon, c.icon) << c.flags;
    EXPECT_EQ(look.buttons, c.buttons) << c.flags;
  }
}

TEST(MessageBoxRulesTest, EveryButtonAnswersItsCode) {
  // Captions match exactly: "Ok" differs only in case from "OK" and still answers 0, as the empty
  // caption does.
  const std::pair<const char*, int> cases[] = {{"OK", engine::kResultOk},
                                               {"Cancel", engine::kResultCancel},
                                               {"Abort", engine::kResultAbort},
                                               {"Retry", engine::kResultRetry},
                                               {"Ignore", engine::kResultIgnore},
                                               {"Yes", engine::kResultYes},
                                               {"No", engine::kResultNo},
                                               {"Ok", 0},
                                               {"", 0}};
  for (const auto& [caption, result] : cases)
    EXPECT_EQ(ResultOfCaption(caption), result) << caption;
}

TEST(MessageBoxRulesTest, EnterPressesTheFirstButton) {
  EXPECT_EQ(ResultOfCaption(LookOfFlags(4).buttons[DefaultButtonIndex(LookOfFlags(4))]),
            engine::kResultYes);
  // A look with no buttons has no default, shown as -1.
  EXPECT_EQ(DefaultButtonIndex(LookOfFlags(80)), -1);
}

// Escape must never answer "go ahead": "Purge ALL logs?" and "Profile exists, overwrite?" act
// on anything but No, so an Escape that answered 0 would purge every log.
TEST(MessageBoxRulesTest, EscapeNeverGoesAhead) {
  // Escape answers Cancel where a Cancel button exists, No for Yes/No, Abort for
  // Abort/Retry/Ignore and OK for OK alone; a look with no buttons (80) still answers Cancel.
  const std::pair<int, int> cases[] = {
      {engine::kOkOnly, engine::kResultOk},
      {engine::kOkCancel, engine::kResultCancel},
      {engine::kAbortRetryIgnore, engine::kResultAbort},
      {engine::kYesNoCancel, engine::kResultCancel},
      {engine::kYesNo, engine::kResultNo},
      {engine::kRetryCancel, engine::kResultCancel},
      {17, engine::kResultCancel},
      {80, engine::kResultCancel},
  };
  for (const auto& [flags, result] : cases) {
    EXPECT_EQ(EscapeResult(LookOfFlags(flags)), result) << flags;
  }
}

TEST(MessageBoxRulesTest, BoxIsCentredOverItsOwnerWithoutClamping) {
  // The box has a fixed 5250 by 1515 size and is centred on the owner's rectangle: left = 1000 +
  // 6000 / 2 - 5250 / 2 = 1375.
  EXPECT_EQ(MessageBoxPlace({1000, 2000, 6000, 4000}),
            (Rect{1000 + 3000 - 2625, 2000 + 2000 - 757, 5250, 1515}));
  // An owner smaller than the box puts it off the owner's left edge, at -2125, with no clamping.
  EXPECT_EQ(MessageBoxPlace({0, 0, 1000, 1000}).left, 500 - 2625);
}

}  // namespace
}  // namespace quillmere::app
