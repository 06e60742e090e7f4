/*
 * Checks InputBox: the digit filter when numeric_only is set, the default text, the buttons and
 * keys, when Help shows, where the box is placed, and the static Ask path. Ask either shows the
 * box modally and returns what was entered, or, after SetNextAnswer, returns that answer without a
 * box and keeps the request for LastAnsweredRequest. Request builds the base request that each
 * test then adjusts.
 */
#include "ui/input_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/twips_metrics.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using app::InputBoxButton;
using testing::ShowAndActivate;
using testing::WaitFor;
using testing::WhenModalOpens;

app::InputBoxRequest Request(bool numeric_only = false, const std::string& text = {}) {
  app::InputBoxRequest request;
  request.prompt = "How many passes?";
  request.title = "Shred";
  request.default_text = text;
  request.numeric_only = numeric_only;
  return request;
}

// Letters are dropped as they are typed, so "a1b2" leaves "12"; Backspace still works on what was
// kept.
TEST(InputBoxTest, DigitFilterDiscardsOtherTypedCharacters) {
  InputBox box(Request(true));
  ShowAndActivate(box);
  QTest::keyClicks(box.Field(), "a1b2");
  EXPECT_EQ(box.Field()->text(), "12");
  QTest::keyClick(box.Field(), Qt::Key_Backspace);
  EXPECT_EQ(box.Field()->text(), "1");
}

// Pasted text goes through the same filter: from "x9-y8 " only 9 and 8 remain, giving "98".
TEST(InputBoxTest, DigitFilterKeepsOnlyTheDigitsOfPastedText) {
  InputBox box(Request(true));
  ShowAndActivate(box);
  QApplication::clipboard()->setText("x9-y8 ");
  box.Field()->paste();
  EXPECT_EQ(box.Field()->text(), "98");
}

TEST(InputBoxTest, WithoutTheFilterEveryCharacterIsTaken) {
  InputBox box(Request(false));
  ShowAndActivate(box);
  QTest::keyClicks(box.Field(), "a1 b2");
  EXPECT_EQ(box.Field()->text(), "a1 b2");
}

// The default text bypasses the filter and is fully selected, so the first keystroke replaces it.
TEST(InputBoxTest, DefaultTextIsShownWhollySelectedAndNotFiltered) {
  InputBox box(Request(true, "abc12"));
  ShowAndActivate(box);
  EXPECT_EQ(box.Field()->text(), "abc12");
  EXPECT_EQ(box.Field()->selectedText(), "abc12");
}

TEST(InputBoxTest, ButtonsGiveTheirResult) {
  struct Case {
    InputBoxButton button;
    std::string result;
  };
  // OK returns the field's text and Cancel returns an empty string; both close the box.
  const Case cases[] = {{InputBoxButton::kOk, "typed"}, {InputBoxButton::kCancel, ""}};
  for (const Case& row : cases) {
    InputBox box(Request(false, "typed"));
    box.show();
    QTest::mouseClick(box.Button(row.button), Qt::LeftButton);
    EXPECT_EQ(box.Entered(), row.result);
    EXPECT_FALSE(box.isVisible());
  }
}

TEST(InputBoxTest, EnterInTheFieldIsOk) {
  InputBox box(Request());
  ShowAndActivate(box);
  QTest::keyClicks(box.Field(), "name");
  QTest::keyClick(box.Field(), Qt::Key_Return);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.Entered(), "name");
}

// Unlike a plain QDialog, which rejects on Escape, the box stays open and keeps its text.
TEST(InputBoxTest, EscapeInTheFieldDoesNothing) {
  InputBox box(Request(false, "kept"));
  ShowAndActivate(box);
  ASSERT_TRUE(box.Field()->hasFocus());
  QTest::keyClick(box.Field(), Qt::Key_Escape);
  EXPECT_TRUE(box.isVisible());
  box.Button(InputBoxButton::kOk)->click();
  EXPECT_EQ(box.Entered(), "kept");
}

TEST(InputBoxTest, HelpIsOfferedOnlyWithAHelpFileAndAContext) {
  struct Case {
    std::string help_file;
    int context;
    bool shown;
  };
  // Help shows only with a non-empty file and a context that is not negative: an empty file or
  // context -1 hides it.
  const Case cases[] = {{"", 0, false}, {"help.txt", -1, false}, {"help.txt", 0, true}};
  for (const Case& row : cases) {
    app::InputBoxRequest request = Request();
    request.help_file = row.help_file;
    request.context = row.context;
    InputBox box(request);
    box.show();
    EXPECT_EQ(box.Button(InputBoxButton::kHelp)->isVisible(), row.shown) << row.help_file;
  }
}

// x and y are twips on the screen, converted with PixelsForTwips; pos() is the frame's top-left
// corner.
TEST(InputBoxTest, GivenPositionIsScreenTwips) {
  app::InputBoxRequest request = Request();
  request.x = 1500;
  request.y = 3000;
  InputBox box(request);
  box.show();
  EXPECT_EQ(box.pos(), QPoint(PixelsForTwips(box, 1500), PixelsForTwips(box, 3000)));
}

// A negative position centres the frame over the owner's frame; one pixel of slack allows for
// rounding when halving sizes.
TEST(InputBoxTest, NegativePositionCentresOverTheOwner) {
  QWidget owner;
  owner.setGeometry(200, 100, 640, 480);
  owner.show();
  app::InputBoxRequest request = Request();
  request.x = -1;
  request.y = -1;
  InputBox box(request, &owner);
  box.show();
  const QPoint owner_centre = owner.frameGeometry().center();
  EXPECT_LE(std::abs(box.frameGeometry().center().x() - owner_centre.x()), 1);
  EXPECT_LE(std::abs(box.frameGeometry().center().y() - owner_centre.y()), 1);
}

TEST(InputBoxTest, AskWaitsForTheAnswer) {
  // The handler runs once Ask shows the box modally, fills the field and clicks OK so Ask returns.
  WhenModalOpens([](QWidget& modal) {
    auto& box = static_cast<InputBox&>(modal);
    box.Field()->setText("Weekly");
    box.Button(InputBoxButton::kOk)->click();
  });
  EXPECT_EQ(InputBox::Ask(Request()), "Weekly");
}

TEST(InputBoxTest, NextAnswerReturnsWithoutABox) {
  InputBox::SetNextAnswer("Nightly");
  EXPECT_EQ(InputBox::Ask(Request(true)), "Nightly");
  ASSERT_TRUE(InputBox::LastAnsweredRequest().has_value());
  EXPECT_EQ(InputBox::LastAnsweredRequest()->prompt, "How many passes?");
  EXPECT_TRUE(InputBox::LastAnsweredRequest()->numeric_only);
}

}  // namespace
}  // namespace quillmere::ui
