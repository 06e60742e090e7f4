/*
 * Converts between twips and a widget's logical pixels through the app twips helpers, and passes
 * rectangles between Qt and app::Rect unchanged.
 */
#include "ui/twips_metrics.h"

#include <QWidget>

#include "app/twips.h"

namespace quillmere::ui {

int PixelsForTwips(const QWidget& widget, int twips) {
  // The vertical logical resolution converts both widths and heights, so each axis uses one rate.
  return app::TwipsToPixels(twips, widget.logicalDpiY());
}

int TwipsForPixels(const QWidget& widget, int pixels) {
  return app::PixelsToTwips(pixels, widget.logicalDpiY());
}

QSize PixelSize(const QWidget& widget, int width_twips, int height_twips) {
  return {PixelsForTwips(widget, width_twips), PixelsForTwips(widget, height_twips)};
}

QRect PixelRect(const QWidget& widget, const app::Rect& twips) {
  return {PixelsForTwips(widget, twips.left), PixelsForTwips(widget, twips.top),
          PixelsForTwips(widget, twips.width), PixelsForTwips(widget, twips.height)};
}

// The same four numbers in the same unit; nothing is converted.
app::Rect ToRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QRect ToQRect(const app::Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

}  // namespace quillmere::ui
