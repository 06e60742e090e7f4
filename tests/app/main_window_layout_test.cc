/*
 * Checks the layout arithmetic of the main window: the grey used for check boxes, how StackPanels
 * stacks the panels, the status line and the buttons into tops and an outer height, the spacing
 * for a given DPI, and the Options panel's height from its nested panel. Every call here is a pure
 * function of its arguments, so the tests need no fixture.
 */
#include "app/main_window_layout.h"

#include <gtest/gtest.h>

namespace quillmere::app {
namespace {

TEST(MainWindowLayoutTest, CheckBoxesAreGreyByState) {
  EXPECT_EQ(CheckBoxColour(true), (Rgb{197, 197, 197}));
  EXPECT_EQ(CheckBoxColour(false), (Rgb{224, 224, 224}));
}

// The default StackSpacing puts 60 twips between items and 450 below the buttons; for example
// post_job_top = 1200 + 375 + 60 = 1635.
TEST(MainWindowLayoutTest, StacksInTwips) {
  const StackLayout layout = StackPanels({.options_top = 1200,
                                          .options = 375,
                                          .post_job = 375,
                                          .logs = 2000,
                                          .profiles = 375,
                                          .status = 300,
                                          .buttons = 900},
                                         StackSpacing());
  EXPECT_EQ(layout.post_job_top, 1200 + 375 + 60);
  EXPECT_EQ(layout.logs_top, layout.post_job_top + 375 + 60);
  EXPECT_EQ(layout.profiles_top, layout.logs_top + 2000 + 60);
  EXPECT_EQ(layout.status_top, layout.profiles_top + 375 + 60);
  EXPECT_EQ(layout.buttons_top, layout.status_top + 300 + 60);
  EXPECT_EQ(layout.outer_height, layout.buttons_top + 900 + 450);
}

TEST(MainWindowLayoutTest, SpacingInPixels) {
  // These match the twip defaults: at 96 DPI a pixel is 15 twips, so 60 gives 4 and 450 gives 30,
  // and doubling the DPI doubles both.
  EXPECT_EQ(StackSpacing::ForDpi(96).gap, 4);
  EXPECT_EQ(StackSpacing::ForDpi(96).bottom, 30);
  EXPECT_EQ(StackSpacing::ForDpi(192).gap, 8);
  EXPECT_EQ(StackSpacing::ForDpi(192).bottom, 60);
}

// Whichever panel changes, everything below it and the window's height move by exactly the
// change, and nothing above it moves.
TEST(MainWindowLayoutTest, APanelChangeMovesEverythingBelowByTheSameAmount) {
  const StackHeights base{.options_top = 80,
                          .options = 25,
                          .post_job = 25,
                          .logs = 25,
                          .profiles = 25,
                          .status = 20,
                          .buttons = 60};
  // Member pointers let one loop grow each panel in turn by the same 137.
  int StackHeights::*panels[] = {&StackHeights::options, &StackHeights::post_job,
                                 &StackHeights::logs, &StackHeights::profiles};
  for (const StackSpacing spacing : {StackSpacing::ForDpi(96), StackSpacing::ForDpi(192)}) {
    for (std::size_t p = 0; p < std::size(panels); ++p) {
      StackHeights grown = base;
      grown.*panels[p] += 137;
      const StackLayout before = StackPanels(base, spacing);
      const StackLayout after = StackPanels(grown, spacing);
      const int tops_before[] = {before.post_job_top, before.logs_top, before.profiles_top,
                                 before.status_top};
      const int tops_after[] = {after.post_job_top, after.logs_top, after.profiles_top,
                                after.status_top};
      // Index t names the top just below panel t, so growing panel p moves tops t >= p; for
      // example growing logs (p = 2) moves profiles_top and status_top but not post_job_top or
      // logs_top.
      for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(tops_after[t] - tops_before[t], t >= p ? 137 : 0) << p << " " << t;
      }
      EXPECT_EQ(after.buttons_top - before.buttons_top, 137) << p;
      EXPECT_EQ(after.outer_height - before.outer_height, 137) << p;
    }
  }
}

TEST(MainWindowLayoutTest, OptionsPanelEndsWhereItsNestedPanelEnds) {
  // The Options panel's height is the nested panel's top plus its height: 1500 + 375.
  EXPECT_EQ(OptionsPanelHeight(1500, 375), 1875);
}

}  // namespace
}  // namespace quillmere::app
