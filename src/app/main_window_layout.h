#pragma once

#include "app/window_geometry.h"

namespace quillmere::app {

/// Background of a push-button check box: darker grey when checked, RGB(197, 197, 197), light
/// grey RGB(224, 224, 224) when not.
Rgb CheckBoxColour(bool checked);

/// The spacing of the main window's stack, in the unit the window measures in.
struct StackSpacing {
  int gap = 60;      ///< between a panel and the next, the status line and the buttons
  int bottom = 450;  ///< below the button frame, to the outer edge of the window

  /// The spacing in pixels at `logical_dpi`, converted from its twips.
  static StackSpacing ForDpi(double logical_dpi);
};

/// The heights the stack is built from, all in one unit. The Options panel stays where it is.
struct StackHeights {
  int options_top = 0;
  int options = 0;   ///< the Options panel, which follows its nested Delete Options panel
  int post_job = 0;  ///< Post Job Commands
  int logs = 0;      ///< Log Functions
  int profiles = 0;  ///< Profiles
  int status = 0;    ///< the status line
  int buttons = 0;   ///< the button frame
};

/// Where the stack puts everything below the Options panel, and the window's outer height.
struct StackLayout {
  int post_job_top = 0;
  int logs_top = 0;
  int profiles_top = 0;
  int status_top = 0;
  int buttons_top = 0;
  int outer_height = 0;  ///< from the window's top edge to the bottom of its frame

  bool operator==(const StackLayout&) const = default;
};

/// Re-stacks the panels: each one `gap` below the one above, then the status line and the
/// button frame, and the window `bottom` taller than the frame's bottom edge. A panel whose
/// height changes by d moves everything below it, and the window's height, by d.
StackLayout StackPanels(const StackHeights& heights, const StackSpacing& spacing);

/// The height the Options panel takes when its nested Delete Options panel (at `nested_top`
/// inside it) changes to `nested_height`: it ends where the nested panel ends.
int OptionsPanelHeight(int nested_top, int nested_height);

}  // namespace quillmere::app
