#pragma once

#include <array>

#include "app/collapsible_panel.h"
#include "app/main_window_layout.h"
#include "app/options_form.h"

namespace quillmere::app {

/// The main window's folding panels.
enum class MainPanel { kOptions, kDeleteOptions, kPostJob, kLogs, kProfiles };

/// Captions: "Options", "Delete Options", "Post Job Commands", "Log Functions", "Profiles".
const char* PanelCaption(MainPanel panel);

/// The unfolded sizes of the panels as the window lays them out, in twips.
struct MainPanelSizes {
  int header = 375;            ///< every panel's header bar: its folded height
  int options = 0;             ///< the Options panel, with its nested panel unfolded
  int delete_options_top = 0;  ///< where the nested Delete Options panel stands in it
  int delete_options = 0;      ///< the nested panel
  int post_job = 0;
  int logs = 0;
  int profiles = 0;
};

/// The five panels of the main window and how they move each other: every change of a panel's
/// height re-stacks the window (through the form's RefreshLayout), and the Options panel ends
/// where its nested Delete Options panel ends. All immediate, DragSpeed 15.
class MainPanels {
 public:
  MainPanels(const MainPanelSizes& sizes, OptionsForm& form);
  MainPanels(const MainPanels&) = delete;
  MainPanels& operator=(const MainPanels&) = delete;

  CollapsiblePanel& Panel(MainPanel panel);
  const CollapsiblePanel& Panel(MainPanel panel) const;

  /// Where the nested Delete Options panel stands inside the Options panel, in twips, once the
  /// window has laid it out.
  void SetDeleteOptionsTop(int twips) { delete_options_top_ = twips; }

  /// Part of loading the window: folds Delete Options, Options, Post Job Commands, Log
  /// Functions and Profiles, in this order, and lets their timers run.
  void CollapseAll();
  /// Runs every panel timer that is running once, nested panel first.
  void TickTimers();

  /// The heights the window stacks, in pixels at `logical_dpi`, with the Options panel at
  /// `options_top` and the status line and button frame as tall as given (all pixels).
  StackHeights HeightsInPixels(double logical_dpi, int options_top, int status, int buttons) const;

 private:
  static constexpr std::array<MainPanel, 5> kFoldingOrder = {
      MainPanel::kDeleteOptions, MainPanel::kOptions, MainPanel::kPostJob, MainPanel::kLogs,
      MainPanel::kProfiles};

  int delete_options_top_;
  std::array<CollapsiblePanel, 5> panels_;
};

}  // namespace quillmere::app
