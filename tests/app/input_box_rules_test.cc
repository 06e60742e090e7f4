/*
 * Tests for the input box rules. They check when the help button shows, which keys and pasted text
 * the digits-only mode lets through, what each button returns and what it is labelled, and where
 * the box is placed over its owner.
 */
#include "app/input_box_rules.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

TEST(InputBoxRulesTest, HelpButtonNeedsAFileAndAContext) {
  struct Case {
    const char* file;
    int context;
    bool shown;
  };
  // The help button needs both a non-empty help file and a context of 0 or more; either one alone
  // is not enough.
  const Case cases[] = {{"", -1, false},
                        {"", 0, false},
                        {"help.txt", -1, false},
                        {"help.txt", 0, true},
                        {"help.txt", 12, true}};
  for (const Case& c : cases) {
    InputBoxRequest request;
    request.help_file = c.file;
    request.context = c.context;
    EXPECT_EQ(ShowsHelpButton(request), c.shown) << c.file << " " << c.context;
  }
}

TEST(InputBoxRulesTest, DigitFilterKeepsOnlyDigitsAndBackspace) {
  std::string field;
  // With digits only, each typed key is checked on its own: letters, space, minus and point are
  // refused, while backspace (8) passes in the next check.
  for (const char typed : {'a', '1', 'b', '2', ' ', '-', '.'}) {
    if (InputBoxAcceptsKey(true, typed)) field += typed;
  }
  EXPECT_EQ(field, "12");
  EXPECT_TRUE(InputBoxAcceptsKey(true, 8));
  EXPECT_TRUE(InputBoxAcceptsKey(false, 'a'));
  // Filtering whole text in digits-only mode also drops the backspace character, so "a1b2\b3"
  // keeps only "123".
  EXPECT_EQ(FilterInputText(true, "a1b2\b3"), "123");
  EXPECT_EQ(FilterInputText(false, "a1b2"), "a1b2");
}

TEST(InputBoxRulesTest, ButtonsAndWhatTheyReturn) {
  EXPECT_EQ(InputBoxResult(InputBoxButton::kOk, "typed"), "typed");
  EXPECT_EQ(InputBoxResult(InputBoxButton::kCancel, "typed"), "");
  EXPECT_EQ(InputBoxResult(InputBoxButton::kHelp, "typed"), "");
  // Help returns the value passed from before when one is given, and otherwise an empty string, as
  // Cancel does.
  EXPECT_EQ(InputBoxResult(InputBoxButton::kHelp, "typed", "before"), "before");
  EXPECT_STREQ(InputBoxCaption(InputBoxButton::kOk), "Ok");
  EXPECT_STREQ(InputBoxCaption(InputBoxButton::kCancel), "Cancel");
  EXPECT_STREQ(InputBoxCaption(InputBoxButton::kHelp), "Help");
}

TEST(InputBoxRulesTest, NegativePositionCentresOverTheOwner) {
  // A negative position centres the 6270 × 1815 box on the owner: left = 1000 + 8000/2 - 6270/2 =
  // 1865, top = 1000 + 6000/2 - 1815/2 = 3093.
  const Rect owner{1000, 1000, 8000, 6000};
  InputBoxRequest request;
  EXPECT_EQ(InputBoxPlace(request, owner),
            (Rect{1000 + 4000 - 3135, 1000 + 3000 - 907, 6270, 1815}));
  request.x = 100;
  request.y = 200;
  EXPECT_EQ(InputBoxPlace(request, owner), (Rect{100, 200, 6270, 1815}));
  // Each coordinate is decided on its own: only the negative y is centred, and the given x stays.
  request.y = -1;
  EXPECT_EQ(InputBoxPlace(request, owner).top, 1000 + 3000 - 907);
  EXPECT_EQ(InputBoxPlace(request, owner).left, 100);
}

}  // namespace
}  // namespace quillmere::app
