/*
 * These tests check the message box on its own and through its static Show. A box is built from a
 * prompt, a number of flags and a caption; the flags choose which of its three button slots are
 * visible and whether an icon is shown, and Answer reports the result of the button pressed, or 0
 * before any press. The modal Show is driven by a WhenModalOpens callback that clicks a button
 * once the box is open. SetNextAnswer instead lets the next Show return a chosen result without
 * opening a box, and remembers the question it answered.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "ui/twips_metrics.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::ShowAndActivate;
using testing::WaitFor;
using testing::WhenModalOpens;

// The captions of the visible buttons, top to bottom.
std::vector<std::string> VisibleButtons(const MessageBox& box) {
  std::vector<std::string> captions;
  // Starts below any real position, so a first button at y 0 still counts as lower.
  int last_top = -1;
  for (int i = 0; i < 3; ++i) {
    const QPushButton* button = box.Button(i);
    // Hidden slots are skipped, so the result lists only the buttons in use.
    if (button->isHidden()) continue;
    EXPECT_GT(button->y(), last_top) << "buttons stack top to bottom";
    last_top = button->y();
    captions.push_back(button->text().toStdString());
  }
  return captions;
}

struct LookCase {
  int flags;
  bool icon;
  std::vector<std::string> buttons;
};

TEST(MessageBoxTest, FlagsShowTheirIconAndButtons) {
  // The table shows the low part of the flags choosing the buttons and 16, 32, 48 or 64 adding an
  // icon: 17 is 1's OK and Cancel with an icon, and 36 is 4's Yes and No with one, while 6 and 80
  // show no button at all.
  const LookCase cases[] = {
      {0, false, {"OK"}},
      {1, false, {"OK", "Cancel"}},
      {2, false, {"Abort", "Retry", "Ignore"}},
      {3, false, {"Yes", "No", "Cancel"}},
      {4, false, {"Yes", "No"}},
      {5, false, {"Retry", "Cancel"}},
      {6, false, {}},
      {16, true, {"OK"}},
      {17, true, {"OK", "Cancel"}},
      {32, true, {"OK"}},
      {36, true, {"Yes", "No"}},
      {48, true, {"OK"}},
      {64, true, {"OK"}},
      {80, false, {}},
  };
  for (const LookCase& row : cases) {
    MessageBox box("Prompt", row.flags, "Caption");
    box.show();
    EXPECT_EQ(VisibleButtons(box), row.buttons) << "flags " << row.flags;
    EXPECT_EQ(box.IconLabel()->isVisible(), row.icon) << "flags " << row.flags;
    if (row.icon) {
      // A visible icon must also have an image loaded.
      EXPECT_FALSE(box.IconLabel()->pixmap().isNull()) << "flags " << row.flags;
    }
    EXPECT_EQ(box.windowTitle(), "Caption");
    EXPECT_EQ(box.PromptLabel()->text(), "Prompt");
  }
}

TEST(MessageBoxTest, EveryStyleHasTheSameSizeAndALongPromptIsCut) {
  MessageBox plain("Short", 0, "");
  plain.show();
  // The plain box's size is the reference that every other style must match.
  const QSize size = plain.size();
  for (const int flags : {2, 17, 64, 80}) {
    // A prompt of 4001 characters, far more than the text area can hold.
    MessageBox box(std::string(2000, 'x') + " " + std::string(2000, 'y'), flags, "");
    box.show();
    EXPECT_EQ(box.size(), size) << "flags " << flags;
    // The text area's measures are converted to pixels for this box.
    const QSize area =
        PixelSize(box, app::MessageBoxMeasures::kTextWidth, app::MessageBoxMeasures::kTextHeight);
    EXPECT_EQ(box.PromptLabel()->width(), area.width());
    EXPECT_LE(box.PromptLabel()->height(), area.height());
    EXPECT_EQ(box.PromptLabel()->height() % box.PromptLabel()->fontMetrics().lineSpacing(), 0)
        << "the cut falls between lines";
  }
}

TEST(MessageBoxTest, ClickedButtonGivesItsResult) {
  struct Case {
    int flags;
    int button;
    int result;
  };
  // Each row gives flags, button slot and result; taken together they map OK to 1, Cancel to 2,
  // Abort to 3, Retry to 4, Ignore to 5, Yes to 6 and No to 7, so flags 3 with slot 2, its Cancel,
  // gives 2.
  const Case cases[] = {{17, 0, 1}, {17, 1, 2}, {2, 0, 3}, {2, 1, 4}, {2, 2, 5},
                        {3, 0, 6},  {3, 1, 7},  {3, 2, 2}, {5, 0, 4}, {5, 1, 2}};
  for (const Case& row : cases) {
    MessageBox box("Prompt", row.flags, "");
    box.show();
    QTest::mouseClick(box.Button(row.button), Qt::LeftButton);
    EXPECT_EQ(box.Answer(), row.result) << "flags " << row.flags << " button " << row.button;
    // Any click also closes the box.
    EXPECT_FALSE(box.isVisible());
  }
}

// Buttons in a dialog become the default while they have the focus, so Enter pressed a focused "No"
// instead of the first button.
TEST(MessageBoxTest, EnterPressesTheFirstButtonWhereverTheFocusIs) {
  MessageBox box("Go ahead?", 4, "");
  ShowAndActivate(box);
  box.Button(1)->setFocus();
  ASSERT_TRUE(WaitFor([&] { return box.Button(1)->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // 6 is Yes, the first button of flags 4, even though No had the focus.
  EXPECT_EQ(box.Answer(), 6);
}

TEST(MessageBoxTest, EscapeClosesWithTheEscapeResult) {
  struct Case {
    int flags;
    int result;
  };
  // Cancel where there is one, else No, else Abort, else OK; Cancel for a box without buttons.
  const Case cases[] = {{4, 7}, {17, 2}, {3, 2}, {2, 3}, {64, 1}, {80, 2}, {6, 2}};
  for (const Case& row : cases) {
    MessageBox box("Prompt", row.flags, "");
    ShowAndActivate(box);
    // A box without buttons may leave no widget focused, so the key then goes to the box itself.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(box.Answer(), row.result) << "flags " << row.flags;
    EXPECT_FALSE(box.isVisible()) << "flags " << row.flags;
  }
}

TEST(MessageBoxTest, BoxWithoutButtonsIgnoresEnter) {
  MessageBox box("Wait", 80, "");
  ShowAndActivate(box);
  // Neither Enter nor Space closes it: with no button there is nothing to press, and Answer stays
  // 0.
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.Answer(), 0);
}

TEST(MessageBoxTest, ShowWaitsForTheAnswerAndRestoresThePointer) {
  // An override cursor is active, as it is while a job runs; the box must clear it while it is
  // open.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  bool pointer_was_busy = true;
  WhenModalOpens([&](QWidget& modal) {
    pointer_was_busy = QGuiApplication::overrideCursor() != nullptr;
    QTest::mouseClick(static_cast<MessageBox&>(modal).Button(1), Qt::LeftButton);
  });
  // Slot 1 of flags 4 is No, so Show returns 7; afterwards every override left on Qt's stack is
  // popped so later tests start with the normal pointer.
  EXPECT_EQ(MessageBox::Show("Purge ALL logs?", 4, "Purge"), 7);
  EXPECT_FALSE(pointer_was_busy);
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

TEST(MessageBoxTest, ShowCentresTheBoxOverItsOwner) {
  QWidget owner;
  // The owner has a known place and size; the box's centre must fall within a pixel of the owner's
  // centre, which leaves room for halving odd sizes.
  owner.setGeometry(100, 150, 600, 400);
  owner.show();
  QRect box_frame;
  WhenModalOpens([&](QWidget& modal) {
    box_frame = modal.frameGeometry();
    static_cast<MessageBox&>(modal).Button(0)->click();
  });
  MessageBox::Show("Centred", 0, "", &owner);
  const QPoint owner_centre = owner.frameGeometry().center();
  EXPECT_LE(std::abs(box_frame.center().x() - owner_centre.x()), 1);
  EXPECT_LE(std::abs(box_frame.center().y() - owner_centre.y()), 1);
}

TEST(MessageBoxTest, NextAnswerReturnsWithoutABoxAndRemembersTheQuestion) {
  MessageBox::SetNextAnswer(6);
  EXPECT_EQ(MessageBox::Show("Profile exists, overwrite?", 4, "Save"), 6);
  ASSERT_TRUE(MessageBox::LastAnsweredQuestion().has_value());
  EXPECT_EQ(MessageBox::LastAnsweredQuestion()->prompt, "Profile exists, overwrite?");
  EXPECT_EQ(MessageBox::LastAnsweredQuestion()->flags, 4);
  // No modal widget was opened for the preset answer.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // The answer is used once: the next call shows a box again.
  bool shown = false;
  WhenModalOpens([&](QWidget& modal) {
    shown = true;
    static_cast<MessageBox&>(modal).Button(0)->click();
  });
  // Slot 0 of flags 0 is OK, which gives result 1.
  EXPECT_EQ(MessageBox::Show("Again", 0, ""), 1);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace quillmere::ui
