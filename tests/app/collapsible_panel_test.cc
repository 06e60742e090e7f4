/*
 * Tests for CollapsiblePanel, a panel that folds to its header height and unfolds to the last
 * height it was given. A Toggle or SetState changes the state at once, but the height only changes
 * on a later timer Tick: in one jump, or in fixed steps when smooth mode is on. CountingPanel
 * records every click and every height the panel reports, so a test can check the exact sequence
 * of heights. The last test checks the rectangles LayoutPanelParts places inside the panel.
 */
#include "app/collapsible_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmere::app {
namespace {

// Hooks both callbacks: each on_click adds to `clicks`, and each on_resize appends the current
// Height(), so `heights` lists every height change in order.
struct CountingPanel : CollapsiblePanel {
  CountingPanel(int height, int header) : CollapsiblePanel(height, header) {
    on_click = [this] { ++clicks; };
    on_resize = [this] { heights.push_back(Height()); };
  }
  // Ticks until the panel stops its timer, but at most 1000 times, so a timer that never stops
  // fails the test instead of hanging it.
  void RunTimer() {
    for (int i = 0; i < 1000 && TimerRunning(); ++i) Tick();
  }
  int clicks = 0;
  std::vector<int> heights;
};

TEST(CollapsiblePanelTest, FoldsToItsHeaderAndBack) {
  CountingPanel panel(2000, 375);
  EXPECT_EQ(panel.State(), 0);
  EXPECT_STREQ(panel.ButtonToolTip(), "Up");
  panel.Toggle();
  EXPECT_EQ(panel.State(), 1);
  EXPECT_EQ(panel.Height(), 2000);  // the height follows on the timer's tick
  EXPECT_TRUE(panel.TimerRunning());
  panel.Tick();
  EXPECT_FALSE(panel.TimerRunning());
  EXPECT_EQ(panel.Height(), 375);
  EXPECT_STREQ(panel.ButtonToolTip(), "Down");
  panel.Toggle();
  panel.Tick();
  EXPECT_EQ(panel.Height(), 2000);
  EXPECT_EQ(panel.clicks, 2);
  EXPECT_EQ(panel.heights, (std::vector<int>{375, 2000}));
}

TEST(CollapsiblePanelTest, UnfoldsToTheHeightItWasLastGiven) {
  CountingPanel panel(2000, 375);
  // A height set while unfolded becomes the height the panel unfolds back to.
  panel.SetHeight(3000);
  panel.SetState(1);
  panel.RunTimer();
  EXPECT_EQ(panel.Height(), 375);
  panel.SetState(0);
  panel.RunTimer();
  EXPECT_EQ(panel.Height(), 3000);
}

TEST(CollapsiblePanelTest, NeverShorterThanItsHeader) {
  CountingPanel panel(2000, 375);
  // Asking for 100 gives the header's 375, and the clamped value is not taken as the unfolded
  // height.
  panel.SetHeight(100);
  EXPECT_EQ(panel.Height(), 375);
  EXPECT_EQ(panel.ExpandedHeight(), 2000);
  EXPECT_EQ(panel.heights.back(), 375);
}

TEST(CollapsiblePanelTest, WritingTheSameStateDoesNothing) {
  CountingPanel panel(2000, 375);
  panel.SetState(1);
  panel.Tick();
  // The second write of the same state raises no click, starts no timer and reports no height.
  panel.SetState(1);
  EXPECT_FALSE(panel.TimerRunning());
  EXPECT_EQ(panel.clicks, 1);
  EXPECT_EQ(panel.heights.size(), 1u);
  panel.SetState(0);
  EXPECT_EQ(panel.clicks, 2);
}

TEST(CollapsiblePanelTest, SmoothModeStepsAndStillUnfoldsFully) {
  CountingPanel panel(2000, 375);
  panel.SetSmoothDrag(true);
  panel.SetDragSpeed(15);  // 225 twips a step
  panel.Toggle();
  panel.RunTimer();
  // 1625 twips to go: seven full steps and a last short one.
  EXPECT_EQ(panel.heights, (std::vector<int>{1775, 1550, 1325, 1100, 875, 650, 425, 375}));
  // The in-between heights while folding are not kept as the unfolded height: 2000 - 7 × 225 =
  // 425, then the last 50-twip step reaches 375.
  EXPECT_EQ(panel.ExpandedHeight(), 2000);
  panel.heights.clear();
  panel.Toggle();
  panel.Tick();
  panel.Tick();
  // Two steps into unfolding (375 to 600 to 825), folding again must run back down from there, and
  // unfolding afterwards must still reach 2000.
  panel.Toggle();  // folded again half-way
  panel.RunTimer();
  EXPECT_EQ(panel.Height(), 375);
  panel.Toggle();
  panel.RunTimer();
  EXPECT_EQ(panel.Height(), 2000);
  EXPECT_FALSE(panel.TimerRunning());
}

TEST(CollapsiblePanelTest, PartsStandWhereTheHeaderPutsThem) {
  // The button's numbers show it centred on the header's height, 375 / 2 = 187 less 285 / 2 = 142,
  // and 21 in from the right edge. The left border starts below the header (2000 - 375 = 1625
  // high), while the 15-wide right border runs the full height.
  const PanelParts parts = LayoutPanelParts(4000, 2000, 375, 300, 285);
  EXPECT_EQ(parts.header, (Rect{0, 0, 4000, 375}));
  EXPECT_EQ(parts.caption.left, 70);
  EXPECT_EQ(parts.caption_shadow.top, 90);
  EXPECT_EQ(parts.button, (Rect{4000 - 300 - 21, 187 - 142, 300, 285}));
  EXPECT_EQ(parts.left_border, (Rect{0, 375, 15, 1625}));
  EXPECT_EQ(parts.right_border, (Rect{3985, 0, 15, 2000}));
  EXPECT_EQ(parts.bottom_border, (Rect{0, 1985, 4000, 15}));
  EXPECT_EQ(parts.header_line, (Rect{0, 375, 4000, 15}));
}

}  // namespace
}  // namespace quillmere::app
