/*
 * Tests the busy indicator widget at 100 by 20 pixels over the app::BusyIndicator model, reached
 * through Model(). SetRunning starts and stops the animation, and Step advances it by hand. Pixels
 * are sampled on the middle row. An effect or speed value that is refused must leave the model
 * unchanged.
 */
#include "ui/busy_indicator_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::WaitFor;

class BusyIndicatorWidgetTest : public ::testing::Test {
 protected:
  BusyIndicatorWidgetTest() {
    light_.resize(100, 20);
    light_.show();
    // The short wait lets the widget show and paint before any test grabs it.
    QTest::qWait(10);
  }

  QColor PixelAt(int x) { return light_.grab().toImage().pixelColor(x, 10); }

  BusyIndicatorWidget light_;
};

TEST_F(BusyIndicatorWidgetTest, MovesOnlyWhileRunning) {
  const int start = light_.Model().Position();
  QTest::qWait(3 * app::BusyIndicator::kTickMilliseconds);
  EXPECT_EQ(light_.Model().Position(), start) << "stopped: no step";

  light_.SetRunning(true);
  // This waits for two steps of 2 columns each, the move per step at the default speed that
  // ResizingRestartsThePattern shows.
  EXPECT_TRUE(WaitFor([&] { return light_.Model().Position() >= start + 2 * 2; }));

  light_.SetRunning(false);
  const int stopped_at = light_.Model().Position();
  QTest::qWait(3 * app::BusyIndicator::kTickMilliseconds);
  EXPECT_EQ(light_.Model().Position(), stopped_at);
  // Columns 3, 10, …, 94 sample the whole width.
  for (int x = 3; x < 97; x += 7) {
    EXPECT_EQ(PixelAt(x), QColor(Qt::black)) << "stopping clears the trail, column " << x;
  }
}

TEST_F(BusyIndicatorWidgetTest, PaintsTheBarAndAFadingTrail) {
  ASSERT_FALSE(light_.SetEffect(1).has_value());
  ASSERT_FALSE(light_.SetSpeed(10).has_value());
  // Stepping by hand gives an exact picture that does not depend on the timer.
  for (int i = 0; i < 4; ++i) light_.Step();
  // The bar of the last step covers 30..39; the steps before it fade one more time each.
  const QColor bar = PixelAt(35);
  EXPECT_EQ(bar, QColor(0, 255, 0));
  const int newer = PixelAt(25).green();
  const int older = PixelAt(15).green();
  const int oldest = PixelAt(5).green();
  // Each older bar is dimmer but not yet black, so the trail fades one step at a time rather than
  // vanishing.
  EXPECT_LT(newer, 255);
  EXPECT_LT(older, newer);
  EXPECT_LT(oldest, older);
  EXPECT_GT(oldest, 0);
  EXPECT_EQ(PixelAt(45), QColor(Qt::black)) << "nothing ahead of the bar";
  EXPECT_EQ(PixelAt(25).red(), 0);
}

TEST_F(BusyIndicatorWidgetTest, ClickIsSignalled) {
  QSignalSpy clicked(&light_, &BusyIndicatorWidget::Clicked);
  QTest::mouseClick(&light_, Qt::LeftButton, {}, QPoint(50, 10));
  EXPECT_EQ(clicked.count(), 1);
  // Pressed on the light and let go elsewhere is no click.
  QTest::mousePress(&light_, Qt::LeftButton, {}, QPoint(50, 10));
  // 150 lies outside the 100-pixel width.
  QTest::mouseRelease(&light_, Qt::LeftButton, {}, QPoint(150, 10));
  EXPECT_EQ(clicked.count(), 1);
  light_.setFocus();
  // Space on the focused widget counts as a click, the same as the mouse.
  QTest::keyClick(&light_, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 2);
}

TEST_F(BusyIndicatorWidgetTest, ResizingRestartsThePattern) {
  ASSERT_FALSE(light_.SetEffect(1).has_value());
  for (int i = 0; i < 5; ++i) light_.Step();
  // Five steps of 2 columns each at the default speed.
  ASSERT_EQ(light_.Model().Position(), 10);
  light_.resize(60, 20);
  EXPECT_EQ(light_.Model().Position(), 0);
  EXPECT_EQ(light_.Model().SurfaceWidth(), 60);
}

TEST_F(BusyIndicatorWidgetTest, RefusedPropertyChangesNothing) {
  const auto effect = light_.SetEffect(4);
  ASSERT_TRUE(effect.has_value());
  EXPECT_EQ(effect->number, 381);
  // 3 and 2 are the fresh fixture's effect and speed, left as they were by the refused values.
  EXPECT_EQ(light_.Model().Effect(), 3);
  const auto speed = light_.SetSpeed(0);
  ASSERT_TRUE(speed.has_value());
  EXPECT_EQ(speed->number, 382);
  EXPECT_EQ(light_.Model().Speed(), 2);
}

}  // namespace
}  // namespace quillmere::ui
