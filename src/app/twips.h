#pragma once

namespace quillmere::app {

/// Window measures in the layout rules are twips: 1,440 to the logical inch.
inline constexpr int kTwipsPerInch = 1440;

/// The logical resolution at which one pixel is 15 twips.
inline constexpr double kStandardDpi = 96.0;

/// Pixels for `twips` at `logical_dpi` dots per logical inch, rounded to the nearest pixel
/// (halves away from zero): 15 twips are one pixel at 96 DPI and two at 192. A resolution that
/// is not positive counts as 96.
int TwipsToPixels(int twips, double logical_dpi);

/// Twips for `pixels` at `logical_dpi`, rounded the same way; the inverse of TwipsToPixels for
/// whole pixels.
int PixelsToTwips(int pixels, double logical_dpi);

}  // namespace quillmere::app
