/*
 * Checks when SplashModel closes: on the fifth timer tick, after 5000 ms in total, or at once on a
 * key or click.
 */
#include "app/splash_model.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

TEST(SplashModelTest, ClosesOnTheFifthTick) {
  SplashModel splash;
  // Further ticks keep the count at 5 and keep reporting closed.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(splash.Tick()) << i;
  EXPECT_TRUE(splash.Tick());
  EXPECT_EQ(splash.TickCount(), 5);
  EXPECT_TRUE(splash.Tick());
  EXPECT_EQ(splash.TickCount(), 5);
}

TEST(SplashModelTest, ClosesAfterFiveSecondsOrAtOnceOnAKey) {
  SplashModel waited;
  // Elapse adds up milliseconds: 4999 keeps the splash open and one more closes it. A key closes
  // it without counting a tick.
  EXPECT_FALSE(waited.Elapse(4999));
  EXPECT_TRUE(waited.Elapse(1));
  SplashModel pressed;
  pressed.Elapse(300);
  pressed.KeyOrClick();
  EXPECT_TRUE(pressed.Closed());
  EXPECT_EQ(pressed.TickCount(), 0);
}

TEST(SplashModelTest, Texts) {
  EXPECT_EQ(VersionLabel(1, 5, 1), "Version 1.5.1");
  const SplashTexts texts = SplashContent();
  EXPECT_EQ(texts.product, "Quillmere");
  EXPECT_EQ(texts.platform, "Linux");
  EXPECT_EQ(texts.version.rfind("Version ", 0), 0u);
  EXPECT_FALSE(texts.notice.empty());
}

}  // namespace
}  // namespace quillmere::app
