/*
 * Holds the main window's stack arithmetic: check-box colours, spacing converted from twips, the
 * top of each part below Options, and the Options height set by its nested panel.
 */
#include "app/main_window_layout.h"

#include "app/twips.h"

namespace quillmere::app {

Rgb CheckBoxColour(bool checked) { return checked ? Rgb{197, 197, 197} : Rgb{224, 224, 224}; }

StackSpacing StackSpacing::ForDpi(double logical_dpi) {
  // The defaults are twips: gap 60 and bottom 450.
  const StackSpacing twips;
  return {TwipsToPixels(twips.gap, logical_dpi), TwipsToPixels(twips.bottom, logical_dpi)};
}

StackLayout StackPanels(const StackHeights& h, const StackSpacing& spacing) {
  StackLayout layout;
  // With options_top 100, options 200 and gap 4, post_job_top is 304, and each later top adds the
  // height above plus 4.
  layout.post_job_top = h.options_top + h.options + spacing.gap;
  layout.logs_top = layout.post_job_top + h.post_job + spacing.gap;
  layout.profiles_top = layout.logs_top + h.logs + spacing.gap;
  layout.status_top = layout.profiles_top + h.profiles + spacing.gap;
  layout.buttons_top = layout.status_top + h.status + spacing.gap;
  layout.outer_height = layout.buttons_top + h.buttons + spacing.bottom;
  return layout;
}

int OptionsPanelHeight(int nested_top, int nested_height) { return nested_top + nested_height; }

}  // namespace quillmere::app
