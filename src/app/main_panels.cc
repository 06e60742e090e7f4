/*
 * Builds the five folding panels from their twip sizes and wires their resize callbacks. Any
 * height change then re-stacks the window through the form. The nested Delete Options panel also
 * drives the Options panel's height, so folding it shrinks its parent. CollapseAll and TickTimers
 * walk the panels nested first. HeightsInPixels turns the current heights into the pixel stack
 * that the layout code places.
 */
#include "app/main_panels.h"

#include "app/twips.h"

namespace quillmere::app {
namespace {

// The enumeration's value is the array slot, and panels_ is built in the same order in the
// constructor.
std::size_t Index(MainPanel panel) { return static_cast<std::size_t>(panel); }

}  // namespace

const char* PanelCaption(MainPanel panel) {
  switch (panel) {
    case MainPanel::kOptions:
      return "Options";
    case MainPanel::kDeleteOptions:
      return "Delete Options";
    case MainPanel::kPostJob:
      return "Post Job Commands";
    case MainPanel::kLogs:
      return "Log Functions";
    case MainPanel::kProfiles:
      return "Profiles";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

MainPanels::MainPanels(const MainPanelSizes& sizes, OptionsForm& form)
    : delete_options_top_(sizes.delete_options_top),
      panels_{CollapsiblePanel(sizes.options, sizes.header),
              CollapsiblePanel(sizes.delete_options, sizes.header),
              CollapsiblePanel(sizes.post_job, sizes.header),
              CollapsiblePanel(sizes.logs, sizes.header),
              CollapsiblePanel(sizes.profiles, sizes.header)} {
  for (CollapsiblePanel& panel : panels_) {
    panel.on_resize = [&form] { form.RefreshLayout(); };
  }
  // Replaces the handler the loop gave the nested panel. It captures this, which stays valid
  // because MainPanels cannot be copied or moved. Options is resized before RefreshLayout so the
  // re-stack sees both new heights.
  Panel(MainPanel::kDeleteOptions).on_resize = [this, &form] {
    Panel(MainPanel::kOptions)
        .SetHeight(
            OptionsPanelHeight(delete_options_top_, Panel(MainPanel::kDeleteOptions).Height()));
    form.RefreshLayout();
  };
}

CollapsiblePanel& MainPanels::Panel(MainPanel panel) { return panels_[Index(panel)]; }

const CollapsiblePanel& MainPanels::Panel(MainPanel panel) const { return panels_[Index(panel)]; }

void MainPanels::CollapseAll() {
  // kFoldingOrder folds Delete Options before the Options panel that holds it.
  for (const MainPanel panel : kFoldingOrder) Panel(panel).SetState(1);
  TickTimers();
}

void MainPanels::TickTimers() {
  for (const MainPanel panel : kFoldingOrder) Panel(panel).Tick();
}

StackHeights MainPanels::HeightsInPixels(double logical_dpi, int options_top, int status,
                                         int buttons) const {
  const auto pixels = [&](MainPanel panel) {
    // Delete Options gets no entry of its own, because its height lies inside the Options panel's.
    return TwipsToPixels(Panel(panel).Height(), logical_dpi);
  };
  return {options_top,
          pixels(MainPanel::kOptions),
          pixels(MainPanel::kPostJob),
          pixels(MainPanel::kLogs),
          pixels(MainPanel::kProfiles),
          status,
          buttons};
}

}  // namespace quillmere::app
