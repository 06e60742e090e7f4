/*
 * Checks twips-to-pixel conversion at several resolutions and the round trip back. The cases fit
 * 1440 twips per inch, rounded to the nearest pixel.
 */
#include "app/twips.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

TEST(TwipsTest, ConvertsAtStandardAndDoubleResolution) {
  struct Case {
    int twips;
    double dpi;
    int pixels;
  };
  // 7 twips at 96 dpi is 0.47 pixels, which gives 0, while 8 is 0.53, which gives 1. A dpi of 0 or
  // -1 behaves like 96: 60 twips gives 4.
  const Case cases[] = {
      {15, 96, 1},  {60, 96, 4},     {450, 96, 30}, {1440, 96, 96}, {7, 96, 0},
      {8, 96, 1},   {15, 192, 2},    {60, 192, 8},  {450, 192, 60}, {-60, 96, -4},
      {60, 144, 6}, {4560, 96, 304}, {60, 0, 4},    {60, -1, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

TEST(TwipsTest, WholePixelsGoBackToTheirTwips) {
  // Every whole pixel count from -50 to 500 must come back unchanged at each resolution.
  for (const double dpi : {96.0, 120.0, 144.0, 192.0}) {
    for (int pixels = -50; pixels <= 500; ++pixels) {
      EXPECT_EQ(TwipsToPixels(PixelsToTwips(pixels, dpi), dpi), pixels) << pixels << " " << dpi;
    }
  }
  EXPECT_EQ(PixelsToTwips(1, 96), 15);
  EXPECT_EQ(PixelsToTwips(1, 192), 8);  // seven and a half, rounded up
}

}  // namespace
}  // namespace quillmere::app
