#include "ui/typing_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

// A box that takes at most two digits from the user, like the shred box.
class TwoDigitBox : public ::testing::Test {
 protected:
  TwoDigitBox() {
    TypingFilter::Install(
        field_, [](int code) { return code == 8 || (code >= '0' && code <= '9'); },
        [](const std::string& before, const std::string& edited) {
          return edited.size() <= 2 ? edited : before;
        });
    testing::ShowAndActivate(field_);
  }
  QLineEdit field_;
};

TEST_F(TwoDigitBox, RefusedKeysAndEditsNeverReachTheField) {
  QTest::keyClicks(&field_, "1x23");
  EXPECT_EQ(field_.text(), "12");
  field_.selectAll();
  QApplication::clipboard()->setText("345");
  field_.paste();
  EXPECT_EQ(field_.text(), "12") << "an edit the rule refuses leaves the text as it was";
  field_.selectAll();
  QApplication::clipboard()->setText("7");
  field_.paste();
  EXPECT_EQ(field_.text(), "7");
}

TEST_F(TwoDigitBox, TextTheProgramSetsIsKept) {
  field_.setText("1234");
  EXPECT_EQ(field_.text(), "1234");
  QTest::keyClick(&field_, Qt::Key_End);
  QTest::keyClick(&field_, Qt::Key_Backspace);
  // The user's edit is judged against the text as the program left it.
  EXPECT_EQ(field_.text(), "1234");
}

TEST_F(TwoDigitBox, ShortcutsAndCommandKeysPass) {
  field_.setText("12");
  field_.selectAll();
  QTest::keyClick(&field_, Qt::Key_Delete);
  EXPECT_EQ(field_.text(), "");
  QApplication::clipboard()->setText("9");
  QTest::keyClick(&field_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field_.text(), "9");
}

}  // namespace
}  // namespace quillmere::ui
