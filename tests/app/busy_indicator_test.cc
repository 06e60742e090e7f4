#include "app/busy_indicator.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere::app {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

TEST(BusyIndicatorTest, LoadsWithTheDesignerDefaults) {
  BusyIndicator light;
  EXPECT_FALSE(light.Enabled());
  EXPECT_EQ(light.Effect(), 3);
  EXPECT_EQ(light.Step(), 2);
  EXPECT_EQ(light.Tail(), 15);
  EXPECT_EQ(light.ConstantAlpha(), 16);
  EXPECT_EQ(light.BackColour(), kBlack);
  EXPECT_EQ(light.ForeColour(), kGreen);
}

TEST(BusyIndicatorTest, RefusedWritesChangeNothing) {
  BusyIndicator light;
  light.Resize(100, 10);
  ASSERT_FALSE(light.SetEffect(1).has_value());
  const auto effect_error = light.SetEffect(4);
  ASSERT_TRUE(effect_error.has_value());
  EXPECT_EQ(effect_error->number, 381);
  EXPECT_STREQ(effect_error->description, "No such Effect");
  EXPECT_EQ(light.Effect(), 1);
  EXPECT_TRUE(light.SetEffect(0).has_value());
  const auto speed_error = light.SetSpeed(0);
  ASSERT_TRUE(speed_error.has_value());
  EXPECT_EQ(speed_error->number, 382);
  EXPECT_STREQ(speed_error->description, "Illegal Zero Value");
  EXPECT_EQ(light.Speed(), 2);
}

TEST(BusyIndicatorTest, SpeedKeepsTheDirection) {
  BusyIndicator light;
  light.Resize(20, 5);
  light.SetSpeed(5);
  EXPECT_EQ(light.Step(), 5);
  while (light.Step() > 0) light.Tick();  // bounces off the right edge
  light.SetSpeed(5);
  EXPECT_EQ(light.Step(), -5);
  EXPECT_EQ(light.Speed(), 5);
  light.SetSpeed(-3);  // a negative speed reverses
  EXPECT_EQ(light.Step(), 3);
}

TEST(BusyIndicatorTest, TailKeepsItsLowFiveBits) {
  const std::pair<int, int> cases[] = {{40, 8}, {31, 31}, {32, 0}, {0, 0}, {-1, 31}};
  for (const auto& [written, read] : cases) {
    BusyIndicator light;
    light.SetTail(written);
    EXPECT_EQ(light.Tail(), read) << written;
    EXPECT_EQ(light.ConstantAlpha(), 31 - read) << written;
  }
}

TEST(BusyIndicatorTest, EffectsMoveAndWrapAtTheEdges) {
  BusyIndicator light;
  light.Resize(100, 10);
  light.SetEffect(1);
  std::vector<int> positions;
  for (int i = 0; i < 52; ++i) {
    positions.push_back(light.Position());
    light.Tick();
  }
  for (int i = 0; i <= 50; ++i) EXPECT_EQ(positions[static_cast<std::size_t>(i)], 2 * i);
  EXPECT_EQ(positions[51], 0);  // 102 went back to 0 in the same tick

  light.SetEffect(2);
  EXPECT_EQ(light.Position(), 100);
  EXPECT_EQ(light.Step(), -2);
  for (int i = 0; i < 50; ++i) light.Tick();
  EXPECT_EQ(light.Position(), 0);
  light.Tick();
  EXPECT_EQ(light.Position(), 100);

  light.SetEffect(3);  // direction kept: still to the left
  EXPECT_EQ(light.Position(), 1);
  light.Tick();
  EXPECT_EQ(light.Position(), -1);
  EXPECT_EQ(light.Step(), 2);  // turned, not pulled back
  light.Tick();
  EXPECT_EQ(light.Position(), 1);
}

