/*
 * Converts between twips and pixels at a logical resolution, using 96 DPI when the resolution is
 * not positive. For example, 100 twips at 120 DPI is 100*120/1440 = 8.33, which rounds to 8.
 */
#include "app/twips.h"

#include <cmath>

namespace quillmere::app {
namespace {

double UsableDpi(double logical_dpi) { return logical_dpi > 0 ? logical_dpi : kStandardDpi; }

}  // namespace

int TwipsToPixels(int twips, double logical_dpi) {
  return static_cast<int>(std::lround(twips * UsableDpi(logical_dpi) / kTwipsPerInch));
}

int PixelsToTwips(int pixels, double logical_dpi) {
  return static_cast<int>(std::lround(pixels * kTwipsPerInch / UsableDpi(logical_dpi)));
}

}  // namespace quillmere::app
