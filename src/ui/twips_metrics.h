#pragma once

#include <QRect>
#include <QSize>

#include "app/window_geometry.h"

class QWidget;

namespace quillmere::ui {

/// Pixels of `widget`'s logical coordinates for `twips`, at the logical resolution of the
/// screen it is on: the one conversion every measure of the layout rules goes through.
int PixelsForTwips(const QWidget& widget, int twips);

/// Twips for `pixels` of `widget`'s logical coordinates; the inverse of PixelsForTwips.
int TwipsForPixels(const QWidget& widget, int pixels);

/// A size given in twips, in `widget`'s pixels.
QSize PixelSize(const QWidget& widget, int width_twips, int height_twips);

/// A rectangle given in twips, in `widget`'s pixels.
QRect PixelRect(const QWidget& widget, const app::Rect& twips);

/// A Qt rectangle as the layout rules' rectangle, in the same unit.
app::Rect ToRect(const QRect& rect);
/// The layout rules' rectangle as a Qt rectangle, in the same unit.
QRect ToQRect(const app::Rect& rect);

}  // namespace quillmere::ui