TEST(BusyIndicatorTest, ResizingRestartsThePattern) {
  BusyIndicator light;
  light.Resize(100, 10);
  light.SetEffect(2);
  light.Tick();
  light.Tick();
  light.Resize(60, 10);
  EXPECT_EQ(light.Position(), 60);
  EXPECT_EQ(light.SurfaceWidth(), 60);
  EXPECT_EQ(light.SurfaceHeight(), 10);
  for (const Rgb& column : light.Columns()) EXPECT_EQ(column, kBlack);
}

TEST(BusyIndicatorTest, TheBarLeavesATrailThatFades) {
  BusyIndicator light;
  light.Resize(40, 8);
  light.SetEffect(1);
  for (int i = 0; i < 10; ++i) light.Tick();
  const std::vector<Rgb>& columns = light.Columns();
  // The bar was last drawn over columns 18 and 19; behind it each older pair is dimmer.
  EXPECT_EQ(columns[19], kGreen);
  EXPECT_EQ(columns[18], kGreen);
  for (int x = 17; x > 0; --x) {
    EXPECT_LE(columns[static_cast<std::size_t>(x)].green,
              columns[static_cast<std::size_t>(x + 1)].green)
        << x;
  }
  EXPECT_LT(columns[0].green, columns[19].green);
  EXPECT_EQ(columns[0].red, 0);
  EXPECT_EQ(columns[20], kBlack);  // ahead of the bar
  // One tick later the newest pair has faded by 16/255 of its distance to black.
  light.Tick();
  EXPECT_EQ(light.Columns()[19].green, 255 - 16);
}

TEST(BusyIndicatorTest, TailDecidesHowFastTheTrailGoes) {
  const auto after = [](int tail, int ticks) {
    BusyIndicator light;
    light.SetTail(tail);
    light.Resize(10, 4);
    light.SetEffect(1);
    light.Tick();  // draws columns 0 and 1
    light.SetEffect(2);
    light.SetSpeed(1);
    // Moving right to left from the far edge: the bar stays off columns 0 and 1 for a while.
    for (int i = 1; i < ticks; ++i) light.Tick();
    return light.Columns()[0];
  };
  EXPECT_EQ(after(31, 6), kGreen);  // no fading at all
  EXPECT_LT(after(0, 6).green, after(15, 6).green);
  // The trail goes out completely instead of stopping a shade short of the background.
  BusyIndicator light;
  light.Resize(4, 4);
  light.SetEffect(1);
  light.Tick();
  light.SetForeColour(kBlack);
  for (int i = 0; i < 400; ++i) light.Tick();
  light.SetForeColour(kGreen);
  for (const Rgb& column : light.Columns()) EXPECT_EQ(column, kBlack);
}

TEST(BusyIndicatorTest, RunsOnlyWhileEnabledAndSwitchingOffClears) {
  BusyIndicator light;
  light.Resize(50, 6);
  light.Elapse(1000);
  EXPECT_EQ(light.Position(), 1);  // disabled: no tick
  light.SetEnabled(true);
  light.Elapse(450);
  EXPECT_EQ(light.Position(), 5);  // two ticks, 50 ms carried
  light.Elapse(150);
  EXPECT_EQ(light.Position(), 7);
  EXPECT_EQ(light.Columns()[5], kGreen);
  light.SetEnabled(false);
  for (const Rgb& column : light.Columns()) EXPECT_EQ(column, kBlack);
  light.SetBackColour({10, 20, 30});
  EXPECT_EQ(light.Columns()[0], (Rgb{10, 20, 30}));
}

TEST(BusyIndicatorTest, MovingLeftTheBarCoversPositionDownToPositionPlusStepLessOne) {
  BusyIndicator light;
  light.Resize(20, 3);
  light.SetEffect(2);
  light.Tick();  // from 20 to 17 (20 + -2 - 1): columns 17 to 19 on the surface
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(light.Columns()[static_cast<std::size_t>(x)], x >= 17 ? kGreen : kBlack) << x;
  }
}

}  // namespace
}  // namespace quillmere::app
