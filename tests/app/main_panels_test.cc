/*
 * Checks the main window's foldable panels: loading folds every one to its header height, and
 * folding or unfolding any of them moves everything below it, and the window's height, by exactly
 * the panel's change. The fixture builds an OptionsForm on the shared test context and a
 * MainPanels from fixed twip sizes, with a listener that counts layout refresh requests. Each
 * toggle goes through Toggle, which flips the panel and then runs the panel timers before any
 * height is read. Pixel positions come from HeightsInPixels passed to StackPanels, the layout
 * function tested on its own elsewhere.
 */
#include "app/main_panels.h"

#include <gtest/gtest.h>

#include "app/twips.h"
#include "test_support/context_fixture.h"

namespace quillmere::app {
namespace {

// Counts only layout refreshes, so a test can tell that a fold asked the window to lay itself out
// again.
struct LayoutCounter : OptionsFormListener {
  void ControlChanged(FormControl) override {}
  void LayoutRefreshRequested() override { ++layouts; }
  void FocusSyncRequested() override {}
  int layouts = 0;
};

class MainPanelsTest : public testing::ContextTest {
 protected:
  // Members are built in declaration order, so form_ exists before panels_ takes it, whatever
  // order the initialiser list shows.
  MainPanelsTest() : form_(*context_), panels_(kSizes, form_) { form_.SetListener(&counter_); }

  // Sizes in twips; the header height is also what every folded panel shrinks to.
  static constexpr MainPanelSizes kSizes{.header = 375,
                                         .options = 3200,
                                         .delete_options_top = 1600,
                                         .delete_options = 1600,
                                         .post_job = 1500,
                                         .logs = 2200,
                                         .profiles = 2600};

  // Heights are read only after TickTimers, so the tests see the panel once its timers have run.
  void Toggle(MainPanel panel) {
    panels_.Panel(panel).Toggle();
    panels_.TickTimers();
  }

  LayoutCounter counter_;
  OptionsForm form_;
  MainPanels panels_;
};

TEST_F(MainPanelsTest, LoadingFoldsEveryPanelAndTheOptionsPanelKeepsItsNestedHeader) {
  panels_.CollapseAll();
  for (const MainPanel panel : {MainPanel::kOptions, MainPanel::kDeleteOptions, MainPanel::kPostJob,
                                MainPanel::kLogs, MainPanel::kProfiles}) {
    EXPECT_EQ(panels_.Panel(panel).Height(), 375) << PanelCaption(panel);
    EXPECT_EQ(panels_.Panel(panel).State(), 1) << PanelCaption(panel);
  }
  EXPECT_GE(counter_.layouts, 5);
  // Unfolding Options while its nested Delete Options panel stays folded gives the nested panel's
  // top plus one header: 1600 + 375 = 1975.
  Toggle(MainPanel::kOptions);
  EXPECT_EQ(panels_.Panel(MainPanel::kOptions).Height(), 1600 + 375);
  // With the nested panel open, Options ends where that panel ends: 1600 + 1600 = 3200, the same
  // as the kSizes options height.
  Toggle(MainPanel::kDeleteOptions);
  EXPECT_EQ(panels_.Panel(MainPanel::kOptions).Height(), 1600 + 1600);
}

// At 96 and 192 DPI, unfolding or folding any panel moves the panels below it, the status
// line and the buttons, and changes the window's height, by the same number of pixels.
TEST_F(MainPanelsTest, FoldingMovesEverythingBelowAndTheWindowByTheSameAmount) {
  panels_.CollapseAll();
  Toggle(MainPanel::kOptions);
  for (const double dpi : {96.0, 192.0}) {
    const StackSpacing spacing = StackSpacing::ForDpi(dpi);
    // Options was unfolded above, so toggling Delete Options first really changes the Options
    // height; every panel is toggled back, so each pass starts from that state.
    for (const MainPanel panel : {MainPanel::kDeleteOptions, MainPanel::kOptions,
                                  MainPanel::kPostJob, MainPanel::kLogs, MainPanel::kProfiles}) {
      // The same arguments are used before and after, so only the toggled panel's height differs
      // between the two layouts.
      const StackLayout before = StackPanels(panels_.HeightsInPixels(dpi, 90, 20, 70), spacing);
      const int options_before = panels_.Panel(MainPanel::kOptions).Height();
      const int height_before = panels_.Panel(panel).Height();
      const int layouts_before = counter_.layouts;
      Toggle(panel);
      const StackLayout after = StackPanels(panels_.HeightsInPixels(dpi, 90, 20, 70), spacing);
      // The nested panel changes the Options panel, which carries the change down.
      const MainPanel moved = panel == MainPanel::kDeleteOptions ? MainPanel::kOptions : panel;
      // The expected shift is the pixel change of the panel whose own height moved: for Delete
      // Options that is the Options panel.
      const int change = TwipsToPixels(panels_.Panel(moved).Height(), dpi) -
                         TwipsToPixels(moved == panel ? height_before : options_before, dpi);
      EXPECT_NE(change, 0) << PanelCaption(panel) << " " << dpi;
      EXPECT_EQ(after.status_top - before.status_top, change) << PanelCaption(panel);
      EXPECT_EQ(after.buttons_top - before.buttons_top, change) << PanelCaption(panel);
      EXPECT_EQ(after.outer_height - before.outer_height, change) << PanelCaption(panel);
      EXPECT_GT(counter_.layouts, layouts_before) << PanelCaption(panel);
      Toggle(panel);
      // Toggling back must restore the layout exactly, so no rounding is left behind from the
      // round trip.
      EXPECT_EQ(StackPanels(panels_.HeightsInPixels(dpi, 90, 20, 70), spacing), before)
          << PanelCaption(panel);
    }
  }
}

}  // namespace
}  // namespace quillmere::app
